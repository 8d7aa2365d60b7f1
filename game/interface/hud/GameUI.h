#pragma once
// The mission HUD's root: the canvas, the pause button and the build's version. The canvas
// is off while the pause window is open and after the mission ends.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class GameUI : public engine::Behaviour {
public:
    // The HUD's pause button was pressed.
    static inline engine::Event<> OnPauseClick;

    // Bound to the pause button.
    void OnPauseButtonPressed() { OnPauseClick.Invoke(); }

    void Fields(engine::FieldVisitor& v) override {
        v("_gameUICanvas", _gameUICanvas);
        v("_pauseButton", _pauseButton);
        v("_appVersion", _appVersion);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCanvas(bool on);
    void OnPause() { SetCanvas(false); }
    void OnExitPause() { SetCanvas(true); }
    void OnMissionCompleted() { SetCanvas(false); }
    void OnMissionFailed(LoseReasonTypes) { SetCanvas(false); }
    void OnLaunchTutorialStage(const TutorialStageConfig&);

    engine::Ref<engine::Canvas> _gameUICanvas;
    engine::Ref<engine::GameObject> _pauseButton;
    engine::Ref<engine::Text> _appVersion;
};

}  // namespace game
