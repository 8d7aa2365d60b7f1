/*
 * Flies a pooled shot along a fixed direction and resolves its first hit. Launch sets the
 * direction, spread and level and schedules the release at the end of the lifetime; Update then
 * calls Step, which casts a ray over the distance covered in the frame and passes a hit to
 * ProcessHit. That applies direct and area damage, spawns effects, hides the model and schedules
 * an impact release. Because the object is reused, a stored acquisition value tells Step whether
 * the current flight still owns it.
 */
#include "game/combat/weapons/projectiles/Projectile.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/DecalProjector.h"
#include "game/battle/damage/AOEDamageUtility.h"
#include "game/combat/damage/IDamageable.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/weapons/projectiles/Surface.h"
#include "game/foundation/audio/SoundSystem.h"

namespace game {

void Projectile::Fields(engine::FieldVisitor& v) {
    v("_model", _model);
    v("_impactConfig", _impactConfig);
    v("_hitMask", _hitMask);
}

void Projectile::Launch(const engine::AssetRef<WeaponSettings>& settings, engine::Vector3 targetPoint,
                        const AimTargetRef& target, float spread, int level) {
    // ProcessHit hides the model on impact, so a reused projectile has to show it again.
    if (engine::GameObject* model = _model.TryGet()) model->SetActive(true);
    _level = level;
    _isActive = true;
    _config = settings;
    _target = target;
    engine::Transform* targetTransform = target ? target->Transform() : nullptr;
    _hasTargetTransform = targetTransform != nullptr;
    // A target with a transform overrides the point passed in, so the shot aims at where the
    // target is now.
    if (targetTransform) targetPoint = targetTransform->position();
    _targetPoint = targetPoint;

    const engine::Vector3 position = transform()->position();
    const engine::Vector3 toTarget = targetPoint - position;
    const float distance = engine::Magnitude(toTarget);
    // At the target point itself there is no direction to normalise. The zero vector then makes
    // each step in Step zero long, so the shot stays put without casting rays until it is
    // released.
    engine::Vector3 direction = distance > 0.00001f ? toTarget / distance : engine::Vec3::zero;
    if (distance > 0.00001f) direction = ApplySpread(direction, spread);
    _direction = direction;
    if (engine::SqrMagnitude(_direction) > 0.0f) transform()->SetRotation(engine::LookRotation(_direction));
    _previousPosition = position;

    engine::ObjectPool& pool = engine::ObjectPool::Current();
    // Remembered so that Step can tell this flight from a later one by the same pooled object.
    _acquisition = pool.Acquisition(gameObject());
    // Missing settings give a release delay of zero.
    const float lifetime = settings ? settings->Lifetime : 0.0f;
    if (pool.Owns(gameObject())) pool.Release(gameObject(), lifetime);
    if (settings) OnProjectileLaunched.Invoke(settings->Type);
}

// Picks a random direction within a cone around the given one. The spread is the largest angle
// from the axis, so 5 means up to 5 degrees to any side, or 10 across. Drawing the angle evenly,
// not by area, gathers shots near the centre.
engine::Vector3 Projectile::ApplySpread(engine::Vector3 direction, float spread) {
    if (spread <= 0.0f) return direction;
    const float theta = engine::Random::Range(0.0f, spread) * engine::Mathf::Deg2Rad;
    const float phi = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    // Built around the local z axis, which LookRotation turns onto the flight direction; theta = 0
    // gives (0, 0, 1) and leaves the direction unchanged.
    const engine::Vector3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
    return engine::Normalized(engine::LookRotation(direction) * local);
}

// Returns the surface normal while it is within the limit, otherwise world up tilted towards the
// normal by exactly the limit. For a wall with normal (1, 0, 0) and a limit of 30 degrees, the
// result is about (0.5, 0.87, 0).
engine::Vector3 Projectile::DecalUp(engine::Vector3 normal, float clampedAngleFromUp) {
    const engine::Vector3 n = engine::Normalized(normal);
    if (engine::Angle(n, engine::Vec3::up) <= clampedAngleFromUp) return n;
    engine::Vector3 h = n - engine::Vec3::up * engine::Dot(n, engine::Vec3::up);
    // A normal pointing almost straight down has no usable horizontal part to tilt towards.
    if (engine::SqrMagnitude(h) <= 0.0001f) return engine::Vec3::up;
    const engine::Vector3 axis = engine::Cross(engine::Vec3::up, engine::Normalized(h));
    return engine::AngleAxis(clampedAngleFromUp, axis) * engine::Vec3::up;
}

void Projectile::Update() {
    if (!_isActive) return;
    Step(engine::Time::deltaTime());
}

void Projectile::Step(float deltaTime) {
    // Back in the pool (released earlier this frame) or handed out again: nothing more to do.
    const engine::ObjectPool& pool = engine::ObjectPool::Current();
    if (!_isActive || !gameObject()->activeInHierarchy() || pool.IsInPool(gameObject()) ||
        (pool.Owns(gameObject()) && pool.Acquisition(gameObject()) != _acquisition))
        return;
    const WeaponSettings* config = _config.TryGet();
    if (!config) return;

    const engine::Vector3 from = transform()->position();
    const engine::Vector3 to = from + _direction * config->Speed * deltaTime;
    const engine::Vector3 segment = to - from;
    const float length = engine::Magnitude(segment);
    // Skips the ray for a negligible step, which also avoids dividing by a zero length.
    if (length > 0.001f) {
        engine::RaycastHit hit;
        // The ray spans the whole step, so thin colliders are not jumped over: at speed 100 and
        // 0.02 seconds it covers 2 units. Trigger colliders are ignored.
        if (engine::Physics::Raycast(from, segment / length, hit, length, engine::LayerMask(_hitMask),
                                     engine::QueryTriggerInteraction::Ignore))
            ProcessHit(hit, from);
    }
    // Also runs after a hit, so the object ends up at the end of the step; the impact effects use
    // the hit point instead.
    transform()->SetPosition(to);
    _previousPosition = to;
}

void Projectile::ProcessHit(const engine::RaycastHit& hit, engine::Vector3 stepStart) {
    // Cleared first so that later updates return early and one flight cannot hit twice.
    _isActive = false;
    // Step has already checked that the settings exist, so ProcessHit relies on being called from
    // there.
    const WeaponSettings& config = *_config;
    engine::GameObject* struck = hit.collider->gameObject();
    bool killed = false;
    IDamageable* damageable = struck->GetComponent<IDamageable>();
    // The player's own helicopter takes no damage from its own shots.
    if (damageable && !struck->GetComponent<HelicopterHealth>())
        killed = damageable->ApplyDamage(DamageData(config.Type, config.GetDamage(_level)));

    // Centred on the start of the step, not the hit point, which keeps the origin on the side the
    // shot came from. This comes on top of the direct damage.
    if (const AOEDamageConfig* aoe = config.AOEConfig.TryGet()) AOEDamageUtility::Apply(stepStart, aoe, gameObject());

    SpawnImpactEffects(hit, killed);

    // Hides just the model; the object itself lives on for DelayToDespawn.
    if (engine::GameObject* model = _model.TryGet()) model->SetActive(false);
    engine::ObjectPool& pool = engine::ObjectPool::Current();
    // The pool drops the lifetime timer of this acquisition once either release fires.
    if (pool.Owns(gameObject())) pool.Release(gameObject(), config.DelayToDespawn);
}

void Projectile::SpawnImpactEffects(const engine::RaycastHit& hit, bool killed) {
    const BulletImpactConfig* impact = _impactConfig.TryGet();
    if (!impact) return;
    const Surface* surface = hit.collider->gameObject()->GetComponent<Surface>();
    const BulletImpactSurfaceEffects* effects = impact->GetEffects(surface ? surface->SurfaceType() : SurfaceTypes::Default);
    if (!effects) return;

    engine::ObjectPool& pool = engine::ObjectPool::Current();
    if (effects->HitParticle) {
        // LookRotation needs a direction, so a zero normal is replaced by world up.
        const engine::Vector3 normal = engine::SqrMagnitude(hit.normal) > 0.0f ? hit.normal : engine::Vec3::up;
        if (engine::GameObject* fx = pool.Get(effects->HitParticle, hit.point, engine::LookRotation(normal)))
            pool.Release(fx, effects->HitParticleLifeTime);
    }
    // A hit that killed its target leaves no decal, though the particle and sound still play.
    if (!killed && effects->DecalPrefab) {
        const engine::Vector3 up = DecalUp(hit.normal, impact->ClampedAngleFromUp);
        // Lifted slightly off the surface along the normal.
        const engine::Vector3 position = hit.point + hit.normal * 0.01f;
        // The right-hand rotation applies first: it tilts world up onto the decal's up, then the
        // random turn spins the decal about that axis without changing its tilt.
        const engine::Quaternion rotation = engine::AngleAxis(engine::Random::Range(0.0f, 360.0f), up) *
                                            engine::FromToRotation(engine::Vec3::up, up);
        if (engine::GameObject* decal = pool.Get(effects->DecalPrefab, position, rotation)) {
            // A pooled decal may still carry the fade of its previous use.
            if (auto* projector = decal->GetComponent<engine::DecalProjector>()) projector->SetFadeFactor(1.0f);
            pool.Release(decal, effects->DecalLifeTime);
        }
    }
    if (effects->HitSound)
        if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(effects->HitSound, effects->Volume);
}

}  // namespace game
