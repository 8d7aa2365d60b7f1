#pragma once
// The enemies of the current mission scene that are alive, how many there were when the
// mission began and the share left. Cleared by the scene loader before every scene change.
#include <algorithm>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace game {

class Enemy;

class EnemyRegistry {
public:
    static inline engine::Event<Enemy&> OnEnemyRegistered;
    static inline engine::Event<Enemy&> OnEnemyUnregistered;
    static inline engine::Event<int> OnEnemyCountChanged;
    // Registration closed: StartingEnemyCount is fixed.
    static inline engine::Event<> OnAllEnemiesRegistered;

    // Registration order. An enemy destroyed without dying stays listed but reads as absent.
    static const std::vector<engine::Ref<Enemy>>& AliveEnemies() { return _aliveEnemies; }
    // Live registered enemies: one destroyed without dying no longer counts.
    static int EnemyCount() {
        return static_cast<int>(std::count_if(_aliveEnemies.begin(), _aliveEnemies.end(),
                                              [](const engine::Ref<Enemy>& e) { return static_cast<bool>(e); }));
    }
    static int StartingEnemyCount() { return _startingEnemyCount; }
    static float RemainingEnemiesPercent() { return _remainingEnemiesPercent; }

    // Missing enemies and repeats are ignored.
    static void Register(Enemy* enemy);
    // Missing enemies and enemies not listed are ignored.
    static void Unregister(Enemy* enemy);
    static void ConfirmAllEnemiesRegistered();
    // The live enemy nearest on the ground plane within maxDistance (ties: the later one).
    static Enemy* GetClosestEnemy(const engine::Vector3& position, float maxDistance);
    // Empties the list and the starting count; the percent and the listeners stay.
    static void Clear();

private:
    static inline std::vector<engine::Ref<Enemy>> _aliveEnemies;
    static inline int _startingEnemyCount = 0;
    static inline float _remainingEnemiesPercent = 0.0f;
};

}  // namespace game
