#pragma once
// The play-test harness: restarts the mission after every end and collects battle statistics.
// With its switch on it survives scene loads and runs the game faster by a time factor until
// the set number of battles is played; a second harness (the reloaded scene's) removes itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/battle/bot/BotTestSessionStats.h"
#include "game/battle/conditions/LoseReasonTypes.h"

namespace game {

struct BattleStats;
class BotTestStatsUI;

class BotTestController : public engine::Behaviour {
public:
    // Heard by the scene flow, which reloads the current scene.
    static inline engine::Event<> OnRestartLevel;

    // The live harness, or nullptr (one destroyed with its scene counts as absent).
    static BotTestController* Instance() { return s_instance.TryGet(); }
    // Adds a finished battle to the live harness's totals.
    static void ReportBattleStats(const BattleStats& stats);

    bool IsBotTesting() const { return _enableBotTesting; }
    const BotTestSessionStats& SessionStats() const { return _sessionStats; }
    int CurrentRun() const { return _currentRun; }
    float TimeScale() const { return _timeScale; }

    void ApplyTimeScale();
    void ResetTimeScale();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnMissionCompleted() { OnMissionEnded(); }
    void OnMissionFailed(LoseReasonTypes) { OnMissionEnded(); }
    void OnMissionEnded();

    static inline engine::Ref<BotTestController> s_instance;

    bool _enableBotTesting = false;
    float _timeScale = 1.0f;
    int _maxRuns = 5;
    engine::Ref<BotTestStatsUI> _statsUI;
    BotTestSessionStats _sessionStats;
    float _baseFixedDeltaTime = 0.0f;
    int _currentRun = 0;
};

}  // namespace game
