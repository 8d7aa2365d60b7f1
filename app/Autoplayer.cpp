/*
 * Plays the game unattended: it steers the helicopter through a bot input in battle, and taps
 * buttons on result screens and in the hub. Game events record what happened (mission started,
 * won, lost, purchase or ad ended), and Update acts on that state once a frame. Taps share one
 * clock, _nextTap, which holds the next one back until a reaction or retap delay has passed. In
 * the hub, an offer or a press of Play becomes a queue of small steps, run one per frame at most.
 * The run ends by _finished or by a timeout text, and both stop Update.
 */
#include "app/Autoplayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <fmt/format.h>

#include "app/FindInScene.h"
#include "app/GroundDistance.h"
#include "app/HubTutorialPlayer.h"
#include "app/ScreenTouch.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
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
#include "game/combat/helicopter/HelicoptersList.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/foundation/scenes/SceneNames.h"
#include "game/interface/result/FinishUI.h"
#include "game/interface/hub/HubHelicopterHolder.h"
#include "game/interface/hub/HubHelicopterWindow.h"
#include "game/interface/hub/HubWeaponsWindow.h"
#include "game/interface/shop/ShopCurrencyPanel.h"
#include "kit/LocalAd.h"

namespace heli_app {
namespace {

// Without a result screen in the scene, the continue or restart a screen would send.
constexpr double NoScreenSeconds = 5.0;

// Takes a ratio, not a percentage: 0.256 prints as "25.6%".
std::string Percent(float ratio) { return fmt::format("{:.1f}%", ratio * 100.0f); }

}  // namespace

// The object outlives scene loads, so totals and loss counts span the whole run. The options are
// filled in after AddComponent, so Awake must not read them.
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
    ListenWhileEnabled(game::IAP::OnPurchaseFinished, &Autoplayer::OnPurchaseFinished);
    ListenWhileEnabled(game::AdsSystem::OnShowRewarded, &Autoplayer::OnShowRewarded);
    ListenWhileEnabled(game::AdsSystem::OnNeedToShowAdPause, &Autoplayer::OnNeedToShowAdPause);
    ListenWhileEnabled(game::AdsSystem::OnRewardedEnded, &Autoplayer::OnRewardedEnded);
    // The mission time limit counts from here until the first mission starts, so a start that
    // never reaches a mission also times out.
    _lastProgress = engine::Time::unscaledTimeAsDouble();
}

// Drops the references to the mission's conditions along with the player.
void Autoplayer::OnDestroy() { _conditions.clear(); }

void Autoplayer::OnSceneLoaded(engine::Scene& scene) {
    // State tied to one scene is cleared here. The totals, the row of losses and the count of
    // granted paid purchases are kept, since they are judged across scenes.
    _conditions.clear();
    _missionName.clear();
    _resultShown = false;
    // The hub is recognised by its scene name matching the enum's name; PlayInHub runs only while
    // this is set.
    _inHub = scene.name() == engine::EnumName(game::SceneNames::Hub);
    _hubSteps.clear();
    _hubOffer.reset();
    _purchaseSince = -1.0;
    _hubSkipped.clear();
    _hubActions = 0;
    _hubPlaying = false;
    _paidQueued = false;
    _paidTried = false;
    // The hub opens its tabs a frame after start: the first look comes a reaction later.
    _nextTap = engine::Time::realtimeSinceStartupAsDouble() + ReactionSeconds;
    _rewardSince = -1.0;
    _adBreak.Reset();
    _adBreakSince = -1.0;
    _stages.OnSceneLoaded(scene);
    _battleTutorial.OnSceneLoaded(scene);
    InstallBot(scene);
}

// Puts a bot input in place of the player's. A scene without a router, such as one with no battle,
// leaves _bot empty, and Update then skips steering.
void Autoplayer::InstallBot(engine::Scene& scene) {
    _bot.Reset();
    _base = engine::Ref<game::FinishBase>(FindInScene<game::FinishBase>(scene));
    _router = engine::Ref<game::PlayerInputRouter>(FindInScene<game::PlayerInputRouter>(scene));
    game::PlayerInputRouter* router = _router.TryGet();
    if (!router) return;
    // A child of the router: it goes with its scene.
    engine::GameObject* go = engine::GameObject::Create("AutoplayBot", router->transform());
    auto* bot = go->AddComponent<game::BotInputController>();
    // The helicopter may not be in the scene yet; OnInitializeMission looks again when the bot
    // still has none.
    if (!bot->SteeredHelicopter()) bot->SetHelicopter(FindInScene<game::Helicopter>(scene));
    _bot = engine::Ref<game::BotInputController>(bot);
    router->SetInput(bot->Input());
}

