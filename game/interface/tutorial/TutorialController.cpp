/*
 * Runs a scene's tutorial as a walk through a list of stages, one at a time on a single stage
 * object. The current index is the only progress kept here and it only moves forward. Completion
 * advances it by one, a stage that cannot be completed jumps it to the last entry, and both then
 * launch the next stage through a delayed StartStage.
 */
#include "game/interface/tutorial/TutorialController.h"

#include <fmt/format.h>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/tutorial/TutorialEvents.h"

namespace game {

ENGINE_COMPONENT(TutorialController);

void TutorialController::Awake() {
    ListenWhileEnabled(TutorialStage::OnStageCompleted, &TutorialController::OnStageCompleted);
    ListenWhileEnabled(TutorialEvents::StageCannotBeCompleted, &TutorialController::OnStageCannotBeCompleted);
}

void TutorialController::Start() { StartRoutine(StartTutorial()); }

// With the tutorial disabled, both parts are marked completed at once and no stage is launched.
// Otherwise the first launch waits a frame, and the save is asked only after that wait.
engine::Routine TutorialController::StartTutorial() {
    if (_isTutorialDisabled) {
        // In memory only: the next write point saves it.
        if (SaveSystem* save = SaveSystem::Instance()) {
            save->Data().Tutorial.IsBattleTutorialCompleted = true;
            save->Data().Tutorial.IsHubTutorialCompleted = true;
        }
        co_return;
    }
    co_await engine::NextFrame();
    // Without a save system (test scenes) no tutorial runs.
    const SaveSystem* save = SaveSystem::Instance();
    if (save && save->IsTutorial()) StartStage();
}

void TutorialController::StartStage() {
    const TutorialStagesList* list = _stagesList.TryGet();
    TutorialStage* stage = _currentStage.TryGet();
    if (!list || !stage) {
        engine::Log::Error(fmt::format("TutorialController '{}': no {}", name(), list ? "stage" : "stage list"));
        return;
    }
    // Empty entries move the index itself: with entry 2 empty in a list of 4, the stage launched
    // is 3 and later reports carry 3. If only empty entries remain, the index reaches the count
    // and nothing is launched.
    const int count = static_cast<int>(list->Stages.size());
    // An empty entry is skipped with an error; `heli check-assets` lists it.
    while (_currentStageIndex < count && !list->Stages[static_cast<size_t>(_currentStageIndex)]) {
        engine::Log::Error(fmt::format("TutorialController '{}': stage {} of the list is empty", name(),
                                       _currentStageIndex));
        ++_currentStageIndex;
    }
    if (_currentStageIndex >= count) return;
    stage->Launch(list->Stages[static_cast<size_t>(_currentStageIndex)]);
}

void TutorialController::OnStageCannotBeCompleted(const std::string& why) {
    TutorialStage* stage = _currentStage.TryGet();
    const TutorialStagesList* list = _stagesList.TryGet();
    // A report counts only while a stage is active; its config is also read for the messages
    // below.
    if (!stage || !list || !stage->IsActive() || !stage->Config()) return;
    const int last = static_cast<int>(list->Stages.size()) - 1;
    const std::string scene(engine::EnumName(list->Scene));
    // In a list of 5 the last index is 4: a failure at 1 skips 2 and 3 and goes to 4, while a
    // failure at 4 has nowhere to go. An empty last entry is treated the same way, and the stage
    // is then left as it is.
    if (_currentStageIndex >= last || !list->Stages[static_cast<size_t>(last)]) {
        engine::Log::Error(fmt::format("tutorial {} stage {} {} cannot be completed ({}), and no later stage is left",
                                       scene, _currentStageIndex, stage->Config()->TutorialStageCode, why));
        return;
    }
    engine::Log::Warning(fmt::format("tutorial {} stage {} {} cannot be completed ({}); going on to its last stage {}",
                                     scene, _currentStageIndex, stage->Config()->TutorialStageCode, why,
                                     list->Stages[static_cast<size_t>(last)]->TutorialStageCode));
    // The active stage is given up before the index moves, since the same stage object is launched
    // again for the last entry.
    stage->Abandon();
    _currentStageIndex = last;
    // A frame later, as a completed stage's next: the launch that asked is still being told.
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action([this] { StartStage(); }), engine::Time::deltaTime()));
}

void TutorialController::OnStageCompleted(const TutorialStageConfig& config) {
    if (!_currentStage) return;
    const TutorialStagesList* list = _stagesList.TryGet();
    // Raised before the index advances, so listeners get the index of the stage just completed. It
    // is raised even without a list, with Tutorial_01 as the scene.
    OnCompleteTutorialStage.Invoke(list ? list->Scene : SceneNames::Tutorial_01, config, _currentStageIndex);
    ++_currentStageIndex;
    // After the last stage the index equals the list's size and no further launch is scheduled.
    if (!list || _currentStageIndex >= static_cast<int>(list->Stages.size())) return;
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action([this] { StartStage(); }), engine::Time::deltaTime()));
}

}  // namespace game
