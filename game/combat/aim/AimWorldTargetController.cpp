/*
 * Keeps the reticle as an offset from the helicopter and turns it into a world position once a
 * frame. Stick events and SnapToWorldPosition change the offset; LateUpdate clamps it, lets the
 * magnet bend the result and eases the transform toward it. With no stick held, LateUpdate then
 * rewrites the offset for the next frame, toward the automatic target if there is one, else after
 * a delay toward a point ahead of the helicopter. Nothing moves until OnLoadHelicopter has
 * supplied the helicopter's transform.
 */
#include "game/combat/aim/AimWorldTargetController.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/render/Shader.h"
#include "game/battle/FinishBase.h"
#include "game/combat/aim/AimMagnetSystem.h"
#include "game/combat/aim/AimModeCoordinator.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/input/ManualAimInputJoystick.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(AimWorldTargetController);

void AimWorldTargetController::Fields(engine::FieldVisitor& v) {
    v("_config", _config);
    v("_magnetSystem", _magnetSystem);
    v("_aimCoordinator", _aimCoordinator);
    v("_aimContainer", _aimContainer);
    v("_aimTransform", _aimTransform);
    v("_aimTransformScaleRange", _aimTransformScaleRange);
    v("_spreadScaleCoefficent", _spreadScaleCoefficent);
    v("_pointers", _pointers);
    v("_alphaProperty", _alphaProperty);
    v("_manualAimActiveAlpha", _manualAimActiveAlpha);
    v("_manualAimInactiveAlpha", _manualAimInactiveAlpha);
}

void AimWorldTargetController::SetParts(engine::AssetRef<AimWorldTargetConfig> config,
                                        engine::Ref<AimMagnetSystem> magnet,
                                        engine::Ref<AimModeCoordinator> coordinator) {
    _config = std::move(config);
    _magnetSystem = std::move(magnet);
    _aimCoordinator = std::move(coordinator);
}

void AimWorldTargetController::Awake() {
    ListenWhileEnabled(Weapon::OnUpdateSpread, &AimWorldTargetController::OnUpdateSpread);
    ListenWhileEnabled(Weapon::OnActivateWeapon, &AimWorldTargetController::OnActivateWeapon);
    ListenWhileEnabled(Helicopter::OnLoadHelicopter, &AimWorldTargetController::OnLoadHelicopter);
    ListenWhileEnabled(FinishBase::OnHelicopterIsCloseToBase, &AimWorldTargetController::OnHelicopterIsCloseToBase);
    ListenWhileEnabled(ManualAimInputJoystick::OnTouchManualAimJoystick,
                       &AimWorldTargetController::OnTouchManualAimJoystick);
    ListenWhileEnabled(ManualAimInputJoystick::OnUntouchManualAimJoystick,
                       &AimWorldTargetController::OnUntouchManualAimJoystick);
    ListenWhileEnabled(ManualAimInputJoystick::OnUpdateManualDirection,
                       &AimWorldTargetController::OnUpdateManualDirection);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &AimWorldTargetController::OnLaunchTutorialStage);
    ListenWhileEnabled(HelicopterHealth::OnPlayerDied, &AimWorldTargetController::HideAim);
    ListenWhileEnabled(HelicopterFuel::OnEmptyFuel, &AimWorldTargetController::HideAim);
}

void AimWorldTargetController::Start() {
    for (const AimPointerData& pointer : _pointers) pointer.Disable();
    // With an empty list the index is -1, which makes ActivePointer return null and ShowLooks skip
    // the looks.
    _activePointer = _pointers.empty() ? -1 : 0;
}

const AimWorldTargetConfig& AimWorldTargetController::Config() const {
    // One instance built on first use and shared by all controllers without an asset, so callers
    // never have to test for a missing config.
    static const AimWorldTargetConfig defaults;
    return _config ? *_config : defaults;
}

const AimPointerData* AimWorldTargetController::ActivePointer() const {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. The upper
    // test covers a list that SetLooks has replaced with a shorter one.
    if (_activePointer < 0 || static_cast<size_t>(_activePointer) >= _pointers.size()) return nullptr;
    return &_pointers[static_cast<size_t>(_activePointer)];
}