// Takes the mission's conditions as the bot's goals and restarts the time limit. A mission without
// its config shows as "?" in the timeout text.
void Autoplayer::OnInitializeMission(const game::MissionData& mission, const game::MissionController::Conditions& conditions) {
    _conditions = conditions;
    _missionName = fmt::format("mission {} cycle {}", mission.Mission ? mission.Mission->ID : std::string("?"), mission.Cycle);
    _lastProgress = engine::Time::unscaledTimeAsDouble();
    game::BotInputController* bot = _bot.TryGet();
    if (bot && !bot->SteeredHelicopter()) bot->SetHelicopter(FindInActiveScene<game::Helicopter>());
}

void Autoplayer::OnMissionWin(const game::BattleStats& stats, const game::RewardResult&) {
    _lastWasWin = true;
    // A win breaks the row of losses, so only defeats with no win between them count toward
    // MaxAttempts.
    _losses = 0;
    OnMissionEnd(stats);
    // The campaign is over once every mission of the order has been won.
    const auto& config = game::MissionsProgressService::Config();
    // Without a config, or below the full count, play goes on; with 20 ordered missions, the win
    // that brings the completed count to 20 ends the run.
    if (config && game::MissionsProgressService::GetCompletedMissionsCount() >= static_cast<int>(config->OrderedMissions.size()))
        _finished = true;
}

void Autoplayer::OnMissionLose(const game::BattleStats& stats, game::LoseReasonTypes, const game::RewardResult&) {
    _lastWasWin = false;
    // Must come before the attempts check below: it may set _finished, and a run that has reached
    // its mission count then ends normally rather than as a timeout.
    OnMissionEnd(stats);
    // Counts losses in a row on one mission id. Losing A, A, B gives 1, 2, 1, because another id
    // starts again at 1.
    _losses = stats.MissionId == _lostMission ? _losses + 1 : 1;
    _lostMission = stats.MissionId;
    // A mission the bot cannot win would otherwise be replayed for ever.
    if (!_finished && _losses >= MaxAttempts)
        _timeout = fmt::format("mission {} cycle {}: lost {} times in a row", stats.MissionId, stats.CycleNumber, _losses);
}

// Shared end of a won or lost mission: adds the battle to the totals, restarts the time limit and
// arms the result screen. The doubled-reward state is reset here so that each screen gets its own
// try.
void Autoplayer::OnMissionEnd(const game::BattleStats& stats) {
    _totals.AddBattle(stats);
    ++_missionEnds;
    _lastProgress = engine::Time::unscaledTimeAsDouble();
    _resultShown = true;
    _resultSince = engine::Time::realtimeSinceStartupAsDouble();
    _nextTap = _resultSince + ReactionSeconds;
    _x2Tapped = false;
    _rewardSince = -1.0;
    // With no mission count set there is no such limit. Wins and losses both count.
    if (_options.missions && _missionEnds >= *_options.missions) _finished = true;
}

// One frame of play. Time limits are checked before anything else, steering goes on even under an
// ad, and taps come last. The order matters: an ad or an ad notice covers the other buttons, so
// either one returns before the result screen or the hub is handled.
void Autoplayer::Update() {
    if (_finished || TimedOut()) return;
    _stages.Update();
    CheckTimeout();
    game::BotInputController* bot = _bot.TryGet();
    // If something else has become the router's input since the bot was installed, the bot is put
    // back on the next frame.
    if (game::PlayerInputRouter* router = _router.TryGet(); router && bot && router->CurrentInput() != bot->Input())
        router->SetInput(bot->Input());
    // An open tutorial stage may take over the steering; the mission's goals are used only when it
    // does not.
    if (bot && !PlayTutorialStage(*bot)) PointBotAtGoals();
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (AdCovers()) {
        // The maximum keeps a later time already set. While an ad is up this moves forward each
        // frame, so the first tap comes at least a reaction after the ad is gone. It also
        // preserves the endless wait PressResultButton sets when it goes on without a screen.
        _nextTap = std::max(_nextTap, now + ReactionSeconds);
        return;
    }
    if (DismissAdBreak(now)) return;
    if (_resultShown) PressResultButton();
    if (_inHub) PlayInHub();
}

// True while a local ad is shown or the application is paused. With no current runtime, only the
// ad counts.
bool Autoplayer::AdCovers() {
    const engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return quorvel::LocalAd::IsShown() || (runtime && runtime->ApplicationPaused());
}

