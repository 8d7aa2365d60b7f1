/*
 * Passes the game's ad calls on to AdsLogic together with the shared static Settings, State and
 * provider, and carries the provider's events back to the listeners. Initialize clears the old
 * setup, attaches a provider, builds State and only then marks the class ready and hooks the
 * engine's pause and update events. From then on OnUpdate keeps the clock and reachability in
 * State current, and the rules read them from there. Provider events enter through the handlers
 * added in Subscribe, which update State where needed and raise the table entry of the ad's
 * format.
 */
#include "kit/Ads.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "kit/AppLovinAds.h"
#include "kit/EngineEvents.h"
#include "kit/Network.h"
#include "kit/Save.h"

namespace quorvel {
namespace {

// The one clock behind Initialize, OnPause and OnUpdate, so times stored by one can be subtracted
// from times read by another.
float Now() { return engine::Time::realtimeSinceStartup(); }

// Splits the mask into single formats: 12 (Rewarded 4 and Banner 8) files the listener under two
// keys. Bits outside the four formats are ignored, and operator[] creates a format's event on
// first use.
template <class Table, class Listener>
void AddTo(Table& table, AdType mask, const Listener& listener) {
    for (AdType type : AdTypes::Each)
        if (AdTypes::Contains(mask, type)) table[type].Add(listener);
}

template <class Table, class Listener>
void RemoveFrom(Table& table, AdType mask, const Listener& listener) {
    for (AdType type : AdTypes::Each) {
        if (!AdTypes::Contains(mask, type)) continue;
        // A lookup with find, because operator[] would leave an empty event behind for a format
        // that never had a listener.
        auto it = table.find(type);
        if (it != table.end()) it->second.Remove(listener);
    }
}

template <class Table, class... A>
void Raise(const Table& table, AdType type, A&&... args) {
    // A format without an entry has no listeners, so the event ends here without an error.
    auto it = table.find(type);
    if (it != table.end()) it->second.Invoke(std::forward<A>(args)...);
}

}  // namespace

void Ads::Initialize(const AdsSettings& settings) {
    // Must come before the copy below, since Reset also empties Settings; for the same reason the
    // argument must not be Ads::Settings itself. It takes off the hooks of an earlier Initialize
    // too, so a second call does not register them twice.
    Reset();
    Settings = settings;
    // Listeners registered before Initialize are dropped here, so the game has to add its own
    // afterwards.
    OnBannerState.Clear();
    StartedCallbacks.clear();
    CompletedCallbacks.clear();
    ErrorCallbacks.clear();
    RevenueCallbacks.clear();
    SetProvider(std::make_shared<AppLovinAds>());
    // Hooked before InitializeState, which calls the provider's Initialize; an event raised during
    // that call would otherwise be missed and nothing would preload.
    _provider->OnInitialized.Add(&Ads::OnProviderInitialized);
    State = AdsLogic::InitializeState(Settings, *_provider, Save::Implementation(), Now(), engine::Device::IsOnline());
    // Set only once State is built. Until then a call into Ads from a provider event takes the
    // uninitialized path.
    _initialized = true;
    engine::Device::SetSleepTimeout(Settings.NeverSleep ? engine::SleepTimeout::NeverSleep : Settings.SleepTimeout);
    EngineEvents::OnPause.Add(&Ads::OnPause);
    EngineEvents::OnUpdate.Add(&Ads::OnUpdate);
}

void Ads::Reset() {
    EngineEvents::OnPause.Remove(&Ads::OnPause);
    EngineEvents::OnUpdate.Remove(&Ads::OnUpdate);
    // Detach while the pointer is still held. Provider() shares ownership, so the provider may
    // live on after the reset below, and its events must not reach the cleared state.
    if (_provider) {
        Unsubscribe(*_provider);
        _provider->OnInitialized.Remove(&Ads::OnProviderInitialized);
    }
    _provider.reset();
    _initialized = false;
    State = AdsState{};
    Settings = AdsSettings{};
    StartedCallbacks.clear();
    CompletedCallbacks.clear();
    ErrorCallbacks.clear();
    RevenueCallbacks.clear();
}

// Starts the preload chain. Its load callbacks keep references to the static Settings and State,
// which Reset overwrites in place and never destroys.
void Ads::OnProviderInitialized() {
    if (_provider) AdsLogic::PreloadAds(Settings, State, *_provider);
}

void Ads::Subscribe(IAdsProvider& p) {
    p.OnAdStarted.Add(&Ads::InvokeStarted);
    p.OnAdCompleted.Add(&Ads::OnAdCompleted);
    p.OnAdError.Add(&Ads::InvokeError);
    p.OnAdRevenue.Add(&Ads::InvokeRevenue);
    p.OnBannerState.Add(&Ads::InvokeOnBanner);
    p.OnAdClosed.Add(&Ads::OnAdClosed);
}

// Has to mirror Subscribe line for line; a handler left out here would keep receiving events from
// a replaced provider.
void Ads::Unsubscribe(IAdsProvider& p) {
    p.OnAdStarted.Remove(&Ads::InvokeStarted);
    p.OnAdCompleted.Remove(&Ads::OnAdCompleted);
    p.OnAdError.Remove(&Ads::InvokeError);
    p.OnAdRevenue.Remove(&Ads::InvokeRevenue);
    p.OnBannerState.Remove(&Ads::InvokeOnBanner);
    p.OnAdClosed.Remove(&Ads::OnAdClosed);
}

// Moves the six ad event handlers from the old provider to the new one. Null is accepted: it
// detaches the old provider and makes IsInitialized false.
void Ads::SetProvider(std::shared_ptr<IAdsProvider> provider) {
    if (_provider) Unsubscribe(*_provider);
    _provider = std::move(provider);
    if (_provider) Subscribe(*_provider);
}

bool Ads::IsAdReady(AdType type) {
    // The check comes first because && stops there, before a null _provider could be dereferenced.
    return IsInitialized() && AdsLogic::IsAdReady(State, Settings, *_provider, type);
}

void Ads::ShowInterstitial(std::function<void(bool)> callback, std::string placement) {
    if (!IsInitialized()) {
        if (callback) callback(false);
        return;
    }
    AdsLogic::ShowInterstitial(Settings, State, *_provider, std::move(callback), std::move(placement));
}

void Ads::ShowInterstitialWithoutCooldown(std::function<void(bool)> callback, std::string placement) {
    if (!IsInitialized()) {
        if (callback) callback(false);
        return;
    }
    AdsLogic::ShowInterstitialWithoutCooldown(Settings, State, *_provider, std::move(callback), std::move(placement));
}

void Ads::ShowRewarded(std::function<void(bool)> callback, std::string placement) {
    if (!IsInitialized()) {
        if (callback) callback(false);
        return;
    }
    AdsLogic::ShowRewarded(Settings, State, *_provider, std::move(callback), std::move(placement));
}

void Ads::ShowRewardedWithFallback(std::function<void(bool)> callback, std::string placement) {
    if (!IsInitialized()) {
        if (callback) callback(false);
        return;
    }
    AdsLogic::ShowRewardedWithFallback(Settings, State, *_provider, std::move(callback), std::move(placement));
}

void Ads::HideBanner() {
    if (IsInitialized()) AdsLogic::HideBanner(State, *_provider);
}

void Ads::SkipNextAppOpen() {
    if (IsInitialized()) AdsLogic::SkipNextAppOpen(State);
}

void Ads::ShowBanner(std::string placement) {
    if (IsInitialized()) AdsLogic::ShowBanner(Settings, State, *_provider, std::move(placement));
}

// Answers with the recorded wish, which can be true while the banner is still loading.
bool Ads::IsBannerShown() { return IsInitialized() && AdsLogic::IsBannerShown(State); }

void Ads::ShowAppOpen() {
    if (IsInitialized()) AdsLogic::ShowAppOpen(Settings, State, *_provider);
}

engine::Rect Ads::GetBannerRect(float scaleFactor, float marginTop, float marginSides, float marginBottom) {
    if (!IsInitialized()) return {};
    return _provider->GetBannerRect(scaleFactor, marginTop, marginSides, marginBottom);
}

// This and the next two work on State alone and dereference no provider, so they carry no check;
// what they write before Initialize is replaced when State is rebuilt.
void Ads::ResetInterstitialCooldown() { AdsLogic::ResetInterstitialCooldown(State); }
float Ads::GetInterstitialCooldownRemainder() { return AdsLogic::GetInterstitialCooldownRemainder(State); }
void Ads::UpdateCurrentInterCooldowns(float firstInterFirstSession, float other) {
    AdsLogic::UpdateCurrentInterCooldowns(State, firstInterFirstSession, other);
}

void Ads::SetAgeRestriction(bool restricted) {
    if (!IsInitialized()) {
        // Saving is enough at this point: InitializeState reads the same key and hands the value
        // to the provider.
        Save::SetInt(AdsLogic::AGE_RESTRICTION, restricted ? 1 : 0);
        return;
    }
    AdsLogic::SetAgeRestriction(*_provider, Save::Implementation(), restricted);
}

void Ads::SetRewardsFallbackMode(bool on) { AdsLogic::SetRewardsFallbackMode(State, on); }

void Ads::AddNoAdsReasonBits(int reasons) {
    if (!IsInitialized()) {
        State.NoAdsReasons |= reasons;
        return;
    }
    AdsLogic::AddNoAdsReasons(State, reasons, *_provider);
}

void Ads::RemoveNoAdsReasonBits(int reasons) {
    if (!IsInitialized()) {
        // Clears just the given bits: with 5 held, removing 4 leaves 1.
        State.NoAdsReasons &= ~reasons;
        return;
    }
    AdsLogic::RemoveNoAdsReasons(State, reasons, Settings, *_provider);
}

void Ads::AddStartedCallback(AdType mask, PlacementListener listener) { AddTo(StartedCallbacks, mask, listener); }
void Ads::AddCompletedCallback(AdType mask, PlacementListener listener) { AddTo(CompletedCallbacks, mask, listener); }
void Ads::AddErrorCallback(AdType mask, ErrorListener listener) { AddTo(ErrorCallbacks, mask, listener); }
void Ads::AddRevenueCallback(AdType mask, RevenueListener listener) { AddTo(RevenueCallbacks, mask, listener); }
void Ads::RemoveStartedCallback(AdType mask, const PlacementListener& listener) {
    RemoveFrom(StartedCallbacks, mask, listener);
}
void Ads::RemoveCompletedCallback(AdType mask, const PlacementListener& listener) {
    RemoveFrom(CompletedCallbacks, mask, listener);
}
void Ads::RemoveErrorCallback(AdType mask, const ErrorListener& listener) { RemoveFrom(ErrorCallbacks, mask, listener); }
void Ads::RemoveRevenueCallback(AdType mask, const RevenueListener& listener) {
    RemoveFrom(RevenueCallbacks, mask, listener);
}

void Ads::OnPause(bool paused) {
    // Reads the clock afresh, as State.Time still holds the value of the last update.
    if (IsInitialized()) AdsLogic::OnPause(Settings, State, *_provider, paused, Now());
}

void Ads::OnUpdate(float) {
    if (IsInitialized()) AdsLogic::OnUpdate(State, *_provider, Now(), Network::HasConnection());
}

void Ads::InvokeStarted(AdType type, const std::string& placement) { Raise(StartedCallbacks, type, placement); }

void Ads::OnAdCompleted(AdType type, const std::string& placement) {
    // State changes before the listeners run, so a listener already finds the app-open block
    // lifted.
    if (_provider) AdsLogic::OnAdCompleted(Settings, State, *_provider, type);
    Raise(CompletedCallbacks, type, placement);
}

void Ads::InvokeError(AdType type, const std::string& placement, const std::string& message) {
    Raise(ErrorCallbacks, type, placement, message);
}

void Ads::InvokeRevenue(AdType type, AdRevenueData record) {
    // The text is built even when logging is off; Log decides afterwards whether to print it.
    Log(fmt::format("Revenue {} from {} ad", record.ToString(), engine::EnumName(type)));
    Raise(RevenueCallbacks, type, record);
}

void Ads::InvokeOnBanner(bool shown) { OnBannerState.Invoke(shown); }

// Closing has no listener table, so only the state takes note of it.
void Ads::OnAdClosed(AdType type, const std::string&) { AdsLogic::OnAdClosed(State, type); }

}  // namespace quorvel
