/*
 * Declares a weapon whose owner sets it up in order: settings first, then Load, which starts the
 * firing cycle, then Activate for the weapon in use. After that the owner only supplies the
 * target, the aim flag and the has-target flag, and the cycle does the shooting by itself. Results
 * go out through static events shared by all weapons, and most carry the weapon type so that a
 * listener can tell them apart.
 */
#pragma once
// One mounted weapon of the player's helicopter and its firing cycle: cooldown, reload, spread,
// range and, when all allow it, a pooled projectile.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/damage/AimTargetRef.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/WeaponTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Weapon : public engine::Behaviour {
public:
    // Reload progress 0..1.
    static inline engine::Event<WeaponTypes, float> OnUpdateReloadProgress;
    // Bullets left and the capacity.
    static inline engine::Event<WeaponTypes, int, int> OnUpdateMagazine;
    // One per projectile fired.
    static inline engine::Event<WeaponTypes> OnShotFired;
    // The active weapon's spread in degrees, every frame.
    static inline engine::Event<float> OnUpdateSpread;
    // Raised when a weapon becomes the active one.
    static inline engine::Event<const WeaponSettings&> OnActivateWeapon;
    // Follows a progress event of 0 for the same reload.
    static inline engine::Event<WeaponTypes> OnStartReloading;

    // Dereferences without a test: check HasSettings first when the settings may be missing.
    const WeaponSettings& Settings() const { return *_settings; }
    bool HasSettings() const { return static_cast<bool>(_settings); }
    // Reports MachineGun when there are no settings, so that value alone doesn't prove a weapon is
    // configured.
    WeaponTypes Type() const { return _settings ? _settings->Type : WeaponTypes::MachineGun; }
    bool IsReloading() const { return _isReloading; }
    bool IsActive() const { return _isActive; }
    bool IsLocked() const { return _isLocked; }
    // The level given to Load, used to look up range, capacity, cooldowns and spread.
    int Level() const { return _level; }
    int BulletsInMagazine() const { return _bulletsInMagazine; }
    float CurrentSpread() const { return _currentSpread; }
    float ShotCooldownTimer() const { return _shotCooldownTimer; }

    // Call after SetSettings; capacity, range and spread are read at once.
    virtual void Load(int level);
    // A locked weapon is hidden and its firing cycle idles, so a reload under way waits until
    // Unlock.
    virtual void Lock();
    virtual void Unlock();
    // Does not deactivate other weapons; the caller must do that.
    virtual void Activate();
    virtual void Deactivate();

    // These three only store values. The firing cycle reads them on its next pass, so they need
    // refreshing as the target changes.
    void SetHasTarget(bool hasTarget) { _hasTargetToShot = hasTarget; }
    void SetIsAimed(bool isAimed) { _isAimed = isAimed; }
    void SetAimPoint(const AimTargetRef& target) { _aimPoint = target; }

    // The pause flag is separate from the lock, so leaving the pause doesn't unlock a weapon.
    virtual void OnEnterPause();
    virtual void OnExitPause();
    // A reload button: reloads this weapon when the type is its own, even with a full magazine.
    void TryStartReload(WeaponTypes type);

    // The level's range sphere and magazine are not recomputed here; Load does that.
    void SetSettings(engine::AssetRef<WeaponSettings> settings) { _settings = std::move(settings); }
    void SetMuzzlePoint(engine::Ref<engine::Transform> muzzle) { _muzzlePoint = std::move(muzzle); }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

    // The steps of the firing cycle. An override replaces its step entirely, so it must keep up
    // the state that later steps read.
    virtual void UpdateShotCooldown();
    virtual void UpdateRadiusSphereStatus();
    virtual void UpdateRadiusSpherePosition();
    virtual void UpdateSpread();
    virtual void UpdateDistanceToAimPoint();
    virtual void UpdateReload();
    virtual void StartReload();
    virtual void FinishReload();
    virtual void TryShoot();
    virtual void Shot();

private:
    // Endless: it checks pause and lock anew on each frame instead of ending.
    engine::Routine FiringCycle();
    void LaunchProjectile(engine::Vector3 targetPoint, float spread);

    engine::AssetRef<WeaponSettings> _settings;
    engine::Ref<engine::Transform> _muzzlePoint;
    engine::Ref<engine::GameObject> _viewContainer;
    engine::Ref<engine::GameObject> _radiusSphereObject;
    engine::Ref<engine::GameObject> _radiusSphereActiveState;
    engine::Ref<engine::GameObject> _radiusSphereReloadState;

    // Held by reference and looked up when used, because the target may die between frames.
    AimTargetRef _aimPoint;
    engine::Ref<engine::Transform> _radiusSphereTransform;
    engine::RoutineHandle _firingCycle;
    float _shotCooldownTimer = 0.0f;
    float _reloadTimer = 0.0f;
    // Seconds of aimed continuous fire, which run back toward zero once firing or aim stops.
    float _continuousFireTime = 0.0f;
    float _currentSpread = 0.0f;
    float _timeSinceLastShot = 0.0f;
    int _bulletsInMagazine = 0;
    int _level = 0;
    bool _isReloading = false;
    bool _isPauseActive = false;
    bool _hasTargetToShot = false;
    bool _isActive = false;
    bool _isAimed = false;
    // Wants to fire: active, not reloading, with a target in range. It is true between shots too.
    bool _isFiring = false;
    // Recomputed on each running pass before the shot decision.
    bool _isInRange = false;
    bool _isLocked = false;
};

}  // namespace game