void AimWorldTargetController::OnUpdateSpread(float spread) {
    if (!_aimTransform) return;
    // With the default coefficient 0.1 and range 0.5 to 2, a spread of 6 gives 1.2, while a spread
    // of 1 gives 0.2 and is raised to 0.5. The inner max keeps the bounds in order for std::clamp
    // if the range is entered reversed.
    const float scale = std::clamp(2.0f * spread * _spreadScaleCoefficent, _aimTransformScaleRange.x,
                                   std::max(_aimTransformScaleRange.x, _aimTransformScaleRange.y));
    _aimTransform->SetLocalScale(engine::Vector3(scale));
}

void AimWorldTargetController::OnActivateWeapon(const WeaponSettings& settings) {
    // The old pointer goes dark before the index moves, because ShowLooks touches the active
    // pointer alone and would leave the old one on screen. The first entry of the weapon's type
    // wins; if none matches, the index stays and the next ShowLooks lights the old pointer again.
    if (const AimPointerData* active = ActivePointer()) active->Disable();
    for (size_t i = 0; i < _pointers.size(); ++i) {
        if (_pointers[i].Type == settings.Type) {
            _activePointer = static_cast<int>(i);
            return;
        }
    }
}

void AimWorldTargetController::OnLoadHelicopter(Helicopter& helicopter) {
    _helicopterTransform = engine::Ref<engine::Transform>(helicopter.transform());
}

void AimWorldTargetController::HideAim() {
    if (_aimContainer) _aimContainer->SetActive(false);
}

void AimWorldTargetController::OnHelicopterIsCloseToBase(engine::Transform& /*base*/) { HideAim(); }

void AimWorldTargetController::OnTouchManualAimJoystick(engine::Vector2 position) {
    _hasInput = true;
    _lastInput = position;
    engine::Shader::SetGlobalFloat(_alphaProperty, _manualAimActiveAlpha);
}

void AimWorldTargetController::OnUntouchManualAimJoystick() {
    _hasInput = false;
    _lastInput = engine::Vector2(0.0f);
    // Refills the wait before the drift home. LateUpdate spends it only while the stick is free
    // and there is no automatic target.
    _delayToDropAimToDefault = Config().ClampToDefaultDelay;
    OnClearManualAim.Invoke();
}

void AimWorldTargetController::OnUpdateManualDirection(engine::Vector2 position) {
    if (!_hasInput || !_helicopterTransform || _isTutorialRestriction) return;
    const engine::Vector2 delta = position - _lastInput;
    _lastInput = position;
    TutorialEvents::RaiseManualAim(position);
    const AimWorldTargetConfig& config = Config();
    const float dt = engine::Time::deltaTime();
    // The stick's vertical axis moves the reticle along world z, and height is not steered. The
    // sum may leave the box here; LateUpdate clamps it before use.
    _clampedOffset.x += delta.x * config.SensitivityX * dt;
    _clampedOffset.z += delta.y * config.SensitivityZ * dt;
}

void AimWorldTargetController::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    // The stored flag also stops OnUpdateManualDirection, so a reticle hidden by the stage cannot
    // be dragged unseen.
    _isTutorialRestriction = stage.IsRestricted(TutorialRestrictionTypes::VisualAim);
    if (_aimContainer) _aimContainer->SetActive(!_isTutorialRestriction);
}

engine::Vector3 AimWorldTargetController::Clamp(engine::Vector3 offset) const {
    const AimWorldTargetConfig& config = Config();
    // std::clamp is undefined when its low bound exceeds the high one, so the high bound is raised
    // to the low: a MinX of 5 with a MaxX of 3 pins x to 5.
    offset.x = std::clamp(offset.x, config.MinX, std::max(config.MinX, config.MaxX));
    offset.y = std::clamp(offset.y, 0.0f, MaxHeight);
    offset.z = std::clamp(offset.z, config.MinZ, std::max(config.MinZ, config.MaxZ));
    return offset;
}

