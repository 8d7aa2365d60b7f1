#pragma once
// Fails the mission when the helicopter's health runs out.
#include "game/battle/conditions/MissionCondition.h"

namespace game {

class PlayerDeathCondition : public MissionCondition {
protected:
    void Awake() override;

private:
    void OnPlayerDied() { Fail(LoseReasonTypes::EmptyHealth); }
};

}  // namespace game
