/*
 * Listens to battle-wide events and tallies them in one BattleStats record. Awake starts the
 * record and the clock, OnEnable and OnDisable attach and detach the handlers, and whichever
 * mission-end event comes first runs Finalize. Finalize adds the values known only at the end,
 * such as duration, health and fuel, then passes the record on for the reward to be worked out.
 */
#include "game/battle/rewards/BattleStatsCollector.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/battle/MissionController.h"
#include "game/battle/bot/BotTestController.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/pickups/MoneyPickup.h"
#include "game/combat/weapons/Weapon.h"

namespace game {

ENGINE_COMPONENT(BattleStatsCollector);

void BattleStatsCollector::Awake() {
    _stats = BattleStats();
    _battleStartTime = engine::Time::time();
    // May still be the previous mission's; finalisation reads them again.
    _stats.MissionId = MissionController::CurrentMissionId;
    _stats.CycleNumber = MissionController::CurrentMissionCycle;
}

void BattleStatsCollector::OnEnable() {
    Weapon::OnShotFired.Add(this, &BattleStatsCollector::OnShotFired);
    Enemy::OnEnemyDied.Add(this, &BattleStatsCollector::OnEnemyDied);
    DestructibleObject::OnObjectDestroyed.Add(this, &BattleStatsCollector::OnObjectDestroyed);
    EnemyRegistry::OnAllEnemiesRegistered.Add(this, &BattleStatsCollector::OnAllEnemiesRegistered);
    MoneyPickup::OnMoneyPickup.Add(this, &BattleStatsCollector::OnMoneyPickup);
    MissionController::OnMissionCompleted.Add(this, &BattleStatsCollector::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &BattleStatsCollector::OnMissionFailed);
}

// Has to mirror OnEnable line for line. The events belong to the classes, not to instances, so a
// handler left out here would still be called on a disabled collector, and enabling it again would
// add it a second time.
void BattleStatsCollector::OnDisable() {
    Weapon::OnShotFired.Remove(this, &BattleStatsCollector::OnShotFired);
    Enemy::OnEnemyDied.Remove(this, &BattleStatsCollector::OnEnemyDied);
    DestructibleObject::OnObjectDestroyed.Remove(this, &BattleStatsCollector::OnObjectDestroyed);
    EnemyRegistry::OnAllEnemiesRegistered.Remove(this, &BattleStatsCollector::OnAllEnemiesRegistered);
    MoneyPickup::OnMoneyPickup.Remove(this, &BattleStatsCollector::OnMoneyPickup);
    MissionController::OnMissionCompleted.Remove(this, &BattleStatsCollector::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &BattleStatsCollector::OnMissionFailed);
}

// The event speaks of any IEnemy, but only an Enemy with a config can tell its kind; other deaths
// are not counted.
void BattleStatsCollector::OnEnemyDied(IEnemy& enemy) {
    const auto* e = dynamic_cast<Enemy*>(&enemy);
    if (!e) return;
    if (const EnemyConfig* config = e->Config()) _stats.RegisterKill(config->Type);
}

void BattleStatsCollector::OnObjectDestroyed(DestructibleObject& object) { _stats.RegisterDestroy(object.Type()); }

void BattleStatsCollector::OnAllEnemiesRegistered() { _stats.InitialEnemyCount = EnemyRegistry::StartingEnemyCount(); }

void BattleStatsCollector::Finalize(bool isWin, LoseReasonTypes reason) {
    // Only the first ending counts: a failure raised after a completion changes nothing. The tally
    // handlers do not check this flag, so later events still alter _stats, but not the copy
    // MissionEndController keeps.
    if (_isFinalized) return;
    _isFinalized = true;
    _stats.IsWin = isWin;
    // A win has no reason; EmptyHealth merely fills the field, so read it only when IsWin is
    // false.
    _stats.LoseReason = isWin ? LoseReasonTypes::EmptyHealth : reason;
    _stats.BattleDuration = engine::Time::time() - _battleStartTime;
    _stats.MissionId = MissionController::CurrentMissionId;
    _stats.CycleNumber = MissionController::CurrentMissionCycle;
    // Any loss reports zero health, even one with health left.
    _stats.PlayerHealthNormalized = isWin ? HelicopterHealth::CurrentNormalizedHealth : 0.0f;
    _stats.FuelPercent = HelicopterFuel::CurrentFuel;
    // A win counts as full progress without asking the registry, so enemies left alive do not
    // lower it. After a loss with 0.25 of them remaining, progress is 0.75.
    if (isWin) {
        _stats.RemainingEnemiesPercent = 0.0f;
        _stats.ProgressPercent = 1.0f;
    } else {
        _stats.RemainingEnemiesPercent = EnemyRegistry::RemainingEnemiesPercent();
        _stats.ProgressPercent = 1.0f - _stats.RemainingEnemiesPercent;
    }
    // During a bot test the harness gets the record first, before the reward is credited, the game
    // saved and the result events raised.
    if (const BotTestController* harness = BotTestController::Instance(); harness && harness->IsBotTesting())
        BotTestController::ReportBattleStats(_stats);
    MissionEndController::ReportBattleStats(_stats);
}

}  // namespace game