// Returns true for as long as the notice is up, even when no tap is made this frame, so that
// Update does not press buttons beneath it.
bool Autoplayer::DismissAdBreak(double now) {
    const game::AdPause* notice = _adBreak.TryGet();
    if (!notice || !notice->IsActive()) {
        // A negative time means no notice is being timed; the next one then gets its full reaction
        // delay.
        _adBreakSince = -1.0;
        return false;
    }
    if (_adBreakSince < 0.0) _adBreakSince = now;
    // Three things must hold before the tap: the notice has been up for a reaction, the shared
    // clock allows it, and no earlier input is still pending.
    if (now - _adBreakSince < ReactionSeconds || now < _nextTap || engine::InputDevice::PendingEvents() > 0) return true;
    // The clock moves only if the tap was made, so a button that could not be tapped is tried
    // again next frame.
    if (TapControl(engine::GameObject::Find(AdPauseContinueButton))) _nextTap = now + RetapSeconds;
    return true;
}

// The notice of the scene that may have come up (it shows itself when it can).
void Autoplayer::OnNeedToShowAdPause() { _adBreak = engine::Ref<game::AdPause>(FindInActiveScene<game::AdPause>()); }

// The tap on the doubled reward went out as a request: its end is awaited.
void Autoplayer::OnShowRewarded(game::RewardedPlacementTypes) {
    if (_resultShown && _x2Tapped) _rewardSince = engine::Time::realtimeSinceStartupAsDouble();
}

void Autoplayer::OnRewardedEnded(game::RewardedPlacementTypes, game::RewardedResultTypes) {
    // Earned, the screen goes on by itself; otherwise it is the player's turn again.
    if (_rewardSince < 0.0) return;
    // Ends the wait begun in OnShowRewarded, whatever the result was. Placement and result are not
    // looked at, since the screen's own state decides what can be tapped next.
    _rewardSince = -1.0;
    _nextTap = engine::Time::realtimeSinceStartupAsDouble() + ReactionSeconds;
}

// Returns whether the tutorial stage steers the bot this frame. With no open stage the battle
// tutorial is told to idle and the caller falls back to the mission's goals.
bool Autoplayer::PlayTutorialStage(game::BotInputController& bot) {
    const game::TutorialStageConfig* stage = _stages.Open();
    if (!stage) {
        _battleTutorial.Idle();
        return false;
    }
    return _battleTutorial.Play(*stage, _stages.OpenSinceRealtime(), bot);
}

// Two limits: an overdue tutorial stage is reported first, then the time since the last progress.
// Progress means a mission starting or ending, not a scene load, so time spent in the hub counts
// against the mission limit too.
void Autoplayer::CheckTimeout() {
    if (std::string stage = _stages.Overdue(_options.maxStageSeconds); !stage.empty()) {
        _timeout = std::move(stage);
        return;
    }
    // Measured in unscaled time, so slowing or speeding up the game's time scale does not change
    // the limit.
    const double waited = engine::Time::unscaledTimeAsDouble() - _lastProgress;
    if (waited < _options.maxMissionSeconds) return;
    // Before a mission has started in this scene there is no mission name, so the text names the
    // scene instead.
    const std::string where =
        _missionName.empty() ? fmt::format("scene {}", engine::SceneManager::ActiveSceneName()) : _missionName;
    _timeout = fmt::format("{}: timeout after {:g} s", where, _options.maxMissionSeconds);
}

// Picks where the bot flies. The nearest open target of the mission comes first, then the finish
// base, else no destination. Call it only while _bot is alive, as Update does: the controller is
// used without a null check.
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
        // Strictly nearer wins, so of two equally distant targets the first one met stays. A
        // pickup at 40 and then a building at 25 leave the building, and its circling arrival
        // replaces the pickup's hold.
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
            arrival = how;
        }
    };
    bool baseOpen = false, othersOpen = false;
    for (const engine::Ref<game::MissionCondition>& ref : _conditions) {
        const game::MissionCondition* condition = ref.TryGet();
        // Targets of a condition already decided would draw the bot away from the open ones.
        if (!condition || condition->IsCompleted() || condition->IsFailed()) continue;
        if (const auto* buildings = dynamic_cast<const game::DestructibleCondition*>(condition)) {
            // Buildings are circled, whereas pickups are held over. References that no longer
            // resolve are skipped, so the goal moves to the next target.
            for (const auto& target : buildings->Targets())
                if (const game::DestructibleObject* b = target.TryGet()) consider(b->transform()->position(), game::BotInput::Arrival::Circle);
        } else if (const auto* pickups = dynamic_cast<const game::PickupCondition*>(condition)) {
            for (const auto& target : pickups->Targets())
                if (const game::Pickupable* p = target.TryGet()) consider(p->transform()->position(), game::BotInput::Arrival::Hold);
        } else if (dynamic_cast<const game::FinishBaseCondition*>(condition)) {
            baseOpen = true;
        } else {
            // Any other kind of condition has no place to fly to. It only keeps the base waiting
            // while enemies remain.
            othersOpen = true;
        }
    }
    game::BotInput& bot = controller->Bot();
    // A target in reach of the list outranks the base, even when the base is the nearer of the
    // two.
    if (best) {
        bot.SetDestination(best, arrival, HoldRadius);
        return;
    }
    // The base once nothing else is left to do (or nothing is left to chase).
    if (baseOpen && (!othersOpen || game::EnemyRegistry::EnemyCount() == 0)) {
        if (const game::FinishBase* base = _base.TryGet()) {
            // The base's ground point is used when it has one, else the position of the base
            // itself.
            const engine::Transform* point = base->GroundPoint();
            bot.SetDestination(point ? point->position() : base->transform()->position(), game::BotInput::Arrival::Hold,
                               HoldRadius);
            return;
        }
    }
    // No goal has a place now, so an old destination must not linger.
    bot.SetDestination(std::nullopt);
}

