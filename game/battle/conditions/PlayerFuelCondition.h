#pragma once
// Fails the mission when the fuel runs out.
#include "game/battle/conditions/MissionCondition.h"

namespace game {

class PlayerFuelCondition : public MissionCondition {
protected:
    void Awake() override;

private:
    void OnEmptyFuel() { Fail(LoseReasonTypes::EmptyFuel); }
};

}  // namespace game
