/*
 * Holds the rules for when ads load and show, while the provider does the loading and showing and
 * an AdsState passed in by the caller keeps the memory between calls. InitializeState builds that
 * state, PreloadAds starts the loads, OnUpdate and OnPause bring in the current time, and the Show
 * methods weigh it against cooldowns, no-ads reasons and readiness. Callbacks handed to the
 * provider capture settings or state by reference, so these must stay at the same address until
 * the last callback has run.
 */
#include "kit/AdsLogic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace quorvel {
namespace {
const char* Bool(bool b) { return b ? "True" : "False"; }
std::string Name(AdType t) { return std::string(engine::EnumName(t)); }
}  // namespace

void AdsLogic::Log(const AdsSettings& settings, std::string_view message) {
    if (settings.Log) engine::Log::Info(std::string("[Ads] ") + std::string(message));
}

AdsState AdsLogic::InitializeState(const AdsSettings& settings, IAdsProvider& provider, ISave& save, float time,
                                   bool reachable) {
    // A missing key marks the first session. The key is written below, so the next start with the
    // same save takes the ordinary cooldown.
    const bool first = !save.HasKey(FIRST_OPEN);
    AdsState state;
    // The timer starts at launch, so even the first interstitial waits out a cooldown: with the
    // default settings 90 seconds in a first session, 60 in later ones.
    state.LastInterstitialTime = time;
    state.LastPausedTime = time;
    state.Time = time;
    state.InternetReachable = reachable;
    state.FirstInterFirstSession = first;
    state.ShowBanner = settings.ShowBannerOnStart;
    state.InterstitialCooldown =
        static_cast<float>(first ? settings.FirstInterFirstSessionCooldown : settings.InterCooldown);
    if (first) save.SetInt(FIRST_OPEN, 1);
    provider.Initialize(settings);
    // A save without the key counts as unrestricted.
    provider.SetAgeRestriction(save.HasKey(AGE_RESTRICTION) && save.GetInt(AGE_RESTRICTION, 0) == 1);
    return state;
}

namespace {
// One link of the preload chain; a format that never loads ends it.
void PreloadFrom(const AdsSettings& settings, AdsState& state, IAdsProvider& provider, size_t index) {
    const auto& list = settings.AppLovin.AutoLoad;
    if (index >= list.size()) return;
    const AdType type = list[index];
    // The next format is requested from this one's callback, so formats load one after another in
    // list order. The index and type are copied because the callback can outlive this call.
    provider.LoadAd(type, [&settings, &state, &provider, index, type] {
        AdsLogic::Log(settings, Name(type) + " loaded!");
        // ShowBanner is read when the load ends, so a HideBanner made in the meantime is
        // respected.
        if (type == AdType::Banner && state.ShowBanner) provider.ShowBanner("");
        PreloadFrom(settings, state, provider, index + 1);
    });
    AdsLogic::Log(settings, Name(type) + " loading...");
}
}  // namespace

void AdsLogic::PreloadAds(const AdsSettings& settings, AdsState& state, IAdsProvider& provider) {
    PreloadFrom(settings, state, provider, 0);
}

// Only the interstitial is bound to the timer; the other formats depend on the provider alone.
bool AdsLogic::IsAdReady(const AdsState& state, const AdsSettings& settings, IAdsProvider& provider, AdType type) {
    switch (type) {
        case AdType::Interstitial:
            // With a cooldown of 60 and the last interstitial at 100, a time of 159 is refused and
            // 160 passes.
            if (state.Time - state.LastInterstitialTime < state.InterstitialCooldown) return false;
            // Offline, the local ad can stand in, so the provider is not asked.
            if (!state.InternetReachable && settings.FakeAdIfNotInterstitial) return true;
            return provider.IsAdReady(AdType::Interstitial);
        case AdType::Rewarded:
            // Mirrors ShowRewardedWithFallback, where an interstitial may replace the rewarded ad.
            if (state.AllRewardsFallback)
                return provider.IsAdReady(AdType::Rewarded) || provider.IsAdReady(AdType::Interstitial);
            return provider.IsAdReady(AdType::Rewarded);
        default: return provider.IsAdReady(type);
    }
}

void AdsLogic::ShowInterstitial(AdsSettings& settings, AdsState& state, IAdsProvider& provider, Callback callback,
                                std::string placement) {
    Log(settings, "Show inter | " + state.ToString());
    // The same boundary as in IsAdReady: a cooldown that has just run out is enough. A refusal
    // answers false and leaves the timer alone.
    if (state.InterstitialCooldown <= state.Time - state.LastInterstitialTime) {
        ShowInterstitialWithoutCooldown(settings, state, provider, std::move(callback), std::move(placement));
    } else if (callback) {
        callback(false);
    }
}

