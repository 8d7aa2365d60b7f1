/*
 * Keeps the shared static list of living enemies and announces changes to it. Register and
 * Unregister alter the list first and then raise the count event before the per-enemy one, so
 * listeners already see the new count. ConfirmAllEnemiesRegistered fixes the starting count that
 * later removals are measured against.
 */
#include "game/battle/enemies/EnemyRegistry.h"

#include <algorithm>

#include "game/battle/enemies/Enemy.h"

namespace game {

void EnemyRegistry::Register(Enemy* enemy) {
    if (!enemy) return;
    const engine::Ref<Enemy> ref(enemy);
    if (std::find(_aliveEnemies.begin(), _aliveEnemies.end(), ref) != _aliveEnemies.end()) return;
    _aliveEnemies.push_back(ref);
    OnEnemyCountChanged.Invoke(EnemyCount());
    OnEnemyRegistered.Invoke(*enemy);
}

void EnemyRegistry::Unregister(Enemy* enemy) {
    if (!enemy) return;
    const auto it = std::find(_aliveEnemies.begin(), _aliveEnemies.end(), engine::Ref<Enemy>(enemy));
    if (it == _aliveEnemies.end()) return;
    _aliveEnemies.erase(it);
    OnEnemyCountChanged.Invoke(EnemyCount());
    OnEnemyUnregistered.Invoke(*enemy);
    // The starting count is 0 until registration is confirmed, so this also guards the division.
    // With 10 at the start and 7 left the share is 0.7.
    if (_startingEnemyCount != 0)
        _remainingEnemiesPercent = static_cast<float>(EnemyCount()) / static_cast<float>(_startingEnemyCount);
}

void EnemyRegistry::ConfirmAllEnemiesRegistered() {
    _startingEnemyCount = EnemyCount();
    _remainingEnemiesPercent = 1.0f;
    OnAllEnemiesRegistered.Invoke();
}

Enemy* EnemyRegistry::GetClosestEnemy(const engine::Vector3& position, float maxDistance) {
    Enemy* best = nullptr;
    // Squared distances are compared, which avoids a root per enemy. The bound shrinks to each
    // accepted enemy: with maxDistance 50 it starts at 2500, and offsets of 30 and 40 just
    // qualify.
    float bound = maxDistance * maxDistance;
    for (const engine::Ref<Enemy>& ref : _aliveEnemies) {
        Enemy* enemy = ref.TryGet();
        if (!enemy) continue;
        const engine::Vector3 p = enemy->transform()->position();
        const float dx = p.x - position.x, dz = p.z - position.z;
        const float sqr = dx * dx + dz * dz;
        if (sqr <= bound) {
            best = enemy;
            bound = sqr;
        }
    }
    return best;
}

void EnemyRegistry::Clear() {
    _aliveEnemies.clear();
    _startingEnemyCount = 0;
}

}  // namespace game
