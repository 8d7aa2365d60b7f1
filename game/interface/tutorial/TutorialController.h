#pragma once
// Walks the scene's stage list through its tutorial stage: one frame after the scene starts
// the first stage launches, and each completed stage starts the next one frame later.
// Progress within a scene is not saved.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/scenes/SceneNames.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "game/interface/tutorial/TutorialStagesList.h"

namespace game {

class TutorialController final : public engine::Behaviour {
public:
    static inline engine::Event<SceneNames, const TutorialStageConfig&, int> OnCompleteTutorialStage;

    int CurrentStageIndex() const { return _currentStageIndex; }
    const TutorialStagesList* StagesList() const { return _stagesList.TryGet(); }
    // Takes effect when set before the controller starts (tests, tools).
    void SetStagesList(engine::AssetRef<TutorialStagesList> list) { _stagesList = std::move(list); }

    void Fields(engine::FieldVisitor& v) override {
        v("_isTutorialDisabled", _isTutorialDisabled);
        v("_stagesList", _stagesList);
        v("_currentStage", _currentStage);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartTutorial();
    void StartStage();
    void OnStageCompleted(const TutorialStageConfig& config);
    // A stage that cannot be completed would hold the scene for good: the list goes on from
    // its last stage instead (in the hub: Play, which ends the tutorial).
    void OnStageCannotBeCompleted(const std::string& why);

    bool _isTutorialDisabled = false;
    engine::AssetRef<TutorialStagesList> _stagesList;
    engine::Ref<TutorialStage> _currentStage;
    int _currentStageIndex = 0;
};

}  // namespace game
