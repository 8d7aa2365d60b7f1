/*
 * Watches the enemy registry and completes the goal when its enemy count reaches 0. Every registry
 * event ends in Check, which does nothing until the registry has closed; the two derived goals
 * differ only in how they report progress.
 */
#include "game/battle/conditions/KillGoalCondition.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "game/battle/enemies/EnemyRegistry.h"

namespace game {

ENGINE_COMPONENT(KillAllEnemiesCondition);
ENGINE_COMPONENT(TutorialCondition);

void KillGoalCondition::Awake() {
    ListenWhileEnabled(EnemyRegistry::OnAllEnemiesRegistered, &KillGoalCondition::OnAllEnemiesRegistered);
    ListenWhileEnabled(EnemyRegistry::OnEnemyRegistered, &KillGoalCondition::OnEnemyChanged);
    ListenWhileEnabled(EnemyRegistry::OnEnemyUnregistered, &KillGoalCondition::OnEnemyChanged);
}

void KillGoalCondition::OnEnable() {
    // Enabled after the registry closed (with enemies): nothing more will announce it.
    if (EnemyRegistry::StartingEnemyCount() > 0) {
        _isInitialized = true;
        Check();
    }
}

void KillGoalCondition::OnAllEnemiesRegistered() {
    _isInitialized = true;
    Check();
}

void KillGoalCondition::OnEnemyChanged(Enemy& /*enemy*/) { Check(); }

void KillGoalCondition::Check() {
    // Before the registry closes, a count of 0 may only mean that no enemy has registered yet, so
    // it must not complete the goal.
    if (!_isInitialized) return;
    if (EnemyRegistry::EnemyCount() == 0) Complete();
    RaiseProgressChanged();
}

float KillAllEnemiesCondition::Current() const {
    const int starting = EnemyRegistry::StartingEnemyCount();
    // With 10 at the start and 3 left this gives 7; with 12 left the -2 is held at 0. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    return static_cast<float>(std::clamp(starting - EnemyRegistry::EnemyCount(), 0, std::max(starting, 0)));
}

float KillAllEnemiesCondition::Total() const { return static_cast<float>(EnemyRegistry::StartingEnemyCount()); }

float KillAllEnemiesCondition::Progress() const {
    // Also keeps Total() from being a zero divisor.
    if (!IsInitialized() || EnemyRegistry::StartingEnemyCount() <= 0) return 0.0f;
    return Current() / Total();
}

float TutorialCondition::Progress() const {
    const int starting = EnemyRegistry::StartingEnemyCount();
    if (!IsInitialized() || starting <= 0) return 0.0f;
    // Of 10 starting enemies with 3 left, progress is 1 - 0.3 = 0.7.
    return 1.0f - static_cast<float>(EnemyRegistry::EnemyCount()) / static_cast<float>(starting);
}

}  // namespace game
