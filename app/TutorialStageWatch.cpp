/*
 * Records which tutorial stage is open and when it was first seen so. OnSceneLoaded finds the
 * scene's stage and controller and clears the record, and Update then refreshes it each frame.
 * Open and Overdue check again that the stage still exists and is active, so a stage closed since
 * the last Update is not reported.
 */
#include "app/TutorialStageWatch.h"

#include <fmt/format.h>

#include "app/FindInScene.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace heli_app {

void TutorialStageWatch::OnSceneLoaded(engine::Scene& scene) {
    // Inactive objects are included, so a stage that is switched on later is already being
    // watched.
    _stage = engine::Ref<game::TutorialStage>(FindInScene<game::TutorialStage>(scene, true));
    _controller = engine::Ref<game::TutorialController>(FindInScene<game::TutorialController>(scene, true));
    // Named as the stage lines name it: by the list's scene.
    const game::TutorialController* controller = _controller.TryGet();
    const game::TutorialStagesList* list = controller ? controller->StagesList() : nullptr;
    _scene = list ? std::string(engine::EnumName(list->Scene)) : scene.name();
    _open = false;
    _index = -1;
    _code.clear();
}

const game::TutorialStageConfig* TutorialStageWatch::Open() const {
    const game::TutorialStage* stage = _stage.TryGet();
    return _open && stage && stage->IsActive() ? stage->Config() : nullptr;
}

void TutorialStageWatch::Update() {
    const game::TutorialStage* stage = _stage.TryGet();
    const game::TutorialStageConfig* config = stage && stage->IsActive() ? stage->Config() : nullptr;
    if (!config) {
        // Index and code stay, but the cleared flag makes a relaunch of the same stage restart
        // both clocks.
        _open = false;
        return;
    }
    const game::TutorialController* controller = _controller.TryGet();
    const int index = controller ? controller->CurrentStageIndex() : -1;
    if (_open && index == _index && config->TutorialStageCode == _code) return;
    _open = true;
    _index = index;
    _code = config->TutorialStageCode;
    _since = engine::Time::unscaledTimeAsDouble();
    _sinceRealtime = engine::Time::realtimeSinceStartupAsDouble();
}

std::string TutorialStageWatch::Overdue(double maxSeconds) const {
    // The limit itself counts as overdue: opened at 12 s with 30 allowed, the text appears from 42
    // s.
    if (!Open() || engine::Time::unscaledTimeAsDouble() - _since < maxSeconds) return {};
    return fmt::format("tutorial {} stage {} {}: timeout after {:g} s", _scene, _index, _code, maxSeconds);
}

}  // namespace heli_app
