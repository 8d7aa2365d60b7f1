#pragma once
// Runs one mission: publishes it, hears its conditions, ends it won or lost exactly once.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/MissionData.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/battle/conditions/MissionCondition.h"

namespace game {

class MissionController : public engine::Behaviour {
public:
    using Conditions = std::vector<engine::Ref<MissionCondition>>;

    // The mission and its win conditions, one frame after the controller starts.
    static inline engine::Event<const MissionData&, const Conditions&> OnInitializeMission;
    // A win condition completed (listeners see the new state before the controller decides).
    static inline engine::Event<const Conditions&> OnUpdateWinConditions;
    static inline engine::Event<> OnMissionCompleted;
    static inline engine::Event<LoseReasonTypes> OnMissionFailed;

    // The mission being played; kept across scene loads until the next mission sets them.
    static inline std::string CurrentMissionId;
    static inline std::string CurrentMissionName;
    static inline int CurrentMissionCycle = 0;

    const MissionData& Mission() const { return _mission; }
    bool IsMissionEnded() const { return _isMissionEnded; }
    const Conditions& WinConditions() const { return _winConditions; }
    const Conditions& FailConditions() const { return _failConditions; }

    void Fields(engine::FieldVisitor& v) override {
        v("_missionList", _missionList);
        v("_winConditions", _winConditions);
        v("_failConditions", _failConditions);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine Initialize();
    void OnWinConditionCompleted(MissionCondition& condition);
    void OnFailConditionFailed(MissionCondition& condition, LoseReasonTypes reason);

    engine::AssetRef<MissionOrderConfig> _missionList;
    Conditions _winConditions;
    Conditions _failConditions;
    MissionData _mission;
    bool _isMissionEnded = false;
};

}  // namespace game
