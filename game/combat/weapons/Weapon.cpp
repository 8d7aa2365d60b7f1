/*
 * Drives one weapon through a routine that Load starts and that steps once per frame: timers,
 * reload, spread and range are brought up to date, then TryShoot decides from them whether to
 * fire. Being inactive only bars shooting and hides the range sphere and spread reports, so a
 * weapon that is put away still finishes its reload; being locked or paused stops the whole step.
 * Load has to come first, since it fills the magazine and starts the routine.
 */
#include "game/combat/weapons/Weapon.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/pool/ObjectPool.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/combat/weapons/IProjectile.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/interface/PauseUI.h"
#include "game/interface/weapons/WeaponSlotUI.h"

namespace game {

ENGINE_COMPONENT(Weapon);

void Weapon::Fields(engine::FieldVisitor& v) {
    v("_settings", _settings);
    v("_muzzlePoint", _muzzlePoint);
    v("_viewContainer", _viewContainer);
    v("_radiusSphereObject", _radiusSphereObject);
    v("_radiusSphereActiveState", _radiusSphereActiveState);
    v("_radiusSphereReloadState", _radiusSphereReloadState);
}

void Weapon::Awake() {
    ListenWhileEnabled(PauseUI::OnEnterPauseUI, &Weapon::OnEnterPause);
    ListenWhileEnabled(PauseUI::OnExitPauseUI, &Weapon::OnExitPause);
    ListenWhileEnabled(WeaponSlotUI::OnReloadClick, &Weapon::TryStartReload);
}

// Leaves the weapon unlocked but inactive, so its range sphere stays hidden until Activate.
void Weapon::Load(int level) {
    _isActive = false;
    _level = level;
    const WeaponSettings& settings = Settings();
    if (_radiusSphereObject) {
        _radiusSphereObject->SetActive(false);
        _radiusSphereTransform = engine::Ref<engine::Transform>(_radiusSphereObject->transform());
        // Without a parent the sphere no longer moves or turns with the weapon, and its local
        // scale is its world scale: a range of 35 gives a scale of 70, the diameter.
        _radiusSphereTransform->SetParent(nullptr);
        _radiusSphereTransform->SetLocalScale(engine::Vector3(2.0f * settings.GetShootRange(level)));
        _radiusSphereObject->SetName(gameObject()->name() + " Visual Range");
    }
    _bulletsInMagazine = settings.GetMagazineCapacity(level);
    _currentSpread = settings.MinSpreadAngle;
    OnUpdateMagazine.Invoke(settings.Type, _bulletsInMagazine, settings.GetMagazineCapacity(level));
    _firingCycle = StartRoutine(FiringCycle());
    Unlock();
}

void Weapon::Lock() {
    _isLocked = true;
    if (_viewContainer) _viewContainer->SetActive(false);
    UpdateRadiusSphereStatus();
}

void Weapon::Unlock() {
    _isLocked = false;
    if (_viewContainer) _viewContainer->SetActive(true);
    UpdateRadiusSphereStatus();
}

void Weapon::Activate() {
    _isActive = true;
    UpdateRadiusSphereStatus();
    OnActivateWeapon.Invoke(Settings());
}

void Weapon::Deactivate() {
    _isActive = false;
    UpdateRadiusSphereStatus();
}

void Weapon::OnEnterPause() { _isPauseActive = true; }
void Weapon::OnExitPause() { _isPauseActive = false; }

// Ignores clicks meant for other weapon types. The rounds left are given up, and a click during a
// reload starts its timer again.
void Weapon::TryStartReload(WeaponTypes type) {
    if (!_settings || type != _settings->Type) return;
    _bulletsInMagazine = 0;
    StartReload();
}

engine::Routine Weapon::FiringCycle() {
    while (true) {
        // The timers move only inside this check, so a pause or a lock freezes cooldown and reload
        // where they stand. The range is tested before TryShoot, which relies on it, while
        // UpdateSpread still sees the firing flag of the previous step.
        if (!_isPauseActive && !_isLocked) {
            UpdateShotCooldown();
            UpdateReload();
            UpdateSpread();
            UpdateDistanceToAimPoint();
            UpdateRadiusSpherePosition();
            TryShoot();
            _timeSinceLastShot += engine::Time::deltaTime();
        }
        co_await engine::NextFrame{};
    }
}

void Weapon::UpdateShotCooldown() {
    if (_shotCooldownTimer > 0.0f) _shotCooldownTimer -= engine::Time::deltaTime();
}

void Weapon::UpdateReload() {
    if (!_isReloading) return;
    _reloadTimer -= engine::Time::deltaTime();
    // With a duration of 2 and 0.5 left, progress is 0.75.
    const float duration = Settings().GetReloadCooldown(_level);
    // A reload of no length is complete at once.
    const float progress = duration > 0.0f ? 1.0f - engine::Mathf::Clamp01(_reloadTimer / duration) : 1.0f;
    OnUpdateReloadProgress.Invoke(Settings().Type, progress);
    if (_reloadTimer <= 0.0f) FinishReload();
}

void Weapon::UpdateSpread() {
    const WeaponSettings& settings = Settings();
    const float dt = engine::Time::deltaTime();
    float fireTime;
    // Time counts only while both firing and aimed, and may run past TimeToMaxSpread. It is capped
    // before recovery so that the spread share falls at once: with a limit of 2, five seconds of
    // fire recover from 2, not from 5.
    if (_isFiring && _isAimed) {
        fireTime = _continuousFireTime + dt;
    } else {
        const float capped = std::min(_continuousFireTime, settings.TimeToMaxSpread);
        fireTime = engine::Mathf::MoveTowards(capped, 0.0f, settings.GetSpreadRecoverySpeed(_level) * dt);
    }
    _continuousFireTime = fireTime;
    // A limit of zero counts as full spread and avoids a division by zero.
    const float share = settings.TimeToMaxSpread > 0.0f ? engine::Mathf::Clamp01(fireTime / settings.TimeToMaxSpread)
                                                        : 1.0f;
    _currentSpread = settings.GetSpread(share, _level, HelicopterMovement::CurrentSpeed01);
    if (_isActive) OnUpdateSpread.Invoke(_currentSpread);
}

void Weapon::UpdateDistanceToAimPoint() {
    const IAimTarget* target = _aimPoint.Get();
    if (!target) {
        _isInRange = false;
        return;
    }
    if (!target->IsWorldObject()) {
        _isInRange = true;  // a hand-aimed point is always in range
        return;
    }
    // Height is left out, so flying higher does not shorten the reach.
    engine::Vector3 offset = target->WorldPosition() - transform()->position();
    offset.y = 0.0f;
    _isInRange = Settings().GetShootRange(_level) >= engine::Magnitude(offset);
}

void Weapon::UpdateRadiusSphereStatus() {
    if (!_radiusSphereObject) return;
    _radiusSphereObject->SetActive(_isActive && !_isLocked);
}

// Load detached the sphere, so it has to be carried along here; its height is fixed at 0.
void Weapon::UpdateRadiusSpherePosition() {
    if (!_isActive || !_radiusSphereTransform) return;
    engine::Vector3 p = transform()->position();
    p.y = 0.0f;
    _radiusSphereTransform->SetPosition(p);
}

void Weapon::TryShoot() {
    if (_isActive && !_isReloading && _isInRange && _hasTargetToShot) {
        _isFiring = true;
        // Waiting out the cooldown still counts as firing, so an aimed weapon's spread keeps
        // growing between shots.
        if (_shotCooldownTimer > 0.0f) return;
        // Shot itself reloads after the last round; this covers a magazine that was empty to begin
        // with, such as a capacity of 0 at Load.
        if (_bulletsInMagazine <= 0) StartReload();
        else Shot();
    } else {
        _isFiring = false;
    }
}

void Weapon::Shot() {
    const WeaponSettings& settings = Settings();
    // Restarted even when the shot does not go: a weapon that is not aimed keeps waiting.
    _shotCooldownTimer = settings.GetShotCooldown(_level);
    const IAimTarget* target = _aimPoint.Get();
    if (!_hasTargetToShot || !_isAimed || !_isInRange || !target) return;

    const engine::Vector3 targetPoint = target->WorldPosition();
    _timeSinceLastShot = 0.0f;
    const float spread = _currentSpread;
    --_bulletsInMagazine;
    LaunchProjectile(targetPoint, spread);
    OnShotFired.Invoke(settings.Type);
    OnUpdateMagazine.Invoke(settings.Type, _bulletsInMagazine, settings.GetMagazineCapacity(_level));
    // Comes after the magazine event, so listeners learn of the empty magazine before the reload
    // starts.
    if (_bulletsInMagazine <= 0) StartReload();
    if (SoundSystem* sound = SoundSystem::Instance())
        sound->PlaySound(_settings->GetShotClip(), settings.ShotClipVolume);
}

void Weapon::LaunchProjectile(engine::Vector3 targetPoint, float spread) {
    const WeaponSettings& settings = Settings();
    if (!settings.Bullet) return;
    const engine::Vector3 muzzle = _muzzlePoint ? _muzzlePoint->position() : transform()->position();
    auto* projectile = engine::ObjectPool::Current().Get<IProjectile>(settings.Bullet, muzzle,
                                                                      engine::QuaternionIdentity);
    if (projectile) projectile->Launch(_settings, targetPoint, _aimPoint, spread, _level);
}

// The magazine is refilled in FinishReload, not here; until then _isReloading keeps TryShoot from
// firing.
void Weapon::StartReload() {
    _isReloading = true;
    _reloadTimer = Settings().GetReloadCooldown(_level);
    if (_radiusSphereActiveState) _radiusSphereActiveState->SetActive(false);
    if (_radiusSphereReloadState) _radiusSphereReloadState->SetActive(true);
    OnUpdateReloadProgress.Invoke(Settings().Type, 0.0f);
    OnStartReloading.Invoke(Settings().Type);
}

// UpdateReload calls this before TryShoot runs, so the refilled weapon can fire in the same frame
// if its shot cooldown is over.
void Weapon::FinishReload() {
    const WeaponSettings& settings = Settings();
    _isReloading = false;
    _bulletsInMagazine = settings.GetMagazineCapacity(_level);
    if (_radiusSphereActiveState) _radiusSphereActiveState->SetActive(true);
    if (_radiusSphereReloadState) _radiusSphereReloadState->SetActive(false);
    OnUpdateMagazine.Invoke(settings.Type, _bulletsInMagazine, settings.GetMagazineCapacity(_level));
    OnUpdateReloadProgress.Invoke(settings.Type, 1.0f);
}

}  // namespace game