// Makes at most one tap per call on the result screen. It waits out the shared clock, pending
// input, a scene change and a running rewarded ad before choosing a button. It is called again
// each frame, so a tap that had no effect is repeated after the retap delay.
void Autoplayer::PressResultButton() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (now < _nextTap || engine::InputDevice::PendingEvents() > 0) return;
    const game::GameSceneController* flow = game::GameSceneController::Instance();
    if (flow && flow->IsChangingScene()) return;
    // The tutorial's way on while the battle tutorial runs, else on to the hub; after a loss,
    // another try.
    // The doubled reward for an ad first, once per screen; the ad is watched to its end.
    if (_rewardSince >= 0.0 && now - _rewardSince < RewardedWaitSeconds) return;
    // Past the wait limit the ad is given up on, and the ordinary buttons are used again.
    _rewardSince = -1.0;
    // Offered only after a loss. The flag is set when the tap succeeds; if the button cannot be
    // tapped, the ordinary buttons below are tried in the same call.
    if (!_lastWasWin && !_x2Tapped && TapControl(engine::GameObject::Find(LoseX2Button))) {
        _x2Tapped = true;
        _nextTap = now + RetapSeconds;
        return;
    }
    const game::SaveSystem* save = game::SaveSystem::Instance();
    const bool tutorial = save && save->IsBattleTutorial();
    const char* order[2] = {LoseRestartButton, LoseHubButton};
    if (_lastWasWin) {
        order[0] = tutorial ? WinTutorialButton : WinHubButton;
        order[1] = tutorial ? WinHubButton : WinTutorialButton;
    }
    // The first name that can be tapped wins. The second is a fallback, so a win still goes on
    // when the screen shows the other button than the save's tutorial state suggests.
    for (const char* name : order) {
        if (!TapControl(engine::GameObject::Find(name))) continue;
        _nextTap = now + RetapSeconds;
        return;
    }
    // The screen may still be on its way, so the missing buttons are accepted as final only after
    // this long from the mission's end.
    if (now - _resultSince < NoScreenSeconds) return;
    // A scene without result screens: what their buttons would send.
    engine::Log::Warning("Autoplayer: no result screen in this scene; continuing without one");
    // Puts the next tap out of reach so the event below is sent once. The next scene load sets the
    // clock anew.
    _nextTap = std::numeric_limits<double>::max();
    if (_lastWasWin) game::FinishUI::OnNextButton.Invoke();
    else game::FinishUI::OnRestartButton.Invoke();
}

namespace {

const char* CategoryButton(game::WeaponTypes type) {
    switch (type) {
        case game::WeaponTypes::MachineGun: return "MachineGunCategoryButton";
        case game::WeaponTypes::Rocket: return "RocketCategoryButton";
        case game::WeaponTypes::AutoAimRocket: return "AutoAimRocketCategoryButton";
    }
    return "";
}

// A soft-currency amount to pay, none for free, other kinds of price or no price.
std::optional<int> SoftAmount(const std::optional<game::Price>& price) {
    if (!price || price->Type != game::PriceType::SoftCurrency || price->Amount <= 0) return std::nullopt;
    return price->Amount;
}

// The name is held by value and looked up when the step runs, not when it is queued: a button may
// appear only after an earlier step has opened its tab.
Autoplayer::HubStepFn TapNamed(std::string name) {
    return [name] { return Autoplayer::HubStep{Autoplayer::HubStep::Kind::Tap, engine::GameObject::Find(name)}; };
}

// The cell is looked up in the Weapons tab: the stand's weapon models carry the same names.
game::HubWeaponUICell* WeaponCell(const std::string& file) {
    const auto* window = FindInActiveScene<game::HubWeaponsWindow>();
    if (!window) return nullptr;
    for (const engine::Ref<game::HubWeaponUICell>& ref : window->Cells())
        if (game::HubWeaponUICell* cell = ref.TryGet(); cell && cell->gameObject()->name() == file) return cell;
    return nullptr;
}

// For steps that find their own target: none found gives Fail, which makes PlayInHub drop the rest
// of the queue.
Autoplayer::HubStep TapOrFail(engine::GameObject* target) {
    return target ? Autoplayer::HubStep{Autoplayer::HubStep::Kind::Tap, target} : Autoplayer::HubStep{Autoplayer::HubStep::Kind::Fail};
}

}  // namespace

