/*
 * Declares the component that holds the movement and aim sticks with their tutorial fingers. Both
 * mission outcomes lead to the same HideSticks call, while a launched tutorial stage is handled
 * apart and its restriction is readable through a getter.
 */
#pragma once
// The on-screen sticks of the HUD: hidden at the mission's end; a tutorial stage may take
// the manual-aim stick away.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class ControlUI final : public engine::Behaviour {
public:
    bool IsTutorialRestriction() const { return _isTutorialRestriction; }

    // Exposes the four object references under keys equal to their member names. The restriction
    // flag is left out: it is run-time state that starts false.
    void Fields(engine::FieldVisitor& v) override {
        v("_moveJoystick", _moveJoystick);
        v("_moveJoystickTutorialFinger", _moveJoystickTutorialFinger);
        v("_aimJoystick", _aimJoystick);
        v("_manualAimTutorialFinger", _manualAimTutorialFinger);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideSticks();
    void OnMissionCompleted() { HideSticks(); }
    void OnMissionFailed(LoseReasonTypes) { HideSticks(); }
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);

    engine::Ref<engine::GameObject> _moveJoystick;
    engine::Ref<engine::GameObject> _moveJoystickTutorialFinger;
    engine::Ref<engine::GameObject> _aimJoystick;
    engine::Ref<engine::GameObject> _manualAimTutorialFinger;
    bool _isTutorialRestriction = false;
};

}  // namespace game
