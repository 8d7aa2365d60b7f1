/*
 * Carries out the steps of a machine's death on whichever enemy is passed in, keeping no state
 * between calls. The caller sets the order: damage first, the effect if Explode reported an area,
 * then the swap to the wreck, and last the hit collider. The timed removal of parts is a routine,
 * which the caller has to start; SpawnDestroyedVersion therefore hands each thrown part back
 * through a callback.
 */
#include "game/battle/enemies/kinds/EnemyWreck.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "game/battle/damage/AOEDamageUtility.h"
#include "game/battle/enemies/Enemy.h"

namespace game {

bool EnemyWreck::Explode(Enemy& enemy) {
    const EnemyConfig* config = enemy.Config();
    const AOEDamageConfig* area = config ? config->AOEConfig.TryGet() : nullptr;
    // Without a config or an area there is no explosion at all, and false tells the caller to skip
    // the effect too.
    if (!area) return false;
    AOEDamageUtility::Apply(enemy.transform()->position(), area, enemy.gameObject());
    return true;
}

void EnemyWreck::SpawnVisuals(Enemy& enemy) {
    const EnemyConfig* config = enemy.Config();
    const AOEDamageConfig* area = config ? config->AOEConfig.TryGet() : nullptr;
    if (!area || !area->ExplosionFX) return;
    engine::ObjectPool& pool = engine::ObjectPool::Current();
    engine::GameObject* fx =
        pool.Get(area->ExplosionFX, enemy.transform()->position(), engine::QuaternionIdentity, enemy.transform());
    // The delayed release hands the effect to the pool's timer, so nobody has to keep the pointer.
    if (fx) pool.Release(fx, area->ExplosionLifetime);
}

void EnemyWreck::SpawnDestroyedVersion(Enemy& enemy, engine::GameObject* defaultContainer,
                                       engine::GameObject* wreckContainer, engine::Transform* partsContainer,
                                       const EnemyVehicleDestroyEffect& e,
                                       const std::function<void(engine::Ref<engine::GameObject>)>& startLifetime) {
    // Leaves before anything is hidden, so an enemy without a wreck keeps its intact model on
    // screen.
    if (!wreckContainer) return;
    if (defaultContainer) defaultContainer->SetActive(false);
    wreckContainer->SetActive(true);
    if (!partsContainer) return;
    const engine::Vector3 centre = enemy.transform()->position();
    const std::vector<engine::Transform*> parts = partsContainer->children();
    for (engine::Transform* part : parts) {
        engine::Rigidbody* body = part->gameObject()->GetComponent<engine::Rigidbody>();
        // A part without a body stays where it is in the wreck and gets no lifetime of its own.
        if (!body) continue;
        // Must come before the force and torque, since a kinematic body does not react to them.
        body->SetIsKinematic(false);
        // Outward from the enemy's position, then bent upward, then scattered. A part level with
        // the centre at (1, 0, 0) becomes (1, 0.7, 0), normalized to about (0.82, 0.57, 0), some
        // 35 degrees up; the random step then tilts it by at most about 12 degrees.
        engine::Vector3 direction = engine::Normalized(part->position() - centre);
        direction = engine::Normalized(direction + 0.7f * engine::Vec3::up);
        direction = engine::Normalized(direction + 0.2f * engine::Random::insideUnitSphere());
        // The direction has length 1 here, so PartsImpulse alone sets the strength of the throw.
        body->AddForce(direction * e.PartsImpulse, engine::ForceMode::Impulse);
        body->AddTorque(engine::Random::insideUnitSphere() * e.PartsTorque, engine::ForceMode::Impulse);
        startLifetime(engine::Ref<engine::GameObject>(part->gameObject()));
    }
}

// Both times count from the start: with 10 and 20 the part freezes at 10 s and goes after a
// further 20 - 10 = 10 s. The reference is resolved again after each wait because the part may
// have been destroyed meanwhile.
engine::Routine EnemyWreck::DisablePhysicsAndDestroy(engine::Ref<engine::GameObject> part, float disableTime,
                                                     float destroyTime) {
    co_await engine::WaitForSeconds(disableTime);
    if (engine::GameObject* p = part.TryGet())
        if (engine::Rigidbody* body = p->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    co_await engine::WaitForSeconds(destroyTime - disableTime);
    if (engine::GameObject* p = part.TryGet()) engine::Object::Destroy(p);
}

void EnemyWreck::Cleanup(Enemy& enemy) {
    if (engine::Collider* c = enemy.HitCollider()) c->SetEnabled(false);
}

}  // namespace game