// Lists what the soft currency can buy now, cheapest first. Order is the kind of offer: 0 an
// upgrade of the active helicopter, 1 an upgrade of an equipped weapon, 2 a new weapon, 3 a new
// helicopter. QueueOffer picks its taps by the same numbers, so the two must change together. The
// list is empty without a save or the hub's helicopter list.
std::vector<Autoplayer::HubOffer> Autoplayer::HubOffers() const {
    std::vector<HubOffer> offers;
    const game::SaveSystem* save = game::SaveSystem::Instance();
    const auto* holder = FindInActiveScene<game::HubHelicopterHolder>();
    if (!save || !holder || !holder->List()) return offers;
    const game::SaveData& data = save->Data();
    const game::HelicoptersList& list = *holder->List();
    const int balance = data.Resources.SoftCurrency();
    // Null for a helicopter with no record. The pointer leads into the save data, so it must not
    // be kept beyond this call.
    auto record = [&](game::HelicopterTypes type) -> const game::HelicopterSaveData* {
        const auto it = data.Helicopters.Helicopters.find(type);
        return it == data.Helicopters.Helicopters.end() ? nullptr : &it->second;
    };
    auto offer = [&](int order, std::string what, std::optional<int> price, game::HelicopterTypes helicopter,
                     game::WeaponTypes weapon = game::WeaponTypes::MachineGun, std::string file = {}) {
        // A price equal to the balance can still be paid: 500 is offered at a balance of 500, 501
        // is not.
        if (!price || *price > balance) return;
        // Skips are matched by the full text. An upgrade's text holds its level, so skipping one
        // level does not rule out a later one.
        if (std::find(_hubSkipped.begin(), _hubSkipped.end(), what) != _hubSkipped.end()) return;
        offers.push_back(HubOffer{order, std::move(what), *price, helicopter, weapon, std::move(file)});
    };

    const game::HelicopterTypes active = data.Helicopters.ActiveHelicopter;
    const engine::AssetRef<game::HelicopterSetting> config = list.GetConfig(active);
    const game::HelicopterSaveData* own = record(active);
    // Upgrades and weapons are considered for the active helicopter alone, and only once the save
    // has it as open.
    if (config && own && own->IsOpen) {
        const std::string type(engine::EnumName(active));
        if (config->UpgradeConfig) {
            const auto level = own->Upgrades.Upgrades.find(game::HelicopterUpgradeTypes::General);
            // No saved entry counts as level 0, and that level is what the price is asked for.
            const int at = level == own->Upgrades.Upgrades.end() ? 0 : level->second;
            offer(0, UpgradeName("Helicopter " + type, at), SoftAmount(config->UpgradeConfig->GetUpgradePrice(at)),
                  active);
        }
        for (const game::WeaponTypes weaponType :
             {game::WeaponTypes::MachineGun, game::WeaponTypes::Rocket, game::WeaponTypes::AutoAimRocket}) {
            const auto slot = own->Weapons.find(weaponType);
            for (const engine::AssetRef<game::WeaponSettings>& weapon : config->GetAvailableWeapons(weaponType)) {
                if (!weapon) continue;
                // Stays null when the save has no slot for this weapon type or no entry for this
                // model; both are then treated as a weapon still to be bought.
                const game::WeaponModelSaveData* model = nullptr;
                if (slot != own->Weapons.end())
                    if (const auto m = slot->second.Models.find(weapon->Model); m != slot->second.Models.end()) model = &m->second;
                // A non-null model means the slot was found, which makes reading slot->second
                // below valid.
                if (model && model->IsOpen) {
                    // Only the model it flies with is worth a level.
                    if (slot->second.SelectedModelId == weapon->Model)
                        offer(1, UpgradeName("Weapon " + weapon->name(), model->Level),
                              SoftAmount(weapon->GetUpgradePrice(model->Level)), active, weaponType, weapon->name());
                } else {
                    offer(2, fmt::format("Weapon {}", weapon->name()), SoftAmount(weapon->OpenPrice), active, weaponType,
                          weapon->name());
                }
            }
        }
    }
    for (const engine::AssetRef<game::HelicopterSetting>& helicopter : list.Helicopters) {
        // Without an upgrade config there is no purchase price to read, and a helicopter open from
        // the start needs no buying.
        if (!helicopter || !helicopter->UpgradeConfig || helicopter->IsOpenFromStart()) continue;
        // A helicopter with no record at all counts as closed and is offered.
        if (const game::HelicopterSaveData* r = record(helicopter->Type); r && r->IsOpen) continue;
        offer(3, fmt::format("Helicopter {}", engine::EnumName(helicopter->Type)),
              SoftAmount(helicopter->UpgradeConfig->PurchasePrice), helicopter->Type);
    }
    // Cheapest first; the kind's order, then the catalogue's, break ties.
    std::stable_sort(offers.begin(), offers.end(), [](const HubOffer& a, const HubOffer& b) {
        // Price decides before kind: a helicopter for 300 goes ahead of an upgrade for 500, but at
        // 300 each the upgrade goes first.
        return a.Price != b.Price ? a.Price < b.Price : a.Order < b.Order;
    });
    return offers;
}

