#pragma once
// A pooled shot of the player's weapons: flies straight from the muzzle, tests each frame's
// step with one ray and, on a hit, damages what it struck and leaves the surface's effects.
#include <cstdint>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/LayerMaskField.h"
#include "engine/physics/RaycastHit.h"
#include "game/combat/weapons/IProjectile.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/combat/weapons/projectiles/BulletImpactConfig.h"

namespace game {

class Projectile : public engine::Behaviour, public IProjectile {
public:
    // Every launch, with the firing weapon's type.
    static inline engine::Event<WeaponTypes> OnProjectileLaunched;

    void Launch(const engine::AssetRef<WeaponSettings>& settings, engine::Vector3 targetPoint, const AimTargetRef& target,
                float spread, int level) override;

    bool IsActive() const { return _isActive; }
    engine::Vector3 Direction() const { return _direction; }
    void SetHitMask(engine::LayerMaskField mask) { _hitMask = mask; }
    void SetImpactConfig(engine::AssetRef<BulletImpactConfig> config) { _impactConfig = std::move(config); }

    // The direction turned by a random angle up to `spread` degrees about its own axis.
    static engine::Vector3 ApplySpread(engine::Vector3 direction, float spread);
    // The up of a decal on a surface with this normal, tilted from world up by at most `clamp`.
    static engine::Vector3 DecalUp(engine::Vector3 normal, float clampedAngleFromUp);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;
    // The frame's flight: one ray over the step, then the move.
    void Step(float deltaTime);
    void ProcessHit(const engine::RaycastHit& hit, engine::Vector3 stepStart);
    void SpawnImpactEffects(const engine::RaycastHit& hit, bool killed);

    engine::Ref<engine::GameObject> _model;
    engine::AssetRef<BulletImpactConfig> _impactConfig;
    engine::LayerMaskField _hitMask;
    engine::AssetRef<WeaponSettings> _config;
    AimTargetRef _target;
    engine::Vector3 _targetPoint{0.0f};
    engine::Vector3 _direction{0.0f};
    engine::Vector3 _previousPosition{0.0f};
    int _level = 0;
    bool _hasTargetTransform = false;
    bool _isActive = false;
    uint64_t _acquisition = 0;
};

}  // namespace game
