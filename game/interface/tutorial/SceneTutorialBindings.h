#pragma once
// The scene's tutorial bindings: ids that stage configs name, mapped to the scene's objects.
// The map is static: it lives until the next scene's bindings replace it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/interface/tutorial/TutorialBingindData.h"

namespace game {

class SceneTutorialBindings final : public engine::Behaviour {
public:
    // The transform bound to `id`; nullptr when nothing is bound to it or its object is gone.
    static engine::Transform* Get(std::string_view id);
    static bool Has(std::string_view id) { return Get(id) != nullptr; }
    // Forgets the map (tests).
    static void Clear() { _map.clear(); }

    // The editor's rule: every entry with a target takes its object's name as id.
    void RenameFromTargets();
    const std::vector<TutorialBingindData>& Bindings() const { return _bindings; }

    void Fields(engine::FieldVisitor& v) override { v("_bindings", _bindings); }

protected:
    void Awake() override;

private:
    std::vector<TutorialBingindData> _bindings;
    static inline std::map<std::string, engine::Ref<engine::Transform>, std::less<>> _map;
};

}  // namespace game
