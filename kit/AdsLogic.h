/*
 * Declares the rules as static functions over an AdsState that the caller owns and passes in.
 * InitializeState makes that state and starts the provider; the other calls then read or change
 * it. OnUpdate has to run regularly, because the cooldown checks use the time stored in the state
 * and not a clock of their own. Results come back through a Callback, either at once or when the
 * provider finishes.
 */
#pragma once
// The ad rules: interstitial cooldowns (first session, regular, after a reward), app-open ads
// on resume, what stands in for a missing ad, what no-ads reasons suppress, and the banner
// wish. Times are real seconds since start.
#include <functional>
#include <string>
#include <string_view>

#include "kit/AdType.h"
#include "kit/AdsSettings.h"
#include "kit/AdsState.h"
#include "kit/IAdsProvider.h"
#include "kit/ISave.h"

namespace quorvel {

// Holds no data apart from the key names, so everything it remembers lives in AdsState or the
// save.
class AdsLogic {
public:
    // Names in the player's save: changing this one would make existing players count as
    // first-session players again.
    static constexpr const char* FIRST_OPEN = "FIRST_OPEN";
    // Shared with Ads, which writes it directly before initialization.
    static constexpr const char* AGE_RESTRICTION = "AGE_RESTRICTION";

    using Callback = std::function<void(bool)>;

    // Call once per start: it also marks the first session as used in the save.
    static AdsState InitializeState(const AdsSettings& settings, IAdsProvider& provider, ISave& save, float time,
                                    bool reachable);
    static void PreloadAds(const AdsSettings& settings, AdsState& state, IAdsProvider& provider);
    // Changes nothing in the state, so it can be asked as often as needed.
    static bool IsAdReady(const AdsState& state, const AdsSettings& settings, IAdsProvider& provider, AdType type);
    static void ShowInterstitial(AdsSettings& settings, AdsState& state, IAdsProvider& provider, Callback callback,
                                 std::string placement);
    // The callback gets true when an ad was shown and also when a no-ads reason suppressed it.
    static void ShowInterstitialWithoutCooldown(AdsSettings& settings, AdsState& state, IAdsProvider& provider,
                                                Callback callback, std::string placement);
    static void ShowRewarded(AdsSettings& settings, AdsState& state, IAdsProvider& provider, Callback callback,
                             std::string placement);
    // Used directly or by way of ShowRewarded when the fallback mode is on.
    static void ShowRewardedWithFallback(AdsSettings& settings, AdsState& state, IAdsProvider& provider,
                                         Callback callback, std::string placement);
    static void ShowBanner(const AdsSettings& settings, AdsState& state, IAdsProvider& provider, std::string placement);
    static void HideBanner(AdsState& state, IAdsProvider& provider);
    static void ShowAppOpen(const AdsSettings& settings, AdsState& state, IAdsProvider& provider);
    // Called for both pausing and resuming; only a resume can open an ad.
    static void OnPause(const AdsSettings& settings, AdsState& state, IAdsProvider& provider, bool paused, float time);
    static void OnUpdate(AdsState& state, IAdsProvider& provider, float time, bool reachable);
    static void OnAdCompleted(const AdsSettings& settings, AdsState& state, IAdsProvider& provider, AdType type);
    // A rewarded ad that left the screen ends the app-open block it started, earned or not.
    static void OnAdClosed(AdsState& state, AdType type);
    static void ResetInterstitialCooldown(AdsState& state);
    static float GetInterstitialCooldownRemainder(const AdsState& state);
    static void UpdateCurrentInterCooldowns(AdsState& state, float firstInterFirstSession, float other);
    static void SkipNextAppOpen(AdsState& state);
    static void SetRewardsFallbackMode(AdsState& state, bool on);
    static void SetAgeRestriction(IAdsProvider& provider, ISave& save, bool restricted);
    static void AddNoAdsReasons(AdsState& state, int reasons, IAdsProvider& provider);
    static void RemoveNoAdsReasons(AdsState& state, int reasons, const AdsSettings& settings, IAdsProvider& provider);
    static bool HasNoAdsReasons(const AdsState& state, int reasons);
    static bool HasAnyNoAdsReasons(const AdsState& state);
    // Tells whether a banner is wanted, not whether one is on screen.
    static bool IsBannerShown(const AdsState& state);
    static std::string VerifyPlacementNotEmpty(std::string placement, const AdsSettings& settings);
    static void Log(const AdsSettings& settings, std::string_view message);

private:
    static void RewardedCompletion(AdsSettings& settings, AdsState& state, const Callback& callback, bool result);
};

}  // namespace quorvel