void AdsLogic::ShowInterstitialWithoutCooldown(AdsSettings& settings, AdsState& state, IAdsProvider& provider,
                                               Callback callback, std::string placement) {
    Log(settings, "Show inter w/o cooldown | " + state.ToString());
    // Every outcome below ends in this one function, so the timer and the caller's callback are
    // handled alike whether an ad ran or not.
    auto completion = [&settings, &state, callback = std::move(callback)](bool success) {
        Log(settings, fmt::format("Interstitial completed with {} | {}", Bool(success), state.ToString()));
        // Only a success restarts the timer; after a failure the next attempt need not wait again.
        // The first success also ends the first-session cooldown, for example 90 giving way to 60.
        if (success) {
            state.LastInterstitialTime = state.Time;
            state.FirstInterFirstSession = false;
            state.InterstitialCooldown = static_cast<float>(settings.InterCooldown);
        }
        if (callback) callback(success);
    };
    // The caller hears success although nothing is shown, so whatever waits for the ad goes on.
    if (state.NoAdsActive()) {
        completion(true);
        return;
    }
    placement = VerifyPlacementNotEmpty(std::move(placement), settings);
    if (provider.IsAdReady(AdType::Interstitial)) {
        provider.ShowInterstitial(std::move(completion), placement);
    } else if (!state.InternetReachable && settings.FakeAdIfNotInterstitial) {
        // The local ad is for offline play only; online without a ready ad the request fails.
        provider.ShowLocalAd(std::move(completion), placement);
    } else {
        completion(false);
    }
}

// The shared end of both rewarded paths. With DropInterTimerAfterRewarded on, the interstitial
// timer starts over from now with its own cooldown, so an interstitial does not follow straight
// after a rewarded ad.
void AdsLogic::RewardedCompletion(AdsSettings& settings, AdsState& state, const Callback& callback, bool result) {
    Log(settings, fmt::format("Reward completed with {} | {}", Bool(result), state.ToString()));
    if (settings.DropInterTimerAfterRewarded) {
        state.LastInterstitialTime = state.Time;
        state.FirstInterFirstSession = false;
        state.InterstitialCooldown = static_cast<float>(settings.InterCooldownAfterReward);
    }
    if (callback) callback(result);
}

void AdsLogic::ShowRewarded(AdsSettings& settings, AdsState& state, IAdsProvider& provider, Callback callback,
                            std::string placement) {
    Log(settings, "Show reward | " + state.ToString());
    if (state.AllRewardsFallback) {
        ShowRewardedWithFallback(settings, state, provider, std::move(callback), std::move(placement));
        return;
    }
    placement = VerifyPlacementNotEmpty(std::move(placement), settings);
    if (provider.IsAdReady(AdType::Rewarded)) {
        // Set before the show, because returning from the ad may reach OnPause as a resume, which
        // could otherwise put an app-open ad right behind it.
        state.PausedByAppOpenOrReward = true;
        provider.ShowRewarded(
            [&settings, &state, callback = std::move(callback)](bool result) {
                RewardedCompletion(settings, state, callback, result);
            },
            placement);
    } else if (callback) {
        callback(false);
    }
}

void AdsLogic::ShowRewardedWithFallback(AdsSettings& settings, AdsState& state, IAdsProvider& provider,
                                        Callback callback, std::string placement) {
    Log(settings, "Show reward with fallback | " + state.ToString());
    placement = VerifyPlacementNotEmpty(std::move(placement), settings);
    auto completion = [&settings, &state, callback = std::move(callback)](bool result) {
        RewardedCompletion(settings, state, callback, result);
    };
    if (provider.IsAdReady(AdType::Rewarded)) {
        state.PausedByAppOpenOrReward = true;
        provider.ShowRewarded(std::move(completion), placement);
    } else if (provider.IsAdReady(AdType::Interstitial)) {
        // The substitute interstitial also ends in RewardedCompletion, so its result reaches the
        // caller as the reward's result.
        provider.ShowInterstitial(std::move(completion), placement);
    } else {
        completion(false);
    }
}

void AdsLogic::ShowBanner(const AdsSettings& settings, AdsState& state, IAdsProvider& provider, std::string placement) {
    if (state.NoAdsActive()) return;
    if (placement.empty()) placement = settings.BannerDefaultPlacement;
    // Recorded before the readiness check, because the load callback below reads it.
    state.ShowBanner = true;
    if (provider.IsAdReady(AdType::Banner)) {
        provider.ShowBanner(placement);
    } else {
        provider.LoadAd(AdType::Banner, [&state, &provider, placement] {
            // The banner may have been hidden while it was loading, so the wish is checked again.
            if (state.ShowBanner) provider.ShowBanner(placement);
        });
    }
}

void AdsLogic::HideBanner(AdsState& state, IAdsProvider& provider) {
    state.ShowBanner = false;
    provider.HideBanner();
}

