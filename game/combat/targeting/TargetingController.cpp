/*
 * Makes one targeting pass per frame while active: it picks a mode, gets that mode's candidate,
 * decides whether the candidate replaces the held target, then feeds the weapons. Hand-aim events
 * and tutorial stages only store state, which the next pass reads. The chosen target is also
 * handed to the AimController, whose answers are what the weapons receive, so the target has to be
 * settled before they are fed.
 */
#include "game/combat/targeting/TargetingController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/combat/aim/AimWorldTargetController.h"
#include "game/combat/damage/PointAimTarget.h"
#include "game/combat/targeting/AimController.h"
#include "game/combat/targeting/TargetSelector.h"
#include "game/combat/targeting/TargetSensor.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(TargetingController);

void TargetingController::Awake() {
    ListenWhileEnabled(AimWorldTargetController::OnManualAim, &TargetingController::SetManualAimPoint);
    ListenWhileEnabled(AimWorldTargetController::OnClearManualAim, &TargetingController::ClearManualAim);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &TargetingController::OnLaunchTutorialStage);
}

void TargetingController::Fields(engine::FieldVisitor& v) {
    v("_config", _config);
    v("_sensor", _sensor);
    v("_selector", _selector);
    v("_aimController", _aimController);
    v("_weaponController", _weaponController);
}

void TargetingController::SetParts(engine::AssetRef<TargetingControllerConfig> config, engine::Ref<TargetSensor> sensor,
                                   engine::Ref<TargetSelector> selector, engine::Ref<AimController> aim,
                                   engine::Ref<WeaponsHolder> weapons) {
    _config = std::move(config);
    _sensor = std::move(sensor);
    _selector = std::move(selector);
    _aimController = std::move(aim);
    _weaponController = std::move(weapons);
}

// Without an assigned asset the built-in defaults apply, 1 second for both times.
const TargetingControllerConfig& TargetingController::Config() const {
    static const TargetingControllerConfig defaults;
    return _config ? *_config : defaults;
}

void TargetingController::SetManualAimPoint(engine::Vector3 point) {
    // Called every frame the stick is held: one point, moved, rather than a new one each time.
    if (!_manualAimPoint) _manualAimPoint = std::make_shared<PointAimTarget>(point);
    _manualAimPoint->SetPosition(point);
    _manualAimTarget = AimTargetRef(std::shared_ptr<IAimTarget>(_manualAimPoint));
    _lastManualInputTime = engine::Time::time();
}

// Leaves the last input time alone, so the mode stays Manual, with no candidate, until
// ManualAimTimeout has run out.
void TargetingController::ClearManualAim() { _manualAimTarget.Reset(); }

void TargetingController::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    _isTutorialRestrictionManualAim = stage.IsRestricted(TutorialRestrictionTypes::ManualAim);
    _isTutorialRestrictionAutoAim = stage.IsRestricted(TutorialRestrictionTypes::AutoAim);
}

void TargetingController::Update() {
    if (!_isActive) return;
    _currentAimMode = ChooseMode();
    UpdateTarget();
    FeedWeapons();
}

AimModeTypes TargetingController::ChooseMode() const {
    // Hand aim outranks the sensor: with a timeout of 1 and the last point at 12.0, the mode is
    // Manual up to and including 13.0.
    if (engine::Time::time() - _lastManualInputTime <= Config().ManualAimTimeout) return AimModeTypes::Manual;
    return _sensor && _sensor->HasTargets() ? AimModeTypes::Auto : AimModeTypes::None;
}

// A restricted mode gives no candidate; it does not fall back to the other mode.
AimTargetRef TargetingController::Candidate() const {
    switch (_currentAimMode) {
        case AimModeTypes::Auto:
            if (_isTutorialRestrictionAutoAim || !_selector) return {};
            return _selector->SelectAutoTarget();
        case AimModeTypes::Manual:
            if (_isTutorialRestrictionManualAim) return {};
            return _manualAimTarget;
        case AimModeTypes::None: break;
    }
    return {};
}

void TargetingController::UpdateTarget() {
    AimTargetRef candidate = Candidate();
    // A target destroyed since the last frame still counts as held, so that it is cleared once.
    if (!candidate && !_currentAimTarget.Assigned()) return;

    // With a cooldown of 1, target A confirmed at 10.0 stays until 11.0 even if B ranks best from
    // 10.2; A winning again at 10.6 moves the end to 11.6. In Manual or None, or once the held
    // target is dead, a change is immediate.
    const float now = engine::Time::time();
    // A live automatic choice is held until it has not been confirmed for the cooldown.
    if (now - _lastUpdateTargetTime < Config().ChangeAutoAimTargetCooldown && !(candidate == _currentAimTarget) &&
        _currentAimTarget.IsAlive() && _currentAimMode == AimModeTypes::Auto)
        return;

    _lastUpdateTargetTime = now;
    _currentAimTarget = candidate;
    if (_currentAimTarget) {
        if (_aimController) _aimController->SetTarget(_currentAimTarget);
        OnUpdateAimTarget.Invoke(_currentAimTarget);
    } else {
        // Leaves the target unassigned, so the early return above is taken next frame and the
        // clear event goes out once.
        _currentAimTarget.Reset();
        if (_aimController) _aimController->ClearTarget();
        OnClearAimTarget.Invoke();
    }
}

void TargetingController::FeedWeapons() {
    if (!_weaponController) return;
    // Asked every frame, even when UpdateTarget returned early, because a target can die or drift
    // off the nose while the choice stands.
    const bool hasTarget = _aimController && _aimController->HasTarget();
    const bool aimed = _aimController && _aimController->IsAimed();
    _weaponController->SetHasAimTarget(hasTarget);
    _weaponController->SetIsAimed(aimed);
    _weaponController->SetAimPoint(_currentAimTarget);
}

}  // namespace game
