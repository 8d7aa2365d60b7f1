#pragma once
// The battle of one mission scene: closes enemy registration half a second after it starts,
// scales the enemies by the mission's repeat cycle and stops their fire when the mission ends.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "game/battle/MissionController.h"

namespace game {

class BattleController final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override { v("_cycleDifficulty", _cycleDifficulty); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInitializeMission(const MissionData& mission, const MissionController::Conditions& conditions);
    void OnMissionCompleted();
    void OnMissionFailed(LoseReasonTypes reason);
    void DisableCombat();

    float _cycleDifficulty = 0.1f;
};

}  // namespace game
