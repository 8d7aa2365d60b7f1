/*
 * Connects the mission's events to the enemies in EnemyRegistry. Start schedules the end of
 * registration, the mission's initialisation sets the difficulty, and either outcome leads to
 * DisableCombat. The enemies are reached through the registry alone, so one that is not listed
 * there gets neither the scaling nor the ceasefire.
 */
#include "game/battle/enemies/BattleController.h"

#include "engine/core/Registry.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/routines/ZeltLibrary.h"

namespace game {

ENGINE_COMPONENT(BattleController);

void BattleController::Start() {
    // The delay gives the enemies time to run their own Start, where they register.
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action(&EnemyRegistry::ConfirmAllEnemiesRegistered),
                                          GlobalConstants::AnimationDuration05));
}

void BattleController::OnEnable() {
    MissionController::OnInitializeMission.Add(this, &BattleController::OnInitializeMission);
    MissionController::OnMissionCompleted.Add(this, &BattleController::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &BattleController::OnMissionFailed);
}

// Mirrors OnEnable: each handler added there must be removed here, or a disabled controller would
// still be called.
void BattleController::OnDisable() {
    MissionController::OnInitializeMission.Remove(this, &BattleController::OnInitializeMission);
    MissionController::OnMissionCompleted.Remove(this, &BattleController::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &BattleController::OnMissionFailed);
}

void BattleController::OnInitializeMission(const MissionData& mission, const MissionController::Conditions&) {
    // With a step of 0.1, cycle 0 gives 1.0 and leaves the enemies unchanged, while cycle 3 gives
    // 1.3.
    const float coefficient = _cycleDifficulty * static_cast<float>(mission.Cycle) + 1.0f;
    const auto enemies = EnemyRegistry::AliveEnemies();
    for (const engine::Ref<Enemy>& ref : enemies)
        if (Enemy* enemy = ref.TryGet()) enemy->UpdateDifficulty(coefficient);
}

void BattleController::OnMissionCompleted() { DisableCombat(); }

void BattleController::OnMissionFailed(LoseReasonTypes) { DisableCombat(); }

// A victory and a defeat are treated alike; references to enemies that no longer exist are
// skipped.
void BattleController::DisableCombat() {
    const auto enemies = EnemyRegistry::AliveEnemies();
    for (const engine::Ref<Enemy>& ref : enemies)
        if (Enemy* enemy = ref.TryGet()) static_cast<IEnemy*>(enemy)->DisableCombat();
}

}  // namespace game