void AdsLogic::ShowAppOpen(const AdsSettings& settings, AdsState& state, IAdsProvider& provider) {
    // On iOS an app-open ad is withheld while a banner is wanted; the flag records the wish, not
    // whether a banner is on screen.
    const bool iosBanner = engine::Device::GetPlatform() == engine::Platform::IOS && state.ShowBanner;
    if (!settings.AppOpenAdsActive || state.NoAdsActive() || iosBanner) {
        Log(settings, "AppOpen not shown. Condition is false");
        return;
    }
    if (provider.IsAdReady(AdType::AppOpen)) {
        state.PausedByAppOpenOrReward = true;
        provider.ShowAppOpen([&settings, &state] { Log(settings, "App open completed | " + state.ToString()); },
                             settings.AppOpenPlacement);
        Log(settings, "AppOpen shown.");
    } else {
        Log(settings, "AppOpen not shown. Is not ready");
    }
}

// Called for both edges: the pause stores the time, and the resume measures from it how long the
// player was away.
void AdsLogic::OnPause(const AdsSettings& settings, AdsState& state, IAdsProvider& provider, bool paused, float time) {
    state.Time = time;
    Log(settings, fmt::format("On pause:{} {} | elapsed:{} | appopen cd:{} | {}", Bool(paused),
                              state.PausedByAppOpenOrReward ? "by app open" : "", state.Time - state.LastPausedTime,
                              settings.AppOpenAdsCooldown, state.ToString()));
    if (paused) {
        state.LastPausedTime = state.Time;
        return;
    }
    // The skip is used up by the next resume, even one too short to have shown an ad.
    if (state.SkipNextAppOpen) {
        state.SkipNextAppOpen = false;
        return;
    }
    // With a cooldown of 180 and a pause at 100, a resume at 280 shows nothing and one at 281 may
    // show an ad.
    if (!state.PausedByAppOpenOrReward &&
        state.Time - state.LastPausedTime > static_cast<float>(settings.AppOpenAdsCooldown)) {
        ShowAppOpen(settings, state, provider);
    }
}

void AdsLogic::OnUpdate(AdsState& state, IAdsProvider& provider, float time, bool reachable) {
    // Time and reachability are stored first, so a callback run from within the provider's Update
    // sees current values.
    state.Time = time;
    state.InternetReachable = reachable;
    provider.Update();
}

void AdsLogic::OnAdCompleted(const AdsSettings& settings, AdsState& state, IAdsProvider&, AdType type) {
    Log(settings, fmt::format("Ad {} shown {} with {}", Name(type), Name(type), state.Time - state.LastPausedTime));
    state.PausedByAppOpenOrReward = false;
}

void AdsLogic::OnAdClosed(AdsState& state, AdType type) {
    // Only the rewarded format clears the mark on closing; other formats leave it as it is.
    if (type == AdType::Rewarded) state.PausedByAppOpenOrReward = false;
}

void AdsLogic::ResetInterstitialCooldown(AdsState& state) { state.LastInterstitialTime = state.Time; }

float AdsLogic::GetInterstitialCooldownRemainder(const AdsState& state) {
    // With a cooldown of 60 and the last interstitial at 70, 30 seconds remain at 100; at 140 the
    // difference is -10 and the answer 0.
    return std::max(0.0f, state.InterstitialCooldown - (state.Time - state.LastInterstitialTime));
}

void AdsLogic::UpdateCurrentInterCooldowns(AdsState& state, float firstInterFirstSession, float other) {
    // Only the length changes and the elapsed time still counts, so a shorter value can make an
    // interstitial due at once.
    state.InterstitialCooldown = state.FirstInterFirstSession ? firstInterFirstSession : other;
}

void AdsLogic::SkipNextAppOpen(AdsState& state) { state.SkipNextAppOpen = true; }
void AdsLogic::SetRewardsFallbackMode(AdsState& state, bool on) { state.AllRewardsFallback = on; }

void AdsLogic::SetAgeRestriction(IAdsProvider& provider, ISave& save, bool restricted) {
    // Saved as well as applied, so that InitializeState restores the choice at the next start.
    save.SetInt(AGE_RESTRICTION, restricted ? 1 : 0);
    provider.SetAgeRestriction(restricted);
}

void AdsLogic::AddNoAdsReasons(AdsState& state, int reasons, IAdsProvider& provider) {
    // Reasons are bits, so several can hold together and be lifted one by one.
    state.NoAdsReasons |= reasons;
    provider.HideBanner();
}

void AdsLogic::RemoveNoAdsReasons(AdsState& state, int reasons, const AdsSettings& settings, IAdsProvider& provider) {
    state.NoAdsReasons &= ~reasons;
    // The banner returns only when the last reason is gone: removing 1 from 3 leaves 2, and it
    // stays hidden.
    if (state.NoAdsReasons == 0 && settings.ShowBannerOnStart) provider.ShowBanner("");
}

bool AdsLogic::HasNoAdsReasons(const AdsState& state, int reasons) { return (state.NoAdsReasons & reasons) != 0; }
bool AdsLogic::HasAnyNoAdsReasons(const AdsState& state) { return state.NoAdsReasons != 0; }
bool AdsLogic::IsBannerShown(const AdsState& state) { return state.ShowBanner; }

std::string AdsLogic::VerifyPlacementNotEmpty(std::string placement, const AdsSettings& settings) {
    return placement.empty() ? settings.AdsDefaultPlacement : placement;
}

}  // namespace quorvel