// Turns an offer into taps: open the tab, bring the item up, press its button. Nothing is tapped
// here; PlayInHub runs the steps later, and each looks at the screen as it is by then. The steps
// therefore hold copies of the target and file name, not references to the offer.
void Autoplayer::QueueOffer(const HubOffer& offer) {
    using Kind = HubStep::Kind;
    if (offer.Order == 0 || offer.Order == 3) {
        _hubSteps.push_back(TapNamed("HelicoptersTab"));
        const game::HelicopterTypes target = offer.Helicopter;
        // The arrows, one step at a time, until the stand shows it (the catalogue's length at most).
        const auto* holder = FindInActiveScene<game::HubHelicopterHolder>();
        // With no list the count is 0: no browsing is queued, and the check after it decides
        // whether to go on.
        const size_t count = holder && holder->List() ? holder->List()->Helicopters.size() : 0;
        auto browse = [target]() -> HubStep {
            const auto* window = FindInActiveScene<game::HubHelicopterWindow>();
            const auto* holder = FindInActiveScene<game::HubHelicopterHolder>();
            if (!window || !holder || !holder->List() || !window->CurrentConfig()) return {Kind::Fail};
            const auto& helicopters = holder->List()->Helicopters;
            auto index = [&](game::HelicopterTypes type) {
                for (size_t i = 0; i < helicopters.size(); ++i)
                    if (helicopters[i] && helicopters[i]->Type == type) return static_cast<int>(i);
                return -1;
            };
            // The arrow is chosen from list positions, so this relies on the window browsing in
            // the list's order.
            const int at = index(window->CurrentConfig()->Type), to = index(target);
            if (at < 0 || to < 0) return {Kind::Fail};
            if (at == to) return {Kind::Nothing};
            return TapOrFail(engine::GameObject::Find(to > at ? "HelicopterRightButton" : "HelicopterLeftButton"));
        };
        // Surplus steps cost no tap. From position 1 to 3 in a list of five, two steps tap the
        // right arrow and the other three do nothing.
        for (size_t i = 0; i < count; ++i) _hubSteps.push_back(browse);
        // Guards the button press: if the stand still shows another helicopter, this fails and the
        // money is not spent on the wrong one.
        _hubSteps.push_back([target]() -> HubStep {
            const auto* window = FindInActiveScene<game::HubHelicopterWindow>();
            const bool there = window && window->CurrentConfig() && window->CurrentConfig()->Type == target;
            return {there ? Kind::Nothing : Kind::Fail};
        });
        _hubSteps.push_back(TapNamed(offer.Order == 0 ? "HelicopterUpgradeButton" : "HelicopterBuyButton"));
        return;
    }
    _hubSteps.push_back(TapNamed("WeaponsTab"));
    _hubSteps.push_back(TapNamed(CategoryButton(offer.Weapon)));
    const std::string file = offer.WeaponFile;
    if (offer.Order == 1) {
        // The model on the stand first: the upgrade button is the previewed model's (the tab
        // previews the equipped one, the only kind this upgrades).
        _hubSteps.push_back([file]() -> HubStep {
            const game::HubWeaponUICell* cell = WeaponCell(file);
            if (cell && cell->IsSelected()) return {Kind::Nothing};
            return TapOrFail(cell && cell->cellButton() ? cell->cellButton()->gameObject() : nullptr);
        });
        _hubSteps.push_back(TapNamed("WeaponUpgradeButton"));
    } else {
        // Each cell has its own buy button, so the weapon is not selected first.
        _hubSteps.push_back([file] {
            const game::HubWeaponUICell* cell = WeaponCell(file);
            return TapOrFail(cell && cell->buyButton() ? cell->buyButton()->gameObject() : nullptr);
        });
    }
}

