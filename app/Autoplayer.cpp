#include "app/Autoplayer.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/FinishBase.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/MissionsProgressService.h"
#include "game/battle/bot/BotInputController.h"
#include "game/battle/conditions/DestructibleCondition.h"
#include "game/battle/conditions/FinishBaseCondition.h"
#include "game/battle/conditions/PickupCondition.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/foundation/scenes/SceneNames.h"
#include "game/interface/result/FinishUI.h"
#include "game/interface/hub/HubHomeWindow.h"

namespace heli_app {
namespace {

// The finger the autoplayer taps with (the house-ad closer uses 7).
constexpr int TapFinger = 9;
// Without a result screen in the scene, the continue or restart a screen would send.
constexpr double NoScreenSeconds = 5.0;

template <class T>
T* FindInScene(const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
}

float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string Percent(float ratio) { return fmt::format("{:.1f}%", ratio * 100.0f); }

}  // namespace

Autoplayer* Autoplayer::Create(const AutoplayOptions& options) {
    engine::GameObject* go = engine::GameObject::Create("Autoplayer");
    engine::Object::DontDestroyOnLoad(go);
    auto* player = go->AddComponent<Autoplayer>();
    player->_options = options;
    return player;
}

void Autoplayer::Awake() {
    ListenWhileEnabled(engine::SceneManager::sceneLoaded, &Autoplayer::OnSceneLoaded);
    ListenWhileEnabled(game::MissionController::OnInitializeMission, &Autoplayer::OnInitializeMission);
    ListenWhileEnabled(game::MissionEndController::OnMissionWin, &Autoplayer::OnMissionWin);
    ListenWhileEnabled(game::MissionEndController::OnMissionLose, &Autoplayer::OnMissionLose);
    _lastProgress = engine::Time::unscaledTimeAsDouble();
}

void Autoplayer::OnDestroy() { _conditions.clear(); }

void Autoplayer::OnSceneLoaded(engine::Scene& scene) {
    _conditions.clear();
    _missionName.clear();
    _resultShown = false;
    _hubPlayed = false;
    InstallBot(scene);
}

void Autoplayer::InstallBot(engine::Scene& scene) {
    _bot.Reset();
    _base = engine::Ref<game::FinishBase>(FindInScene<game::FinishBase>(scene));
    _router = engine::Ref<game::PlayerInputRouter>(FindInScene<game::PlayerInputRouter>(scene));
    game::PlayerInputRouter* router = _router.TryGet();
    if (!router) return;
    // A child of the router: it goes with its scene.
    engine::GameObject* go = engine::GameObject::Create("AutoplayBot", router->transform());
    auto* bot = go->AddComponent<game::BotInputController>();
    if (!bot->SteeredHelicopter()) bot->SetHelicopter(FindInScene<game::Helicopter>(scene));
    _bot = engine::Ref<game::BotInputController>(bot);
    router->SetInput(bot->Input());
}

void Autoplayer::OnInitializeMission(const game::MissionData& mission, const game::MissionController::Conditions& conditions) {
    _conditions = conditions;
    _missionName = fmt::format("mission {} cycle {}", mission.Mission ? mission.Mission->ID : std::string("?"), mission.Cycle);
    _lastProgress = engine::Time::unscaledTimeAsDouble();
    game::BotInputController* bot = _bot.TryGet();
    if (bot && !bot->SteeredHelicopter()) bot->SetHelicopter(FindInScene<game::Helicopter>(engine::SceneManager::GetActiveScene()));
}

void Autoplayer::OnMissionWin(const game::BattleStats& stats, const game::RewardResult&) {
    _lastWasWin = true;
    _losses = 0;
    OnMissionEnd(stats);
    // The campaign is over once every mission of the order has been won.
    const auto& config = game::MissionsProgressService::Config();
    if (config && game::MissionsProgressService::GetCompletedMissionsCount() >= static_cast<int>(config->OrderedMissions.size()))
        _finished = true;
}

void Autoplayer::OnMissionLose(const game::BattleStats& stats, game::LoseReasonTypes, const game::RewardResult&) {
    _lastWasWin = false;
    OnMissionEnd(stats);
    _losses = stats.MissionId == _lostMission ? _losses + 1 : 1;
    _lostMission = stats.MissionId;
    // A mission the bot cannot win would otherwise be replayed for ever.
    if (!_finished && _losses >= MaxAttempts)
        _timeout = fmt::format("mission {} cycle {}: lost {} times in a row", stats.MissionId, stats.CycleNumber, _losses);
}

void Autoplayer::OnMissionEnd(const game::BattleStats& stats) {
    _totals.AddBattle(stats);
    ++_missionEnds;
    _lastProgress = engine::Time::unscaledTimeAsDouble();
    _resultShown = true;
    _resultSince = engine::Time::realtimeSinceStartupAsDouble();
    _nextTap = _resultSince + ReactionSeconds;
    if (_options.missions && _missionEnds >= *_options.missions) _finished = true;
}

void Autoplayer::Update() {
    if (_finished || TimedOut()) return;
    CheckTimeout();
    game::BotInputController* bot = _bot.TryGet();
    if (game::PlayerInputRouter* router = _router.TryGet(); router && bot && router->CurrentInput() != bot->Input())
        router->SetInput(bot->Input());
    if (bot) PointBotAtGoals();
    if (_resultShown) PressResultButton();
    if (!_hubPlayed && engine::SceneManager::ActiveSceneName() == engine::EnumName(game::SceneNames::Hub)) PlayFromHub();
}

void Autoplayer::CheckTimeout() {
    const double waited = engine::Time::unscaledTimeAsDouble() - _lastProgress;
    if (waited < _options.maxMissionSeconds) return;
    const std::string where =
        _missionName.empty() ? fmt::format("scene {}", engine::SceneManager::ActiveSceneName()) : _missionName;
    _timeout = fmt::format("{}: timeout after {:g} s", where, _options.maxMissionSeconds);
}

void Autoplayer::PointBotAtGoals() {
    game::BotInputController* controller = _bot.TryGet();
    game::Helicopter* helicopter = controller->SteeredHelicopter();
    if (!helicopter) return;
    const engine::Vector3 from = helicopter->transform()->position();
    std::optional<engine::Vector3> best;
    game::BotInput::Arrival arrival = game::BotInput::Arrival::Circle;
    float bestDistance = std::numeric_limits<float>::max();
    auto consider = [&](const engine::Vector3& at, game::BotInput::Arrival how) {
        const float d = GroundDistance(from, at);
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
            arrival = how;
        }
    };
    bool baseOpen = false, othersOpen = false;
    for (const engine::Ref<game::MissionCondition>& ref : _conditions) {
        const game::MissionCondition* condition = ref.TryGet();
        if (!condition || condition->IsCompleted() || condition->IsFailed()) continue;
        if (const auto* buildings = dynamic_cast<const game::DestructibleCondition*>(condition)) {
            for (const auto& target : buildings->Targets())
                if (const game::DestructibleObject* b = target.TryGet()) consider(b->transform()->position(), game::BotInput::Arrival::Circle);
        } else if (const auto* pickups = dynamic_cast<const game::PickupCondition*>(condition)) {
            for (const auto& target : pickups->Targets())
                if (const game::Pickupable* p = target.TryGet()) consider(p->transform()->position(), game::BotInput::Arrival::Hold);
        } else if (dynamic_cast<const game::FinishBaseCondition*>(condition)) {
            baseOpen = true;
        } else {
            othersOpen = true;
        }
    }
    game::BotInput& bot = controller->Bot();
    if (best) {
        bot.SetDestination(best, arrival, HoldRadius);
        return;
    }
    // The base once nothing else is left to do (or nothing is left to chase).
    if (baseOpen && (!othersOpen || game::EnemyRegistry::EnemyCount() == 0)) {
        if (const game::FinishBase* base = _base.TryGet()) {
            const engine::Transform* point = base->GroundPoint();
            bot.SetDestination(point ? point->position() : base->transform()->position(), game::BotInput::Arrival::Hold,
                               HoldRadius);
            return;
        }
    }
    bot.SetDestination(std::nullopt);
}

