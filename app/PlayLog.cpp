/*
 * Turns the game's static events into lines on stdout. The constructor adds one handler per event,
 * each registered with this object as its target, and the destructor removes them by that same
 * target. Most handlers format their arguments and print at once, keeping nothing. Two also write
 * members: a mission start sets a flag and a projectile launch raises a counter, and PrintEnd
 * reads both after the last frame.
 */
#include "app/PlayLog.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Enum.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/MissionController.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/weapons/projectiles/Projectile.h"
#include "game/interface/result/FinishUI.h"
#include "game/interface/tutorial/TutorialController.h"
#include "game/monetization/IAP.h"
#include "game/monetization/AdsSystem.h"

namespace heli_app {
namespace {

// Works on a copy, so the enumeration names passed in stay untouched.
std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Two decimals, without printing -0.00.
float Centi(float v) { return std::nearbyint(v * 100.0f) / 100.0f + 0.0f; }

// fmt, not printf: the decimal point must not follow the locale.
void Line(const std::string& text) {
    // The text is already formatted and goes out through fputs, so a percent sign in a scene name
    // or stage code is printed as it is.
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
}

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when one is added. Until it gets a case, such a value prints as "?".
const char* RewardedEnding(game::RewardedResultTypes result) {
    switch (result) {
        case game::RewardedResultTypes::Earned: return "earned";
        case game::RewardedResultTypes::Closed: return "closed";
        case game::RewardedResultTypes::SkipAdToken: return "skip-ad token";
    }
    return "?";
}

}  // namespace

// Even the handlers that capture nothing are registered with this as their target, because
// RemoveTarget(this) in the destructor finds them by it. A new subscription here needs its
// matching removal there.
PlayLog::PlayLog() {
    // One line per completed scene load, the start-up scene included.
    engine::SceneManager::sceneLoaded.Add(engine::Delegate<engine::Scene&>::Closure(this, [](engine::Scene& scene) {
        Line(fmt::format("scene {} loaded at {:.2f} s", scene.name(), engine::Time::timeAsDouble()));
    }));
    // And one per helicopter put into a scene, right after that scene's line.
    game::Helicopter::OnLoadHelicopter.Add(engine::Delegate<game::Helicopter&>::Closure(this, [](game::Helicopter& h) {
        const engine::Vector3 p = h.transform()->position();
        const auto& setting = h.Setting();
        // A helicopter without a setting is still logged, with "?" as its type.
        const std::string type = setting ? std::string(engine::EnumName(setting->Type)) : std::string("?");
        // Centi rounds before fmt does: -0.004 becomes -0.4, then -0, and adding +0.0 makes it
        // plain zero, so the line reads 0.00.
        Line(fmt::format("helicopter {} loaded at {:.2f}, {:.2f}, {:.2f}", type, Centi(p.x), Centi(p.y), Centi(p.z)));
    }));
    // And one when a mission starts.
    game::MissionController::OnInitializeMission.Add(
        engine::Delegate<const game::MissionData&, const game::MissionController::Conditions&>::Closure(
            this, [this](const game::MissionData& mission, const game::MissionController::Conditions&) {
                // Set before the check below, so a mission without a record prints no start line
                // but still gets its shots line at the end of the run.
                _missionStarted = true;
                if (mission.Mission) Line(fmt::format("mission {} cycle {} started", mission.Mission->ID, mission.Cycle));
            }));
    // And one when it ends, with its reward.
    game::MissionEndController::OnMissionWin.Add(engine::Delegate<const game::BattleStats&, const game::RewardResult&>::Closure(
        this, [](const game::BattleStats& stats, const game::RewardResult& reward) {
            // Only the Currency part of the reward is printed; other reward types do not appear in
            // this line.
            Line(fmt::format("mission {} cycle {}: Win in {:.2f} s, reward {}", stats.MissionId, stats.CycleNumber,
                             stats.BattleDuration, reward.Get(game::RewardTypes::Currency)));
        }));
    game::MissionEndController::OnMissionLose.Add(
        engine::Delegate<const game::BattleStats&, game::LoseReasonTypes, const game::RewardResult&>::Closure(
            this, [](const game::BattleStats& stats, game::LoseReasonTypes reason, const game::RewardResult& reward) {
                // The reason's enumeration name is joined to "Lose_", so renaming an enumerator
                // changes the printed output.
                Line(fmt::format("mission {} cycle {}: Lose_{} in {:.2f} s, reward {}", stats.MissionId, stats.CycleNumber,
                                 engine::EnumName(reason), stats.BattleDuration, reward.Get(game::RewardTypes::Currency)));
            }));
    // And one when a result screen fades in: its lines in order and its total.
    game::FinishUI::OnShown.Add(engine::Delegate<const game::FinishUI&>::Closure(this, [](const game::FinishUI& screen) {
        std::string lines;
        // The type is written out in full because plain Line is the printing helper in this file.
        // The separator depends on the text gathered so far: amounts 50 and 20 for types A and B
        // give "A=50, B=20", with no comma in front.
        for (const game::FinishUI::Line& line : screen.Lines())
            lines += fmt::format("{}{}={}", lines.empty() ? "" : ", ", engine::EnumName(line.Type), line.Amount);
        // A screen without lines prints "none" in their place, and its total is still shown.
        Line(fmt::format("screen {} shown: {}, total {}", screen.ScreenName(), lines.empty() ? "none" : lines,
                         screen.ShownTotal()));
    }));
    // One line when a mission closes enemy registration and one per enemy death.
    game::EnemyRegistry::OnAllEnemiesRegistered.Add(engine::Delegate<>::Closure(
        this, [] { Line(fmt::format("enemies registered: {}", game::EnemyRegistry::StartingEnemyCount())); }));
    game::Enemy::OnEnemyDied.Add(engine::Delegate<game::IEnemy&>::Closure(this, [](game::IEnemy& dead) {
        // The event hands over the interface, while the config is read from Enemy. The pointer
        // form of dynamic_cast gives null for another implementation instead of throwing, and such
        // an enemy is logged as "?".
        const auto* enemy = dynamic_cast<const game::Enemy*>(&dead);
        const std::string_view type = enemy && enemy->Config() ? engine::EnumName(enemy->Config()->Type) : std::string_view("?");
        Line(fmt::format("enemy {} died at {:.2f} s", type, engine::Time::timeAsDouble()));
    }));
    // One line per tutorial stage done, in every scene the tutorial runs in.
    game::TutorialController::OnCompleteTutorialStage.Add(
        engine::Delegate<game::SceneNames, const game::TutorialStageConfig&, int>::Closure(
            this, [](game::SceneNames scene, const game::TutorialStageConfig& stage, int index) {
                // The index is printed as the event delivers it, with nothing added.
                Line(fmt::format("tutorial {} stage {} {} completed at {:.2f} s", engine::EnumName(scene), index,
                                 stage.TutorialStageCode, engine::Time::timeAsDouble()));
            }));
    // One line per purchase that ends, and per product restored.
    game::IAP::OnPurchaseFinished.Add(
        engine::Delegate<game::ShopProductNames, game::PurchaseRoute, game::PurchaseOutcome>::Closure(
            this, [](game::ShopProductNames product, game::PurchaseRoute route, game::PurchaseOutcome outcome) {
                // Route and outcome are lower-cased, while the product keeps its enumeration
                // spelling.
                Line(fmt::format("purchase {} via {}: {}", engine::EnumName(product), Lower(engine::EnumName(route)),
                                 Lower(engine::EnumName(outcome))));
            }));
    game::IAP::OnProductRestored.Add(engine::Delegate<game::ShopProductNames>::Closure(
        this, [](game::ShopProductNames product) { Line(fmt::format("restored {}", engine::EnumName(product))); }));
    // One line per answered interstitial request and per rewarded request that ended.
    game::AdsSystem::OnInterstitialAnswered.Add(engine::Delegate<game::InterstitialPlacementTypes, bool>::Closure(
        this, [](game::InterstitialPlacementTypes placement, bool shown) {
            // A request that showed no ad is logged too, so the lines count answers and not ads
            // seen.
            Line(fmt::format("ad interstitial {}: {}", engine::EnumName(placement), shown ? "shown" : "not shown"));
        }));
    game::AdsSystem::OnRewardedEnded.Add(engine::Delegate<game::RewardedPlacementTypes, game::RewardedResultTypes>::Closure(
        this, [](game::RewardedPlacementTypes placement, game::RewardedResultTypes result) {
            Line(fmt::format("ad rewarded {}: {}", engine::EnumName(placement), RewardedEnding(result)));
        }));
    // Launches per weapon type, printed at the end of a run in which a mission started.
    game::Projectile::OnProjectileLaunched.Add(engine::Delegate<game::WeaponTypes>::Closure(this, [this](game::WeaponTypes type) {
        // Converting to size_t lets one comparison guard both ends: a negative value becomes huge
        // and fails it, just as 3 does with three counters. Launches of such types are not
        // counted.
        const auto i = static_cast<size_t>(type);
        if (i < _shots.size()) ++_shots[i];
    }));
}

// The events are static and outlive this object, so each one subscribed to in the constructor is
// released here. A handler left behind could run after destruction, and the mission and projectile
// handlers would then write to dead members. The order of the removals does not matter.
PlayLog::~PlayLog() {
    engine::SceneManager::sceneLoaded.RemoveTarget(this);
    game::Helicopter::OnLoadHelicopter.RemoveTarget(this);
    game::MissionController::OnInitializeMission.RemoveTarget(this);
    game::MissionEndController::OnMissionWin.RemoveTarget(this);
    game::MissionEndController::OnMissionLose.RemoveTarget(this);
    game::FinishUI::OnShown.RemoveTarget(this);
    game::EnemyRegistry::OnAllEnemiesRegistered.RemoveTarget(this);
    game::Enemy::OnEnemyDied.RemoveTarget(this);
    game::Projectile::OnProjectileLaunched.RemoveTarget(this);
    game::TutorialController::OnCompleteTutorialStage.RemoveTarget(this);
    game::IAP::OnPurchaseFinished.RemoveTarget(this);
    game::IAP::OnProductRestored.RemoveTarget(this);
    game::AdsSystem::OnInterstitialAnswered.RemoveTarget(this);
    game::AdsSystem::OnRewardedEnded.RemoveTarget(this);
}

// Call it after the last frame, since it prints the clock and counters as they stand and resets
// nothing. The shots line ties its three labels to slots 0, 1 and 2, so the labels have to follow
// the numbering of WeaponTypes, and a further weapon type needs a larger array as well as a new
// label.
void PlayLog::PrintEnd(int frames) const {
    Line(fmt::format("ran {} frames, {:.2f} s of game time", frames, engine::Time::timeAsDouble()));
    if (_missionStarted)
        Line(fmt::format("shots: MachineGun {}, Rocket {}, AutoAimRocket {}", _shots[0], _shots[1], _shots[2]));
}

}  // namespace heli_app
