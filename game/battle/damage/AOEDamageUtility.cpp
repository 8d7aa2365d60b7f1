#include "game/battle/damage/AOEDamageUtility.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/combat/damage/IDamageable.h"
#include "game/combat/helicopter/Helicopter.h"

namespace game {

void AOEDamageUtility::Apply(const engine::Vector3& origin, const AOEDamageConfig* config,
                             const engine::GameObject* source) {
    if (!config) return;
    // The list is kept between blasts, taken out while in use: the damage may set off another blast.
    static std::vector<engine::Collider*> spare;
    std::vector<engine::Collider*> hits = std::move(spare);
    engine::Physics::OverlapSphere(origin, config->Radius, hits, engine::LayerMask(config->TargetLayers));
    for (engine::Collider* collider : hits) {
        engine::GameObject* go = collider->gameObject();
        IDamageable* target = go->GetComponent<IDamageable>();
        if (!target) continue;
        // The player's helicopter takes only enemy fire.
        if (go->GetComponentInParent<Helicopter>(true)) continue;
        if (go == source) continue;
        if (!target->IsAlive()) continue;
        const float amount = CalculateDamage(origin, collider->transform()->position(), *config);
        if (amount > 0.0f) target->ApplyDamage(DamageData(WeaponTypes::AutoAimRocket, amount));
    }
    hits.clear();
    spare = std::move(hits);
}

float AOEDamageUtility::CalculateDamage(const engine::Vector3& origin, const engine::Vector3& targetPosition,
                                        const AOEDamageConfig& config) {
    if (!config.UseFalloff) return config.MaxDamage;
    // A radius of zero or less (refused in asset files) reads as the rim, not as NaN.
    const float share = config.Radius > 0.0f
                            ? engine::Mathf::Clamp01(engine::Distance(origin, targetPosition) / config.Radius)
                            : 1.0f;
    return config.MaxDamage * config.DamageByDistance.Evaluate(share);
}

}  // namespace game
