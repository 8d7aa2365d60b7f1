#pragma once
// The runner's player for `heli play --autoplay`: it plays the campaign through the game's own
// inputs. In a mission scene it installs the play-test bot's input through the input router
// and points the bot at the open goals that are places (buildings, pickups, the finish base;
// the nearest first), leaving the enemies to the bot's own chase, and plays the open battle
// tutorial stage as it asks (BattleTutorialPlayer); on a result screen it taps
// the button a player would; in the hub it spends the soft currency on the cheapest thing it
// can afford, tap by tap, then taps Home and Play (while the hub tutorial runs it plays the
// tutorial's stages instead, see HubTutorialPlayer). After a loss it first takes the doubled
// reward for an ad when the screen offers it and watches the ad; it taps the ad-break notice
// away and waits out every ad on the screen. It counts the mission ends and notices a mission or
// a tutorial stage that takes too long.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleTutorialPlayer.h"
#include "app/HubTutorialPlayer.h"
#include "app/TutorialStageWatch.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/battle/BattleStats.h"
#include "game/battle/MissionController.h"
#include "game/battle/bot/BotTestSessionStats.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/battle/RewardResult.h"
#include "game/foundation/HelicopterTypes.h"
#include "game/foundation/ShopProductNames.h"
#include "game/foundation/WeaponTypes.h"
#include "game/monetization/IAP.h"
#include "game/interface/windows/AdPause.h"
#include "game/monetization/AdsSystem.h"

namespace engine {
class GameObject;
class Scene;
}

namespace game {
class BotInputController;
class FinishBase;
class PlayerInputRouter;
}  // namespace game

namespace heli_app {

struct AutoplayOptions {
    std::optional<int> missions;       // mission ends to play; none: until the campaign is won
    double maxMissionSeconds = 600.0;  // unscaled game seconds without a mission end
    double maxStageSeconds = 120.0;    // unscaled game seconds a tutorial stage may stay open
    int purchases = 0;                 // paid items it may buy in the hub; none: it never starts one
};

class Autoplayer final : public engine::Behaviour {
public:
    // Ground distance within which the bot stops over an item for the winch, or over the base.
    static constexpr float HoldRadius = 0.75f;
    // Real seconds a player takes to tap a shown button, and waits before tapping again.
    static constexpr float ReactionSeconds = 0.5f;
    static constexpr float RetapSeconds = 1.0f;
    // Losses of one mission in a row after which the run gives up on the campaign.
    static constexpr int MaxAttempts = 10;
    // Result screens: the buttons by name.
    static constexpr const char* WinHubButton = "WinHubButton";
    static constexpr const char* WinTutorialButton = "WinTutorialButton";
    static constexpr const char* LoseHubButton = "LoseHubButton";
    static constexpr const char* LoseRestartButton = "LoseRestartButton";
    // The lose screen's rewarded button that doubles the reward, and the ad-break notice's.
    static constexpr const char* LoseX2Button = "LoseX2Button";
    static constexpr const char* AdPauseContinueButton = "AdPauseContinueButton";
    // Real seconds it waits for a rewarded ad it asked for before it carries on without.
    static constexpr float RewardedWaitSeconds = 30.0f;
    // Hub: taps per visit (purchases, skips and the way to Play) before it just plays, and the
    // real seconds a purchase's balance change may take after its last tap.
    static constexpr int MaxHubActions = 40;
    static constexpr float PurchaseWaitSeconds = 2.0f;
    // Real seconds a paid purchase may take from the tap on its button to its end.
    static constexpr float PaidPurchaseWaitSeconds = 60.0f;

    // Something the hub sells, as the autoplayer sees it.
    struct HubOffer {
        int Order = 0;      // helicopter upgrade, weapon upgrade, weapon model, helicopter
        std::string What;   // "Helicopter <Type> level <n>", "Weapon <file> level <n>", ...
        int Price = 0;      // soft currency
        game::HelicopterTypes Helicopter = game::HelicopterTypes::MH6_Little_Bird;
        game::WeaponTypes Weapon = game::WeaponTypes::MachineGun;
        std::string WeaponFile;  // the weapon's cell in the Weapons tab
    };

    // One step of a hub action: the object to tap, none when there is nothing to tap this
    // step, or a failure (the button is not there or cannot be pressed).
    struct HubStep {
        enum class Kind { Tap, Nothing, Fail } kind = Kind::Nothing;
        engine::GameObject* target = nullptr;
    };
    using HubStepFn = std::function<HubStep()>;

    // "hub: bought <what> for <price>, balance <n>" on stdout.
    static void PrintPurchase(const std::string& what, int price, int balance);
    // "<item> level <n>": the level the next upgrade of an item now at `level` reaches.
    static std::string UpgradeName(const std::string& item, int level);

    // One for the run, kept across scene loads.
    static Autoplayer* Create(const AutoplayOptions& options);

