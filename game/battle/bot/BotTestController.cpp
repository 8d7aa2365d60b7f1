/*
 * Runs a series of battles: Awake decides whether this harness stays, Start speeds up the clock,
 * and each mission end either asks for a restart or closes the series. Battle totals arrive
 * separately through ReportBattleStats and are shown by the panel every frame.
 */
#include "game/battle/bot/BotTestController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/CompositeFormat.h"
#include "game/battle/MissionController.h"
#include "game/battle/bot/BotTestStatsUI.h"

namespace game {

ENGINE_COMPONENT(BotTestController);

void BotTestController::Fields(engine::FieldVisitor& v) {
    v("_enableBotTesting", _enableBotTesting);
    v("_timeScale", _timeScale);
    v("_maxRuns", _maxRuns);
    v("_statsUI", _statsUI);
}

void BotTestController::ReportBattleStats(const BattleStats& stats) {
    // Without a live harness the battle is simply not counted.
    if (BotTestController* harness = Instance()) harness->_sessionStats.AddBattle(stats);
}

void BotTestController::Awake() {
    BotTestController* live = Instance();
    // Leaves before claiming s_instance or listening, so a duplicate neither replaces the running
    // harness nor counts mission ends twice.
    if (!_enableBotTesting || (live && live != this)) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // A factor that would stop or reverse the clock (or is no number) is refused.
    if (!std::isfinite(_timeScale) || _timeScale <= 0.0f) {
        engine::Log::Error(engine::FormatComposite(engine::Culture::Invariant(),
                                                   "[BotTest] Time scale {0} refused, 1 used", _timeScale));
        _timeScale = 1.0f;
    }
    s_instance = engine::Ref<BotTestController>(this);
    // Detached first, so that the object kept across scene loads does not hang under a parent
    // belonging to the scene.
    transform()->SetParent(nullptr);
    engine::Object::DontDestroyOnLoad(gameObject());
    if (BotTestStatsUI* ui = _statsUI.TryGet()) ui->Show();
    // Read before Start scales it; both time methods work from this unscaled step.
    _baseFixedDeltaTime = engine::Time::fixedDeltaTime();
    ListenWhileEnabled(MissionController::OnMissionCompleted, &BotTestController::OnMissionCompleted);
    ListenWhileEnabled(MissionController::OnMissionFailed, &BotTestController::OnMissionFailed);
}

void BotTestController::Start() {
    ApplyTimeScale();
    _currentRun = 0;
}

void BotTestController::ApplyTimeScale() {
    engine::Time::SetTimeScale(_timeScale);
    // Always computed from the base, so repeated calls do not compound: a base of 0.02 with factor
    // 5 gives 0.1 every time.
    engine::Time::SetFixedDeltaTime(_baseFixedDeltaTime * _timeScale);
}

void BotTestController::ResetTimeScale() {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(_baseFixedDeltaTime);
}

void BotTestController::Update() {
    if (!_enableBotTesting) return;
    if (BotTestStatsUI* ui = _statsUI.TryGet()) ui->UpdateUI(&_sessionStats);
}

void BotTestController::OnMissionEnded() {
    ++_currentRun;
    // With _maxRuns at 5, ends 1 to 4 ask for a restart; the fifth logs the finish and restores
    // normal time.
    if (_currentRun < _maxRuns) {
        OnRestartLevel.Invoke();
        return;
    }
    engine::Log::Info(engine::FormatComposite(engine::Culture::Invariant(), "[BotTest] Testing finished. Runs: {0}", _currentRun));
    ResetTimeScale();
}

}  // namespace game
