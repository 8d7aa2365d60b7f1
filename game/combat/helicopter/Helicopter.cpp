#include "game/combat/helicopter/Helicopter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/helicopter/HelicopterView.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/combat/pickups/WeaponPickup.h"
#include "game/combat/sound/HelicopterSound.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/battle/FinishBase.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/save/HelicopterSaveData.h"
#include "game/interface/tutorial/TutorialEvents.h"

namespace game {

ENGINE_COMPONENT(Helicopter);

Helicopter::Helicopter() = default;
Helicopter::~Helicopter() = default;

void Helicopter::Fields(engine::FieldVisitor& v) {
    v("_setting", _setting);
    v("_movement", _movement);
    v("_view", _view);
    v("_sound", _sound);
    v("_health", _health);
    v("_fuel", _fuel);
    v("_weapons", _weapons);
    v("_targetingController", _targetingController);
    v("_enemyTargetPoint", _enemyTargetPoint);
    v("_groundDuration", _groundDuration);
}

void Helicopter::Awake() {
    ListenWhileEnabled(WeaponPickup::OnWeaponPickup, &Helicopter::OnWeaponPickup);
    ListenWhileEnabled(FinishBase::OnHelicopterIsCloseToBase, &Helicopter::OnHelicopterIsCloseToBase);
    ListenWhileEnabled(MissionController::OnInitializeMission, &Helicopter::OnInitializeMission);
}

HelicopterHealth* Helicopter::Health() const { return _health.TryGet(); }
HelicopterFuel* Helicopter::Fuel() const { return _fuel.TryGet(); }
HelicopterMovement* Helicopter::Movement() const { return _movement.TryGet(); }
game::TargetingController* Helicopter::TargetingController() const { return _targetingController.TryGet(); }

void Helicopter::Load(HelicopterSaveData& data) {
    _data = &data;
    if (!_setting) engine::Log::Error(fmt::format("Helicopter '{}': no helicopter setting, it cannot fly", name()));
    if (WeaponsHolder* weapons = _weapons.TryGet()) weapons->Load(data);
    if (_setting) {
        if (HelicopterMovement* movement = _movement.TryGet()) movement->Load(_setting, data);
        if (HelicopterHealth* health = _health.TryGet()) health->Load(*_setting, data);
    }
    OnLoadHelicopter.Invoke(*this);
    EnableActivity();
}

void Helicopter::EnableActivity() {
    if (HelicopterMovement* movement = _movement.TryGet()) movement->ChangeActiveStatus(true);
    if (game::TargetingController* targeting = _targetingController.TryGet()) targeting->SetActive(true);
}

void Helicopter::DisableActivity() {
    if (HelicopterMovement* movement = _movement.TryGet()) movement->ChangeActiveStatus(false);
    if (game::TargetingController* targeting = _targetingController.TryGet()) targeting->SetActive(false);
}

void Helicopter::OnWeaponPickup(const WeaponSettings& weapon) {
    if (!_data) return;  // not loaded: there is no record to write to
    _data->GetWeaponData(weapon.Type).Unlock(0);
}

void Helicopter::OnInitializeMission(const MissionData& mission, const MissionController::Conditions& /*conditions*/) {
    HelicopterFuel* fuel = _fuel.TryGet();
    if (!fuel || !_setting || !_data) return;
    fuel->Load(mission, *_setting, *_data);
}

void Helicopter::OnHelicopterIsCloseToBase(engine::Transform& groundPoint) {
    DisableActivity();
    engine::Transform* self = transform();
    self->SetParent(&groundPoint, true);
    engine::DOLocalMove(self, engine::Vector3(0.0f), _groundDuration);
    engine::DOLocalRotateQuaternion(self, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), _groundDuration);

    if (HelicopterView* view = _view.TryGet()) view->StartLanding(_groundDuration);
    if (HelicopterSound* sound = _sound.TryGet()) sound->StartLanding(_groundDuration);
    if (HelicopterMovement* movement = _movement.TryGet()) movement->StartLanding();
    if (WeaponsHolder* weapons = _weapons.TryGet()) weapons->StartLanding();
    if (HelicopterFuel* fuel = _fuel.TryGet()) fuel->SetActive(false);

    StartRoutine(ZeltLibrary::DelayedCall(engine::Action(this, &Helicopter::FinishLanding), _groundDuration));
}

void Helicopter::FinishLanding() {
    TutorialEvents::RaiseLanding();
    OnFinishLanding.Invoke();
}

}  // namespace game