    // The missions asked for have ended, or the campaign's last mission was won.
    bool Finished() const { return _finished; }
    // A mission (or the way to the next one) or a tutorial stage took longer than allowed, or a
    // mission was lost too often.
    bool TimedOut() const { return !_timeout.empty(); }
    // "mission <id> cycle <c>: timeout after <T> s" (or the place it got stuck),
    // "tutorial <scene> stage <index> <code>: timeout after <T> s", or
    // "mission <id> cycle <c>: lost <n> times in a row".
    const std::string& TimeoutLine() const { return _timeout; }
    int MissionEnds() const { return _missionEnds; }
    const game::BotTestSessionStats& Totals() const { return _totals; }
    // The totals as plain lines.
    std::vector<std::string> TotalsLines() const;

    // The bot installed in the current mission scene, if any.
    game::BotInputController* Bot() const { return _bot.TryGet(); }
    // The scene's open tutorial stage.
    const TutorialStageWatch& Stages() const { return _stages; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnSceneLoaded(engine::Scene& scene);
    void OnInitializeMission(const game::MissionData& mission, const game::MissionController::Conditions& conditions);
    void OnMissionWin(const game::BattleStats& stats, const game::RewardResult& reward);
    void OnMissionLose(const game::BattleStats& stats, game::LoseReasonTypes reason, const game::RewardResult& reward);
    void OnMissionEnd(const game::BattleStats& stats);
    void OnNeedToShowAdPause();
    void OnShowRewarded(game::RewardedPlacementTypes placement);
    void OnRewardedEnded(game::RewardedPlacementTypes placement, game::RewardedResultTypes result);

    void InstallBot(engine::Scene& scene);
    void PointBotAtGoals();
    // The open battle tutorial stage played for a frame; false leaves the bot to the goals.
    bool PlayTutorialStage(game::BotInputController& bot);
    void PressResultButton();
    // An ad over the screen (the phone sent to the background by it, or the house ad): a player
    // taps nothing until it has gone.
    static bool AdCovers();
    // Taps the ad-break notice away once it shows; true while it is up.
    bool DismissAdBreak(double now);
    void PlayInHub();
    // The offers affordable now, cheapest first, without those skipped this visit.
    std::vector<HubOffer> HubOffers() const;
    // Queues the taps of an offer, or of Home and Play.
    void QueueOffer(const HubOffer& offer);
    void QueuePlay();
    // The cheapest currency pack's taps, when the budget allows one and the store is ready.
    bool QueuePaidPurchase();
    void OnPurchaseFinished(game::ShopProductNames product, game::PurchaseRoute route, game::PurchaseOutcome outcome);
    void CheckTimeout();

    AutoplayOptions _options;
    engine::Ref<game::BotInputController> _bot;
    engine::Ref<game::PlayerInputRouter> _router;
    engine::Ref<game::FinishBase> _base;
    game::MissionController::Conditions _conditions;
    game::BotTestSessionStats _totals;
    TutorialStageWatch _stages;
    BattleTutorialPlayer _battleTutorial;
    std::string _missionName;  // "mission <id> cycle <c>" while one runs
    std::string _timeout;
    std::string _lostMission;  // the mission of the current run of losses
    int _losses = 0;
    double _lastProgress = 0.0;  // unscaled time of the last mission start or end
    int _missionEnds = 0;
    bool _finished = false;
    // After a mission end, until the next scene: which screen is up and when it ended.
    bool _resultShown = false;
    bool _lastWasWin = false;
    double _resultSince = 0.0;  // real time
    double _nextTap = 0.0;      // real time
    // The lose screen's doubled reward: asked for on this screen, and since when (real time)
    // the ad runs; below 0 while none is awaited.
    bool _x2Tapped = false;
    double _rewardSince = -1.0;
    // The scene's ad-break notice once one was asked for, and when it was first seen up (real
    // time; below 0: not up).
    engine::Ref<game::AdPause> _adBreak;
    double _adBreakSince = -1.0;
    // The hub visit: steps to tap, the offer they buy, the balance before it.
    bool _inHub = false;
    std::vector<HubStepFn> _hubSteps;
    std::optional<HubOffer> _hubOffer;
    int _balanceBefore = 0;
    double _purchaseSince = -1.0;  // real time of the offer's last tap; below 0 while tapping
    std::vector<std::string> _hubSkipped;
    int _hubActions = 0;
    bool _hubPlaying = false;
    HubTutorialPlayer _hubTutorial;  // the visits while the hub tutorial runs
    // Paid purchases: granted so far, the taps of one queued, the one running since (real
    // time, below 0 while none), and whether one was tried this visit.
    int _paidGranted = 0;
    bool _paidQueued = false;
    double _paidSince = -1.0;
    bool _paidTried = false;
};

}  // namespace heli_app