// Queues one purchase for real money, at most once per scene load, and returns whether it did. The
// grants are counted over the whole run and stop it at the number set in the options. Nothing is
// marked as tried while the store is not initialized, so a later call can still do it.
bool Autoplayer::QueuePaidPurchase() {
    game::IAP* store = game::IAP::Instance();
    if (_paidTried || _paidGranted >= _options.purchases || !store || !store->IsInitialized()) return false;
    _paidTried = true;
    _paidQueued = true;
    _hubSteps.push_back(TapNamed("ShopTab"));
    // The tab fills its packs when it opens: the cheapest paid one is picked then.
    _hubSteps.push_back([]() -> HubStep {
        const game::ShopCurrencyPanel* cheapest = nullptr;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            for (const game::ShopCurrencyPanel* panel : root->GetComponentsInChildren<game::ShopCurrencyPanel>()) {
                const auto& pack = panel->Data();
                if (!pack || !pack->Price.IsIAP() || !panel->buyButton()) continue;
                // Compares the packs' USD prices; on equal prices the first one found stays.
                if (!cheapest || pack->Price.AnalyticsUsdPrice < cheapest->Data()->Price.AnalyticsUsdPrice) cheapest = panel;
            }
        }
        return TapOrFail(cheapest ? cheapest->buyButton()->gameObject() : nullptr);
    });
    return true;
}

void Autoplayer::OnPurchaseFinished(game::ShopProductNames, game::PurchaseRoute, game::PurchaseOutcome outcome) {
    // Negative means no paid purchase is awaited, so an end that belongs to something else is
    // ignored.
    if (_paidSince < 0.0) return;
    // Only a grant counts toward the requested number, but any outcome ends the wait and lets the
    // hub go on.
    if (outcome == game::PurchaseOutcome::Granted) ++_paidGranted;
    _paidSince = -1.0;
    _nextTap = engine::Time::realtimeSinceStartupAsDouble() + ReactionSeconds;
}

// Goes through the Home tab first, since shopping may have left another tab open.
void Autoplayer::QueuePlay() {
    _hubSteps.push_back(TapNamed("HomeTab"));
    _hubSteps.push_back(TapNamed("PlayButton"));
}

