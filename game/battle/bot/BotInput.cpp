/*
 * Turns the helicopter's position into one steering vector per frame. A set destination takes
 * precedence; without one, UpdateBot keeps chasing its current enemy and draws a new one at random
 * only when that enemy is gone, dead or inactive. Both paths end in SteerTo or HoldOver, which
 * work on the ground plane and leave their result in _smoothMovement.
 */
#include "game/battle/bot/BotInput.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponsHolder.h"

namespace game {
namespace {

// Within this ground distance of its stop a held approach slows down, and it creeps the last
// bit: the winch works only when the last frame's travel was short.
constexpr float SlowDownDistance = 6.0f;
// Without this floor the speed would shrink toward 0 just outside the hold radius, and the
// approach would hardly ever finish.
constexpr float SlowestApproach = 0.03f;

bool IsChaseable(const Enemy& enemy) { return enemy.gameObject()->activeInHierarchy() && enemy.IsAlive(); }

// Height is dropped: world x stays x, and world z becomes the vector's y.
engine::Vector2 Ground(const engine::Vector3& from, const engine::Vector3& to) { return {to.x - from.x, to.z - from.z}; }

// The length check avoids a division by zero when both points share the same ground position.
engine::Vector2 Direction(const engine::Vector2& v) {
    const float length = engine::Magnitude(v);
    return length > 1e-5f ? v / length : engine::Vector2(0.0f);
}

}  // namespace

void BotInput::SetDestination(std::optional<engine::Vector3> point, Arrival arrival, float holdRadius) {
    _destination = point;
    _arrival = arrival;
    _holdRadius = holdRadius > 0.0f ? holdRadius : 0.0f;
}

bool BotInput::HasLiveTarget() const {
    const Enemy* target = _currentTarget.TryGet();
    return target && IsChaseable(*target);
}

void BotInput::PickTarget() {
    std::vector<Enemy*> alive;
    for (const engine::Ref<Enemy>& e : EnemyRegistry::AliveEnemies())
        if (Enemy* enemy = e.TryGet(); enemy && IsChaseable(*enemy)) alive.push_back(enemy);
    // With nobody to chase there is no valid index to draw, so this must return before the random
    // pick.
    if (alive.empty()) {
        _currentTarget.Reset();
        return;
    }
    _currentTarget = engine::Ref<Enemy>(alive[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))]);
}

void BotInput::SteerTo(const engine::Vector3& from, const engine::Vector3& target) {
    const engine::Vector2 flat = Ground(from, target);
    // Circling turns this by a quarter: (1, 0) becomes (0, 1), which moves the bot across the line
    // to the target.
    const engine::Vector2 direction = Direction(flat);
    // Close enough: fly around it, which keeps it in the guns' arc.
    _smoothMovement = engine::Magnitude(flat) < _minDistanceToTarget ? engine::Vector2(-direction.y, direction.x) : direction;
}

void BotInput::HoldOver(const engine::Vector3& from, const engine::Vector3& target) {
    const engine::Vector2 flat = Ground(from, target);
    const float distance = engine::Magnitude(flat);
    if (distance <= _holdRadius) {
        _smoothMovement = engine::Vector2(0.0f);
        return;
    }
    // With a radius of 1, full speed lasts down to distance 7; at 4 it is (4 - 1) / 6 = 0.5, and
    // at 1.1 the 0.017 is raised to 0.03.
    const float speed = engine::Mathf::Clamp((distance - _holdRadius) / SlowDownDistance, SlowestApproach, 1.0f);
    _smoothMovement = Direction(flat) * speed;
}

void BotInput::UpdateBot(const engine::Vector3& helicopterPosition, const WeaponsHolder* weapons) {
    if (_destination) {
        if (_arrival == Arrival::Hold) HoldOver(helicopterPosition, *_destination);
        else SteerTo(helicopterPosition, *_destination);
    } else {
        if (!HasLiveTarget()) PickTarget();
        const Enemy* target = _currentTarget.TryGet();
        if (!target) {
            _smoothMovement = engine::Vector2(0.0f);
            _controlMovement = engine::Vector2(0.0f);
            return;
        }
        SteerTo(helicopterPosition, target->transform()->position());
    }
    const Weapon* active = weapons ? weapons->GetActiveWeapon() : nullptr;
    // A non-null active weapon implies that weapons is non-null too, so the second call needs no
    // check of its own.
    if (active && active->IsReloading()) _requestWeaponSwitch = weapons->GetFirstReadyWeapon();
    else _requestWeaponSwitch.reset();
}

}  // namespace game
