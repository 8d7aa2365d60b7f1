/*
 * Declares a purely static front: public calls go down to the rules and the provider, while
 * private handlers take the provider's events and pass them up to the listener tables. The
 * expected order is Initialize, then listener registration, then show and query calls, with Reset
 * at the end. Settings and State are read again on each call, so a changed setting counts from the
 * next rule that looks at it.
 */
#pragma once
// The game's way to advertising. Holds the ad settings, the policy state, the one provider and
// the listener tables; the rules live in AdsLogic. Until Initialize has run (or when the kit's
// settings are missing) every query answers false, every show calls back false at once and
// everything else does nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Event.h"
#include "engine/math/Geometry.h"
#include "kit/AdRevenueData.h"
#include "kit/AdType.h"
#include "kit/AdsLogic.h"
#include "kit/AdsSettings.h"
#include "kit/AdsState.h"
#include "kit/IAdsProvider.h"

namespace quorvel {

// The inline static members exist once for the whole program. Callbacks made in AdsLogic hold
// references to Settings and State, so these must stay at a fixed address; replace their contents,
// not the objects.
class Ads {
public:
    using PlacementListener = engine::Delegate<const std::string&>;
    using ErrorListener = engine::Delegate<const std::string&, const std::string&>;
    using RevenueListener = engine::Delegate<AdRevenueData>;

    // Carries the provider's shown flag and, unlike the tables below, has no format key.
    static inline engine::Event<bool> OnBannerState;
    static inline AdsSettings Settings;
    static inline AdsState State;
    // Keys are single formats, not masks; AddTo splits a mask before it stores anything.
    static inline std::map<AdType, engine::Event<const std::string&>> StartedCallbacks;
    static inline std::map<AdType, engine::Event<const std::string&>> CompletedCallbacks;
    // The first string is the placement, the second the error message.
    static inline std::map<AdType, engine::Event<const std::string&, const std::string&>> ErrorCallbacks;
    static inline std::map<AdType, engine::Event<AdRevenueData>> RevenueCallbacks;

    static void Initialize(const AdsSettings& settings);
    // Both parts are needed: SetProvider(nullptr) leaves the flag true but takes the provider
    // away.
    static bool IsInitialized() { return _initialized && _provider; }
    // Back to the state before Initialize (the provider, the listeners and the engine hooks go).
    static void Reset();

    // A reference to the stored pointer, so it changes with SetProvider and Reset; copy it to keep
    // a provider alive past them.
    static const std::shared_ptr<IAdsProvider>& Provider() { return _provider; }
    static void SetProvider(std::shared_ptr<IAdsProvider> provider);

    // The game's operations.
    static bool IsAdReady(AdType type);
    // The callback may be null. An empty placement becomes Settings.AdsDefaultPlacement.
    static void ShowInterstitial(std::function<void(bool)> callback, std::string placement = {});
    static void ShowRewarded(std::function<void(bool)> callback, std::string placement = {});
    static void HideBanner();
    // Works once: the next resume uses it up.
    static void SkipNextAppOpen();

    // Skips the waiting time only; active no-ads reasons still suppress the ad.
    static void ShowInterstitialWithoutCooldown(std::function<void(bool)> callback, std::string placement = {});
    static void ShowRewardedWithFallback(std::function<void(bool)> callback, std::string placement = {});
    // An empty placement becomes Settings.BannerDefaultPlacement here, not the general default.
    static void ShowBanner(std::string placement = {});
    static bool IsBannerShown();
    static void ShowAppOpen();
    static engine::Rect GetBannerRect(float scaleFactor, float marginTop, float marginSides, float marginBottom);
    static void ResetInterstitialCooldown();
    // In seconds, as of the last update, and 0 once the wait is over.
    static float GetInterstitialCooldownRemainder();
    // Changes the cooldown now running; the next successful interstitial puts
    // Settings.InterCooldown back.
    static void UpdateCurrentInterCooldowns(float firstInterFirstSession, float other);
    static void SetAgeRestriction(bool restricted);
    static void SetRewardsFallbackMode(bool on);
    static void SetAppOpenEnabled(bool on) { Settings.AppOpenAdsActive = on; }
    static void SetFakeAdIfNotInterstitial(bool on) { Settings.FakeAdIfNotInterstitial = on; }
    // Has an effect only while Settings.DropInterTimerAfterRewarded is on.
    static void SetInterCooldownAfterReward(int seconds) { Settings.InterCooldownAfterReward = seconds; }

    // No-ads reasons: any enumeration of the caller's, by its bits.
    template <class E>
        requires std::is_enum_v<E>
    static void AddNoAdsReasons(E reasons) { AddNoAdsReasonBits(static_cast<int>(reasons)); }
    template <class E>
        requires std::is_enum_v<E>
    static void RemoveNoAdsReasons(E reasons) { RemoveNoAdsReasonBits(static_cast<int>(reasons)); }
    // One shared bit is enough: with 1 held, asking for 3 answers true.
    template <class E>
        requires std::is_enum_v<E>
    static bool HasNoAdsReasons(E reasons) { return AdsLogic::HasNoAdsReasons(State, static_cast<int>(reasons)); }
    static bool HasAnyNoAdsReason() { return AdsLogic::HasAnyNoAdsReasons(State); }
    static void AddNoAdsReasonBits(int reasons);
    static void RemoveNoAdsReasonBits(int reasons);

    static void AddStartedCallback(AdType mask, PlacementListener listener);
    static void AddCompletedCallback(AdType mask, PlacementListener listener);
    static void AddErrorCallback(AdType mask, ErrorListener listener);
    static void AddRevenueCallback(AdType mask, RevenueListener listener);
    // The mask may be narrower than the one used for adding; the listener then stays on the other
    // formats.
    static void RemoveStartedCallback(AdType mask, const PlacementListener& listener);
    static void RemoveCompletedCallback(AdType mask, const PlacementListener& listener);
    static void RemoveErrorCallback(AdType mask, const ErrorListener& listener);
    static void RemoveRevenueCallback(AdType mask, const RevenueListener& listener);

    // Listeners of the kit's engine events.
    static void OnPause(bool paused);
    // The delta is unused, because the rules work with absolute times.
    static void OnUpdate(float deltaTime);
    static void Log(std::string_view message) { AdsLogic::Log(Settings, message); }

private:
    static void InvokeStarted(AdType type, const std::string& placement);
    static void OnAdCompleted(AdType type, const std::string& placement);
    static void InvokeError(AdType type, const std::string& placement, const std::string& message);
    static void InvokeRevenue(AdType type, AdRevenueData record);
    static void InvokeOnBanner(bool shown);
    static void OnAdClosed(AdType type, const std::string& placement);
    static void OnProviderInitialized();
    static void Subscribe(IAdsProvider& provider);
    static void Unsubscribe(IAdsProvider& provider);

    static inline std::shared_ptr<IAdsProvider> _provider;
    // Stays false while Initialize is still running.
    static inline bool _initialized = false;
};

}  // namespace quorvel
