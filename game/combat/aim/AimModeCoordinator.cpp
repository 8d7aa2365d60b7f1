/*
 * Reads the targeting controller found under the loaded helicopter and hands its aim point's
 * transform to the reticle. Until a helicopter has loaded there is no targeting controller, so
 * AutoTarget gives null and a touch moves nothing. The reticle controller polls AutoTarget from
 * its LateUpdate, while a touch pushes the target's position once through SnapToWorldPosition.
 */
#include "game/combat/aim/AimModeCoordinator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/combat/aim/AimWorldTargetController.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/input/ManualAimInputJoystick.h"
#include "game/combat/targeting/TargetingController.h"

namespace game {

ENGINE_COMPONENT(AimModeCoordinator);

void AimModeCoordinator::Fields(engine::FieldVisitor& v) { v("_aimController", _aimController); }

void AimModeCoordinator::Awake() {
    ListenWhileEnabled(ManualAimInputJoystick::OnTouchManualAimJoystick, &AimModeCoordinator::OnTouchManualAimJoystick);
    ListenWhileEnabled(ManualAimInputJoystick::OnUntouchManualAimJoystick,
                       &AimModeCoordinator::OnUntouchManualAimJoystick);
    ListenWhileEnabled(Helicopter::OnLoadHelicopter, &AimModeCoordinator::OnLoadHelicopter);
}

// The aim point is read anew on each call, so a change of target shows at the next call.
engine::Transform* AimModeCoordinator::AutoTarget() const {
    if (!_targetingController) return nullptr;
    const IAimTarget* target = _targetingController->CurrentAimPoint().Get();
    return target ? target->Transform() : nullptr;
}

void AimModeCoordinator::OnTouchManualAimJoystick(engine::Vector2 /*position*/) {
    if (!_aimController) return;
    if (engine::Transform* target = AutoTarget()) _aimController->SnapToWorldPosition(target->position());
}

void AimModeCoordinator::OnUntouchManualAimJoystick() {
    if (_aimController) _aimController->ClearAim();
}

// Each load replaces the handle, so AutoTarget stops reading the previous helicopter's controller.
void AimModeCoordinator::OnLoadHelicopter(Helicopter& helicopter) {
    _targetingController = engine::Ref<TargetingController>(helicopter.GetComponentInChildren<TargetingController>());
}

}  // namespace game
