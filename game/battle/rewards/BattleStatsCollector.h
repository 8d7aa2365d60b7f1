/*
 * Keeps the record private to the event handlers and lets others read it through const accessors.
 */
#pragma once
// Counts a battle's shots, kills, destroyed buildings and collected money, and completes the
// record when the mission ends.
#include "engine/core/Behaviour.h"
#include "game/battle/BattleStats.h"
#include "game/battle/conditions/LoseReasonTypes.h"

namespace game {

class DestructibleObject;
class IEnemy;

class BattleStatsCollector final : public engine::Behaviour {
public:
    // Refers to the live record, not a copy. The result, duration, health and fuel mean nothing
    // until IsFinalized is true.
    const BattleStats& Stats() const { return _stats; }
    bool IsFinalized() const { return _isFinalized; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShotFired(WeaponTypes type) { _stats.RegisterShot(type); }
    void OnEnemyDied(IEnemy& enemy);
    void OnObjectDestroyed(DestructibleObject& object);
    void OnAllEnemiesRegistered();
    // Sticks at the int limit instead of overflowing.
    void OnMoneyPickup(int amount) { _stats.ChestBonus = SaturatingAdd(_stats.ChestBonus, amount); }
    void OnMissionCompleted() { Finalize(true, LoseReasonTypes::EmptyHealth); }
    void OnMissionFailed(LoseReasonTypes reason) { Finalize(false, reason); }
    void Finalize(bool isWin, LoseReasonTypes reason);

    BattleStats _stats;
    float _battleStartTime = 0.0f;
    // Never goes back to false, so one collector records one battle.
    bool _isFinalized = false;
};

}  // namespace game
