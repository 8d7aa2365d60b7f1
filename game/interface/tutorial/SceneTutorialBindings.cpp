/*
 * Copies the component's bindings into one static map at Awake, so stages can find scene objects
 * by id without a reference to this component.
 */
#include "game/interface/tutorial/SceneTutorialBindings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(SceneTutorialBindings);

void SceneTutorialBindings::Awake() {
    std::map<std::string, engine::Ref<engine::Transform>, std::less<>> map;
    // When two entries share an id, the later one wins.
    for (const TutorialBingindData& binding : _bindings) map[binding.Id] = binding.Target;
    _map = std::move(map);
}

engine::Transform* SceneTutorialBindings::Get(std::string_view id) {
    auto it = _map.find(id);
    return it == _map.end() ? nullptr : it->second.TryGet();
}

void SceneTutorialBindings::RenameFromTargets() {
    for (TutorialBingindData& binding : _bindings)
        if (engine::Transform* target = binding.Target.TryGet()) binding.Id = target->gameObject()->name();
}

}  // namespace game