void Autoplayer::PressResultButton() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (now < _nextTap || engine::InputDevice::PendingEvents() > 0) return;
    const game::GameSceneController* flow = game::GameSceneController::Instance();
    if (flow && flow->IsChangingScene()) return;
    // The tutorial's way on while the battle tutorial runs, else on to the hub; after a loss,
    // another try.
    const game::SaveSystem* save = game::SaveSystem::Instance();
    const bool tutorial = save && save->IsBattleTutorial();
    const char* order[2] = {LoseRestartButton, LoseHubButton};
    if (_lastWasWin) {
        order[0] = tutorial ? WinTutorialButton : WinHubButton;
        order[1] = tutorial ? WinHubButton : WinTutorialButton;
    }
    for (const char* name : order) {
        engine::GameObject* button = engine::GameObject::Find(name);
        const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        // An overlay canvas lays out in screen pixels.
        const auto corners = rect->GetWorldCorners();
        engine::InputDevice::Tap(TapFinger, {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
        _nextTap = now + RetapSeconds;
        return;
    }
    if (now - _resultSince < NoScreenSeconds) return;
    // A scene without result screens: what their buttons would send.
    engine::Log::Warning("Autoplayer: no result screen in this scene; continuing without one");
    _nextTap = std::numeric_limits<double>::max();
    if (_lastWasWin) game::FinishUI::OnNextButton.Invoke();
    else game::FinishUI::OnRestartButton.Invoke();
}

void Autoplayer::PlayFromHub() {
    const game::GameSceneController* flow = game::GameSceneController::Instance();
    if (!flow || flow->IsChangingScene()) return;
    _hubPlayed = true;
    // What the hub's Play button does.
    game::HubHomeWindow::OnPlayButtonClicked.Invoke();
    if (game::SaveSystem* save = game::SaveSystem::Instance()) {
        save->Data().Missions.LoseCounter = 0;
        save->Data().Tutorial.IsHubTutorialCompleted = true;
        save->Save();
    }
}

std::vector<std::string> Autoplayer::TotalsLines() const {
    const game::BotTestSessionStats& s = _totals;
    std::vector<std::string> lines;
    lines.push_back(fmt::format("battles: {}, wins: {}, losses: {}, win rate: {}", s.totalBattles, s.wins, s.losses,
                                Percent(s.WinRate())));
    if (s.totalBattles > 0)
        lines.push_back(fmt::format("battle time: average {:.1f} s, min {:.1f} s, max {:.1f} s", s.AverageBattleTime(),
                                    s.minBattleTime, s.maxBattleTime));
    else
        lines.emplace_back("battle time: -");
    lines.push_back(fmt::format("end health: average {}", Percent(s.AverageRemainingHealth())));
    lines.push_back(fmt::format("end fuel: average {}", Percent(s.AverageRemainingFuel())));
    lines.push_back(fmt::format("enemies left on losses: average {}", Percent(s.AverageRemainingEnemiesOnLose())));
    std::string shots;
    for (const auto& [weapon, count] : s.totalShotsByWeapon)
        shots += fmt::format("{}{} {} ({:.1f} per battle)", shots.empty() ? "" : ", ", engine::EnumName(weapon), count,
                             s.totalBattles > 0 ? static_cast<float>(count) / static_cast<float>(s.totalBattles) : 0.0f);
    lines.push_back("shots per weapon: " + (shots.empty() ? std::string("-") : shots));
    return lines;
}

}  // namespace heli_app