engine::Vector3 AimWorldTargetController::DesiredPosition() const {
    // Only x and z follow the helicopter. The offset's y is used as a world height, so the reticle
    // does not rise when the helicopter climbs.
    const engine::Vector3 heli = _helicopterTransform->position();
    return engine::Vector3(heli.x + _clampedOffset.x, _clampedOffset.y, heli.z + _clampedOffset.z);
}

void AimWorldTargetController::SnapToWorldPosition(engine::Vector3 point) {
    if (!_helicopterTransform) return;
    engine::Vector3 offset = point - _helicopterTransform->position();
    offset.y = 0.0f;
    // A point outside the box lands on its edge: with the helicopter at x 100 and the point at x
    // 150, the offset of 50 is cut to the default 30 and the reticle goes to x 130.
    _clampedOffset = Clamp(offset);
    _lastInput = engine::Vector2(0.0f);
    // Set directly, without the easing of LateUpdate, so the reticle jumps in one step.
    transform()->SetPosition(DesiredPosition());
}

void AimWorldTargetController::ShowLooks(bool locked) {
    _hasTargetStatus = locked;
    const AimPointerData* active = ActivePointer();
    if (!active) return;
    if (active->ManualAim) active->ManualAim->SetActive(!locked);
    if (active->AutoAim) active->AutoAim->SetActive(locked);
}

void AimWorldTargetController::LateUpdate() {
    if (!_helicopterTransform) return;
    const AimWorldTargetConfig& config = Config();
    const float dt = engine::Time::deltaTime();

    // Needed at the start of each frame, since drags and the follow steps at the end of this
    // method store the offset unclamped.
    _clampedOffset = Clamp(_clampedOffset);
    const engine::Vector3 desired = DesiredPosition();
    engine::Vector3 aimPosition = desired;
    if (_magnetSystem) {
        // The magnet is updated before its target and aim position are read, so the look and the
        // position both come from after this frame's update.
        _magnetSystem->UpdateMagnet(desired, _hasInput);
        ShowLooks(_magnetSystem->HasTarget());
        aimPosition = _magnetSystem->GetAimPosition(desired);
    } else {
        ShowLooks(false);
    }
    engine::Transform* self = transform();
    // Capping the share at 1 stops a long frame from overshooting: 0.1 s at speed 12 would give
    // 1.2, and the reticle lands exactly on the aim position instead.
    self->SetPosition(engine::Lerp(self->position(), aimPosition, engine::Mathf::Clamp01(dt * config.PositionLerpSpeed)));

    if (_hasInput) {
        OnManualAim.Invoke(self->position());
        // While the stick is held the offset belongs to the player, so neither the target follow
        // nor the drift home may change it.
        return;
    }
    const engine::Vector3 heli = _helicopterTransform->position();
    engine::Transform* autoTarget = _aimCoordinator ? _aimCoordinator->AutoTarget() : nullptr;
    if (autoTarget) {
        const engine::Vector3 targetPosition = autoTarget->position();
        _clampedOffset = engine::MoveTowards(_clampedOffset, targetPosition - heli, config.ClampToAutoAimSpeed);
        // The target's world height is stored as it is, because DesiredPosition does not add the
        // helicopter's height. Next frame's Clamp limits it to 0..MaxHeight.
        _clampedOffset.y = targetPosition.y;
        engine::Shader::SetGlobalFloat(_alphaProperty, _manualAimActiveAlpha);
        return;
    }
    engine::Shader::SetGlobalFloat(_alphaProperty, _manualAimInactiveAlpha);
    if (HelicopterMovement::CurrentSpeed > config.ClampToDefaultMinSpeed) _delayToDropAimToDefault -= dt;
    if (_delayToDropAimToDefault > 0.0f) {
        _delayToDropAimToDefault -= dt;
        return;
    }
    const engine::Vector3 forward = _helicopterTransform->forward();
    // The horizontal part of forward is not normalized again, so a tilted nose brings the point
    // closer: at the default distance of 20, a pitch of 60 degrees puts it 10 ahead.
    const engine::Vector3 home(forward.x * config.ClampToDefaultDistance, 0.0f, forward.z * config.ClampToDefaultDistance);
    _clampedOffset = engine::MoveTowards(_clampedOffset, home, config.ClampToDefaultSpeed);
}

}  // namespace game
