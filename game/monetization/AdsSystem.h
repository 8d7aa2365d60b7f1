#pragma once
// The game's one gate between its screens and the ad kit. Screens ask it for an interstitial at
// a placement or for a rewarded ad with the action the reward pays; it decides whether the
// request may go out, hands it to the kit, hears the answer, counts shown ads in the save's
// analytics record and announces what happened. It also shows an interstitial after 30 s
// without input, asks the ad-break notice to show itself once no interstitial has run for three
// minutes, and shows the "ad not ready" notice when a rewarded ad cannot be had. Interstitials
// stop for good once ads are removed; rewarded ads stay.
//
// A rewarded request keeps its own action and pays it at most once, when its reward comes (a
// second report of the same reward pays nothing). An action bound to an engine object whose
// object has gone by then is not run; a plain function always is. Instead of an ad, a skip-ad
// token pays the reward when the player holds one, and the save is written right after.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/AdsSettings.h"
#include "game/foundation/BannerPlacementTypes.h"
#include "game/foundation/InterstitialPlacementTypes.h"
#include "game/foundation/RewardedPlacementTypes.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/foundation/payments/IRewardedAdsSeam.h"
#include "game/foundation/save/AdsData.h"
#include "game/monetization/InterstitialCooldownPerPlaytimeSO.h"

namespace game {

// How a rewarded request that went out ended.
ENGINE_ENUM(RewardedResultTypes, int, Earned = 0, Closed = 1, SkipAdToken = 2);

class AdsSystem final : public SingletonBehaviourDontDestroy<AdsSystem>, public IInterstitialAdsSeam, public IRewardedAdsSeam {
public:
    static constexpr float AfkInterstitialDelay = 30.0f;  // seconds without input
    static constexpr float AfkCheckInterval = 0.5f;       // real seconds between idle checks
    static constexpr int AdPauseCooldown = 180;           // seconds without an interstitial
    static constexpr float AfkWatchStartDelay = 1.0f;     // seconds of game time after start-up
    static constexpr float AdPauseFirstCheck = 20.0f;     // seconds of game time after start-up
    static constexpr float AdPauseCheckInterval = 5.0f;   // seconds of game time
    static constexpr float RewardedDelay = 0.2f;          // seconds of game time before the ad
    static constexpr float NotReadyNoticeTime = 2.0f;     // seconds of game time on screen

    // An interstitial request passed the gate (before its delay).
    static inline engine::Event<InterstitialPlacementTypes> OnShowInterstitial;
    // A rewarded request passed the gate.
    static inline engine::Event<RewardedPlacementTypes> OnShowRewarded;
    // Never raised: the game shows no banner.
    static inline engine::Event<BannerPlacementTypes> OnShowBanner;
    static inline engine::Event<> OnHideBanner;
    // The frame after the kit answered an interstitial request, shown or not.
    static inline engine::Event<> OnInterstitialClosed;
    // An ad break is due: the notice offers it to the player.
    static inline engine::Event<> OnNeedToShowAdPause;
    // A reward was paid (by an ad or a token).
    static inline engine::Event<RewardedPlacementTypes> OnRewardFinished;
    // With OnInterstitialClosed: the placement and whether the kit showed an ad.
    static inline engine::Event<InterstitialPlacementTypes, bool> OnInterstitialAnswered;
    // A rewarded request that went out has ended: earned, closed without the reward, or paid by
    // a token.
    static inline engine::Event<RewardedPlacementTypes, RewardedResultTypes> OnRewardedEnded;

    // The interstitial gate: ads on, both tutorials done, no request out, the kit has one ready.
    bool IsReadyToShowInterstitial();
    // Asks for an interstitial at `type` after `delay` seconds of game time; false, with
    // nothing else happening, when the gate refuses.
    bool TryToShowInterstitial(InterstitialPlacementTypes type, float delay) override;
    // The rewarded gate: no tutorial running and the kit has one ready (ads removed or not).
    bool IsReadyToShowRewarded() override;
    // Pays `actionOnRewarded` when the reward is earned; refused, the "ad not ready" notice
    // shows for a moment and the action is dropped.
    void TryToShowRewarded(RewardedPlacementTypes type, engine::Action actionOnRewarded) override;

    void HideBanner();
    bool IsReadyToShowBanner() const { return false; }
    void TryToShowBanner(BannerPlacementTypes) {}
    bool IOSCheck() const { return true; }
    void ResetAFKTimer();
    void ClearAdsTimer();

    // The ad switch of the loaded save; nullptr before the save system exists.
    AdsData* Data();
    int RewardedSoftCurrency() const { return _settings ? _settings->RewardedSoftCurrency : 0; }
    // An interstitial request is out and not yet answered.
    bool IsInterstitialShowed() const { return _isInterstitialShowed; }
    // The "ad not ready" notice on screen, or nullptr.
    engine::GameObject* CurrentNotReadyUI() const { return _currentNotReadyUI.TryGet(); }

    void Fields(engine::FieldVisitor& v) override {
        v("_settings", _settings);
        v("_interstitialSO", _interstitialSO);
        v("_adsNotReadyUI", _adsNotReadyUI);
    }

protected:
    void AfterInit() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    struct RewardedRequest {
        RewardedPlacementTypes Type = RewardedPlacementTypes::FreeMoney;
        engine::Action Action;
        bool Ended = false;
    };

    void BeginInterstitial(InterstitialPlacementTypes type);
    void ShowInterstitialNow(uint64_t request, InterstitialPlacementTypes type);
    void OnInterstitialAnswer(uint64_t request, bool shown);
    void CheckIsInterstitialFinished();
    void OnInterstitialFinished();

    bool HasAnyPlayerInputThisFrame() const;
    bool CanTriggerAFKInterstitial();
    void TryToShowAFKInterstitial();
    engine::Routine AfkInterstitialWatch();
    engine::Routine AdPauseChecks();
    void UpdateAFKInterstitial();

    void ShowRewardedNow(const std::shared_ptr<RewardedRequest>& request);
    void OnRewardedAnswer(const std::shared_ptr<RewardedRequest>& request, bool rewarded);
    void OnRewardedWatched(RewardedRequest& request, RewardedResultTypes how);
    void ShowNotReadyNotice();
    engine::Routine DestroyNotReadyUI(engine::Ref<engine::GameObject> notice);

    engine::AssetRef<AdsSettings> _settings;
    engine::AssetRef<InterstitialCooldownPerPlaytimeSO> _interstitialSO;
    engine::PrefabRef _adsNotReadyUI;

    engine::Ref<engine::GameObject> _currentNotReadyUI;
    engine::RoutineHandle _afkInterstitialCoroutine;
    float _lastInputTime = 0.0f;  // unscaled seconds
    bool _isApplicationActive = true;
    RewardedPlacementTypes _lastRewardedType = RewardedPlacementTypes::FreeMoney;
    InterstitialPlacementTypes _lastInterstitialType = InterstitialPlacementTypes::OnExitPause;
    // Game time of the last interstitial request or answer, or of the last reward; "never" counts
    // as long ago.
    float _lastTimeShowingInter = std::numeric_limits<float>::lowest();
    bool _isInterstitialShowed = false;
    bool _isInterFinished = false;
    bool _lastInterstitialShown = false;
    uint64_t _interstitialRequest = 0;  // the number of the request out, to hear its answer once
    bool _isSpecialOfferActive = false;
};

}  // namespace game