// One frame in the hub. It first settles what is under way (the tutorial, a paid purchase, a
// soft-currency purchase), then refills the step queue if it is empty, and finally runs one step.
// Affordable offers come first, then a paid pack, then Play.
void Autoplayer::PlayInHub() {
    const game::GameSceneController* flow = game::GameSceneController::Instance();
    game::SaveSystem* save = game::SaveSystem::Instance();
    if (!save || (flow && flow->IsChangingScene())) return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // While the hub tutorial runs, its stages say what to tap instead of the shopping below.
    if (HubTutorialPlayer::Runs()) {
        if (now < _nextTap || engine::InputDevice::PendingEvents() > 0) return;
        // The clock moves only when the tutorial player reports that it did something.
        if (_hubTutorial.Play(now)) _nextTap = now + ReactionSeconds;
        return;
    }
    const int balance = save->Data().Resources.SoftCurrency();
    // A paid purchase tapped: its end, or giving up on it.
    if (_paidSince >= 0.0) {
        // OnPurchaseFinished normally clears this wait; the limit keeps a store that gives no
        // answer from holding the hub for good.
        if (now - _paidSince < PaidPurchaseWaitSeconds) return;
        engine::Log::Warning("Autoplayer: the paid purchase did not end; going on without it");
        _paidSince = -1.0;
    }
    // A purchase tapped: its balance change, or a skip once it does not come.
    if (_hubOffer && _hubSteps.empty() && _purchaseSince >= 0.0) {
        // Any change of balance counts as the purchase going through. With 1200 before and 700
        // now, it prints a price of 500 and a balance of 700.
        if (balance != _balanceBefore) {
            PrintPurchase(_hubOffer->What, _balanceBefore - balance, balance);
        } else if (now - _purchaseSince < PurchaseWaitSeconds) {
            return;
        } else {
            engine::Log::Warning("Autoplayer: the hub did not take the money for " + _hubOffer->What + "; skipped");
            // The skip keeps HubOffers from returning the same item as its cheapest offer again.
            // It lasts until the next scene load.
            _hubSkipped.push_back(_hubOffer->What);
        }
        _hubOffer.reset();
        _purchaseSince = -1.0;
        _nextTap = now + ReactionSeconds;
    }
    if (now < _nextTap || engine::InputDevice::PendingEvents() > 0) return;
    if (_hubSteps.empty()) {
        // Play taps that did not leave the hub are tried again, a bounded number of times.
        if (_hubActions >= 2 * MaxHubActions) return;
        // Shopping ends after MaxHubActions steps or once Play has been queued. The allowance up
        // to twice that number leaves room to retry Play.
        std::vector<HubOffer> offers = _hubPlaying || _hubActions >= MaxHubActions ? std::vector<HubOffer>{} : HubOffers();
        // QueuePaidPurchase must stay last in this condition: it queues steps and uses up the
        // visit's one try as soon as it is called.
        if (offers.empty() && !_hubPlaying && _hubActions < MaxHubActions && QueuePaidPurchase()) {
            // Nothing else is affordable: a currency pack, paid through the store's route.
        } else if (offers.empty()) {
            _hubPlaying = true;
            QueuePlay();
        } else {
            _hubOffer = offers.front();
            _balanceBefore = balance;
            QueueOffer(*_hubOffer);
        }
    }
    // Copied out before the erase, which destroys the queued function; running it through a
    // reference would use a dead object.
    const HubStepFn step = _hubSteps.front();
    _hubSteps.erase(_hubSteps.begin());
    // Steps that tap nothing count too, so browsing a long list uses up the allowance faster than
    // its taps suggest.
    ++_hubActions;
    HubStep next = step();
    // A button that was found but could not be tapped ends the plan the same way as a missing one.
    if (next.kind == HubStep::Kind::Tap && !TapControl(next.target)) next.kind = HubStep::Kind::Fail;
    if (next.kind == HubStep::Kind::Fail) {
        // A button that is not there or cannot be pressed: that purchase is skipped this visit.
        if (_hubOffer) {
            engine::Log::Warning(fmt::format("Autoplayer: no button to tap for {} (step {}); skipped", _hubOffer->What,
                                             next.target ? next.target->name() : std::string("missing")));
            _hubSkipped.push_back(_hubOffer->What);
        }
        _hubOffer.reset();
        // The remaining steps assume this one worked, so they go as well. A failed paid purchase
        // is not queued again in this visit, because its tried flag stays set.
        _hubSteps.clear();
        _paidQueued = false;
        _nextTap = now + ReactionSeconds;
        return;
    }
    // The last tap of a plan without an offer, such as Play, gets the retap delay, as its effect
    // may take longer to show. Other taps wait for a reaction. Steps that tap nothing set no
    // delay, so the next one can run on the following frame.
    if (next.kind == HubStep::Kind::Tap) _nextTap = now + (_hubSteps.empty() && !_hubOffer ? RetapSeconds : ReactionSeconds);
    // The last step is done, so the wait for the balance to change starts now.
    if (_hubSteps.empty() && _hubOffer) _purchaseSince = now;
    if (_hubSteps.empty() && _paidQueued) {
        _paidQueued = false;
        _paidSince = now;
    }
}

void Autoplayer::PrintPurchase(const std::string& what, int price, int balance) {
    const std::string line = fmt::format("hub: bought {} for {}, balance {}\n", what, price, balance);
    std::fputs(line.c_str(), stdout);
}

// Names the level being bought, not the one owned: level 0 gives "level 1". The saturating add
// keeps a level at the top of int from overflowing.
std::string Autoplayer::UpgradeName(const std::string& item, int level) {
    return fmt::format("{} level {}", item, game::SaturatingAdd(level, 1));
}

// Builds the summary from the totals gathered in OnMissionEnd. It also works before the first
// battle, when the battle time and the shots show "-".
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
    // The separator goes before each entry but the first. The average guards against zero battles:
    // 30 shots in 4 battles print as "30 (7.5 per battle)".
    for (const auto& [weapon, count] : s.totalShotsByWeapon)
        shots += fmt::format("{}{} {} ({:.1f} per battle)", shots.empty() ? "" : ", ", engine::EnumName(weapon), count,
                             s.totalBattles > 0 ? static_cast<float>(count) / static_cast<float>(s.totalBattles) : 0.0f);
    lines.push_back("shots per weapon: " + (shots.empty() ? std::string("-") : shots));
    return lines;
}

}  // namespace heli_app
