#pragma once
// The kill goals: complete once the enemy registry has closed and no registered enemy is alive.
// A registry that closes empty completes the goal at the moment of closing.
#include "game/battle/conditions/MissionCondition.h"

namespace game {

class Enemy;

class KillGoalCondition : public MissionCondition {
public:
    bool IsInitialized() const { return _isInitialized; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnAllEnemiesRegistered();
    void OnEnemyChanged(Enemy& enemy);
    void Check();

    bool _isInitialized = false;
};

// Win goal: every registered enemy dead.
class KillAllEnemiesCondition : public KillGoalCondition {
public:
    float Current() const override;
    float Total() const override;
    float Progress() const override;
};

// The tutorial scenes' kill goal: the same, with progress as the share of enemies gone.
class TutorialCondition : public KillGoalCondition {
public:
    float Progress() const override;
};

}  // namespace game
