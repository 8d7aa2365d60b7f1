/*
 * Runs interstitial, rewarded, app-open and banner ads through a mediation SDK, and a local
 * overlay that needs no SDK. Initialize builds the units and starts the SDK; the SDK's ready event
 * then initialises the units and sets isInitialized, which the load and show calls check first. A
 * show either answers at once with a refusal or hands its callbacks to a unit, which queues them
 * until Update. Listeners get the caller's own placement, while the SDK gets the version-tagged
 * one. The overlay keeps a separate list of waiting requests and the sound and time settings to
 * restore.
 */
#include "kit/AppLovinAds.h"

#include <regex>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "kit/LocalAd.h"
#include "kit/Routines.h"

namespace quorvel {

AppLovinAds::AppLovinAds() : AppLovinAds(services::AdMediationSdk::Current()) {}

AppLovinAds::AppLovinAds(std::shared_ptr<services::IAdMediationSdk> sdk) : _sdk(std::move(sdk)) {}

// The SDK is shared and may outlive this object, so the handler that captures this has to come off
// its event here.
AppLovinAds::~AppLovinAds() {
    if (_sdk) _sdk->SdkInitialized.RemoveTarget(this);
    // Subscribed only while the overlay is up (so a provider that outlives statics at exit
    // never touches the overlay's event).
    if (!_localAdRequests.empty()) {
        LocalAd::OnHide.RemoveTarget(this);
        // Never leave the game silenced and stopped behind.
        engine::AudioListener::SetVolume(_savedVolume);
        engine::AudioListener::SetPause(_savedAudioPause);
        engine::Time::SetTimeScale(_savedTimeScale);
    }
}

// The order matters: settings are read by CreateAdUnits, the units must exist before
// OnSdkInitialized walks them, and the handler is added before InitializeSdk so that an event
// raised during that call is heard.
void AppLovinAds::Initialize(const AdsSettings& s) {
    settings = s;
    if (!_sdk) {
        engine::Log::Error("Quorvel ads: no ad mediation SDK is bound; ads stay off");
        return;
    }
    CreateAdUnits();
    _sdk->SdkInitialized.Add(engine::Delegate<const services::MaxSdkConfiguration&>::Closure(
        this, [this](const services::MaxSdkConfiguration& c) { OnSdkInitialized(c); }));
    _sdk->SetSdkKey(Settings().SdkKey);
    _sdk->InitializeSdk();
}

void AppLovinAds::CreateAdUnits() {
    const auto& s = Settings();
    auto ids = [](AdUnit& unit, const AdsSettings::AppLovinSettings::UnitId& id) {
        unit.AndroidId = id.Android;
        unit.AndroidAgeRestrictionId = id.AndroidAgeRestricted;
        unit.IOSId = id.Ios;
        unit.IOSAgeRestrictionId = id.IosAgeRestricted;
    };
    auto interstitial = std::make_shared<Interstitial>(_sdk);
    ids(*interstitial, s.InterstitialId);
    auto rewarded = std::make_shared<Rewarded>(_sdk);
    ids(*rewarded, s.RewardedId);
    auto banner = std::make_shared<Banner>(_sdk);
    ids(*banner, s.BannerId);
    banner->BackgroundColor = s.BannerBackgroundColor;
    banner->DisableAutoRefresh = s.DisableBannerAutoRefresh;
    banner->IsAdaptive = s.AdaptiveBanner;
    banner->Width = s.BannerWidth;
    banner->AdViewPosition = s.BannerPosition;
    auto appOpen = std::make_shared<AppOpen>(_sdk);
    ids(*appOpen, s.AppOpenId);

    // Each unit raises the same event without naming its format to the listener, so the format is
    // bound here by choosing the matching method.
    interstitial->OnRevenuePaid.Add(
        engine::Delegate<AdRevenueData>::Closure(this, [this](AdRevenueData r) { SendRevenuePaidInterstitial(std::move(r)); }));
    rewarded->OnRevenuePaid.Add(
        engine::Delegate<AdRevenueData>::Closure(this, [this](AdRevenueData r) { SendRevenuePaidRewarded(std::move(r)); }));
    banner->OnRevenuePaid.Add(
        engine::Delegate<AdRevenueData>::Closure(this, [this](AdRevenueData r) { SendRevenuePaidBanner(std::move(r)); }));
    appOpen->OnRevenuePaid.Add(
        engine::Delegate<AdRevenueData>::Closure(this, [this](AdRevenueData r) { SendRevenuePaidAppOpen(std::move(r)); }));

    adUnits.clear();
    adUnits[AdType::Interstitial] = interstitial;
    adUnits[AdType::Rewarded] = rewarded;
    adUnits[AdType::Banner] = banner;
    adUnits[AdType::AppOpen] = appOpen;
    // The type is copied into the closure because the loop's binding is gone by the time a show
    // ends.
    for (auto& [type, unit] : adUnits) {
        unit->onClosed = [this, type = type](const std::string& placement) { OnAdClosed.Invoke(type, placement); };
        unit->ShowTimeout = s.ShowTimeout;
    }
}

// A repeated ready event is ignored, as a second pass would subscribe every unit's handlers again.
// The flag is set after the units are initialised and before OnInitialized, so a listener may call
// LoadAd straight away.
void AppLovinAds::OnSdkInitialized(const services::MaxSdkConfiguration&) {
    if (isInitialized) return;
    // The user is told to consent whatever the start-up consent screen said.
    _sdk->SetHasUserConsent(true);
    _sdk->SetDoNotSell(false);
    for (AdType type : AdTypes::Each) {
        if (AdUnit* unit = Unit(type)) unit->Initialize();
    }
    isInitialized = true;
    OnInitialized.Invoke();
}

AppLovinAds::AdUnit* AppLovinAds::Unit(AdType type) const {
    auto it = adUnits.find(type);
    return it == adUnits.end() ? nullptr : it->second.get();
}

// Reaches only units that exist: before Initialize the map is empty and the call changes nothing.
void AppLovinAds::SetAgeRestriction(bool restricted) {
    for (auto& [type, unit] : adUnits) unit->IsAgeRestriction = restricted;
}

// onComplete runs only once the ad is ready; when the provider is not initialised or the id is
// empty, the call returns without running it.
void AppLovinAds::LoadAd(AdType type, std::function<void()> onComplete) {
    if (!isInitialized) return;
    AdUnit* unit = Unit(type);
    if (!unit) return;
    if (!unit->IsIdValid()) {
        engine::Log::Warning(fmt::format("ID of ad  {} is not valid", engine::EnumName(type)));
        return;
    }
    unit->Load();
    Routines::Run(WaitingCompleteLoad(weak_from_this(), type, std::move(onComplete)));
}

// With frames of 0.4 s the accumulator goes 0.4, 0.8, 1.2. At 1.2 readiness is asked: if not ready
// it falls back to 0 and another second is counted, if ready it stays at 1.2 and the next pass
// reports the load. There is no time limit; the wait ends with a ready ad or with the provider.
engine::Routine AppLovinAds::WaitingCompleteLoad(std::weak_ptr<AppLovinAds> weak, AdType type,
                                                 std::function<void()> onComplete) {
    // Readiness is asked once per second of game time; at time scale 0 the wait stands still.
    float accumulator = 0.0f;
    for (;;) {
        {
            // The strong reference lives only inside this block, so the provider is not kept alive
            // while the routine sleeps between frames.
            auto self = weak.lock();
            if (!self) co_return;
            if (accumulator >= 1.0f) {
                self->OnAdLoaded.Invoke(type);
                if (onComplete) onComplete();
                co_return;
            }
            accumulator += engine::Time::deltaTime();
            if (accumulator >= 1.0f && !self->IsAdReady(type)) accumulator = 0.0f;
        }
        co_await engine::NextFrame{};
    }
}

// True implies that the unit exists, which is why the show methods test this before they touch the
// unit pointer.
bool AppLovinAds::IsAdReady(AdType type) const {
    if (!isInitialized) return false;
    AdUnit* unit = Unit(type);
    return unit && unit->IsReady();
}

std::string AppLovinAds::GetPlacementForAd(const std::string& placement) const {
    if (placement.empty() || !Settings().AddVersionToPlacement) return placement;
    return placement + "_" + engine::Device::AppVersion();
}

std::string AppLovinAds::GetPlacementForCallback(const std::string& placement) const {
    if (placement.empty() || !Settings().AddVersionToPlacement) return placement;
    static const std::regex version(R"(_\d+\.\d+\.\d+\.\d+)");
    return std::regex_replace(placement, version, "");
}

// A refusal calls back false before this method returns; an accepted show calls back later, from
// Update. Before initialisation the refusal raises no event, afterwards it raises
// OnAdRequestFailed.
void AppLovinAds::ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) {
    auto answer = [&callback](bool value) {
        if (callback) callback(value);
    };
    if (!isInitialized) return answer(false);
    AdUnit* unit = Unit(AdType::Interstitial);
    // One show per unit: a second request while one is on screen is refused, not merged.
    if (!IsAdReady(AdType::Interstitial) || unit->HasPendingShow()) {
        OnAdRequestFailed.Invoke(AdType::Interstitial, placement);
        return answer(false);
    }
    OnAdStarted.Invoke(AdType::Interstitial, placement);
    unit->Show(
        [this, callback, placement] {
            if (callback) callback(true);
            OnAdCompleted.Invoke(AdType::Interstitial, placement);
        },
        [callback] {
            if (callback) callback(false);
        },
        placement, GetPlacementForAd(placement));
}

// The callback hears true when a reward is reported and false when the show is refused or fails to
// display. A close alone does not call it; that is told through OnAdClosed.
void AppLovinAds::ShowRewarded(std::function<void(bool)> callback, const std::string& placement) {
    auto answer = [&callback](bool value) {
        if (callback) callback(value);
    };
    if (!isInitialized) return answer(false);
    // The cast holds because CreateAdUnits stores a Rewarded under this key. It is needed to reach
    // the Show overload that takes a bool result.
    auto* unit = static_cast<Rewarded*>(Unit(AdType::Rewarded));
    if (!IsAdReady(AdType::Rewarded) || unit->HasPendingShow()) {
        OnAdRequestFailed.Invoke(AdType::Rewarded, placement);
        return answer(false);
    }
    OnAdStarted.Invoke(AdType::Rewarded, placement);
    unit->Show(
        [this, callback, placement](bool result) {
            if (callback) callback(result);
            if (result) OnAdCompleted.Invoke(AdType::Rewarded, placement);
        },
        placement, GetPlacementForAd(placement));
}

// The callback carries no result: refused, failed and finished shows all just let the caller go
// on.
void AppLovinAds::ShowAppOpen(std::function<void()> callback, const std::string& placement) {
    auto answer = [&callback] {
        if (callback) callback();
    };
    if (!isInitialized) return answer();
    AdUnit* unit = Unit(AdType::AppOpen);
    if (!IsAdReady(AdType::AppOpen) || unit->HasPendingShow()) {
        OnAdRequestFailed.Invoke(AdType::AppOpen, placement);
        return answer();
    }
    OnAdStarted.Invoke(AdType::AppOpen, placement);
    // The flag is shared through a pointer because the unit receives two copies of the closure,
    // and both must see that one has run.
    auto done = std::make_shared<bool>(false);
    auto once = [this, callback, placement, done] {
        if (*done) return;
        *done = true;
        OnAdCompleted.Invoke(AdType::AppOpen, placement);
        if (callback) callback();
    };
    unit->Show(once, once, placement, GetPlacementForAd(placement));
}

// OnBannerState follows from the unit's queue at Update, not during this call.
void AppLovinAds::ShowBanner(const std::string& placement) {
    if (!isInitialized) return;
    if (!IsAdReady(AdType::Banner)) {
        OnAdRequestFailed.Invoke(AdType::Banner, placement);
        return;
    }
    Unit(AdType::Banner)->Show([this] { OnBannerState.Invoke(true); }, nullptr, placement, GetPlacementForAd(placement));
}

// Without units, before Initialize, nothing happens and no state is raised.
void AppLovinAds::HideBanner() {
    if (AdUnit* banner = Unit(AdType::Banner)) banner->TryHide([this] { OnBannerState.Invoke(false); });
}

void AppLovinAds::SendRevenuePaid(AdType type, AdRevenueData record) {
    record.Placement = GetPlacementForCallback(record.Placement);
    OnAdRevenue.Invoke(type, std::move(record));
}

// Queued callbacks run inside this loop, so none of them may call Initialize, which clears the map
// being walked.
void AppLovinAds::Update() {
    for (auto& [type, unit] : adUnits) unit->Update();
}

void AppLovinAds::ShowLocalAd(std::function<void(bool)> callback, const std::string& placement) {
    _localAdRequests.push_back({std::move(callback), placement});
    // One overlay at a time: a request while it is up waits for the same close, and the sound
    // and time saved are those from before the first.
    if (_localAdRequests.size() > 1) return;
    _savedVolume = engine::AudioListener::volume();
    _savedAudioPause = engine::AudioListener::pause();
    _savedTimeScale = engine::Time::timeScale();
    engine::AudioListener::SetVolume(0.0f);
    engine::AudioListener::SetPause(true);
    engine::Time::SetTimeScale(0.0f);
    // Subscribed before Show, so a hide raised while the overlay is opening is not missed.
    LocalAd::OnHide.Add(engine::Action::Closure(this, [this] { EndLocalAd(true); }));
    if (!LocalAd::Show()) EndLocalAd(false);
}

// Sound and time are restored before any callback runs. The requests are moved out first, so a
// callback that calls ShowLocalAd finds an empty list and starts a new overlay instead of joining
// the one that has ended.
void AppLovinAds::EndLocalAd(bool shown) {
    LocalAd::OnHide.RemoveTarget(this);
    engine::AudioListener::SetVolume(_savedVolume);
    engine::AudioListener::SetPause(_savedAudioPause);
    engine::Time::SetTimeScale(_savedTimeScale);
    auto requests = std::move(_localAdRequests);
    _localAdRequests.clear();
    for (auto& r : requests) {
        if (shown) OnLocalAdCompleted.Invoke(r.placement);
        if (r.callback) r.callback(shown);
    }
}

// Banner height and width are multiplied by the density, the margins and the safe-area offset are
// not, and the sums are divided by scaleFactor. With scale 2, density 2, height 50, width 320,
// margins 10 top, 20 sides, 30 bottom and a safe area of 40, the result is Rect(0, 55, 330, 90).
// Any position but BottomCenter gives a default Rect.
engine::Rect AppLovinAds::GetBannerRect(float scaleFactor, float marginTop, float marginSides, float marginBottom) {
    if (scaleFactor == 0.0f) throw std::invalid_argument("Divide by zero (scaleFactor)");
    if (Settings().BannerPosition != services::AdViewPosition::BottomCenter || !_sdk) return {};
    const engine::ScreenInfo screen = engine::Device::Screen();
    const float s = screen.safeArea.y;
    const float h = _sdk->AdaptiveBannerHeight(static_cast<float>(screen.width));
    const float d = _sdk->ScreenDensity();
    return engine::Rect(0.0f, (marginTop + h * d) / scaleFactor,
                        (d * static_cast<float>(Settings().BannerWidth) + marginSides) / scaleFactor,
                        (s + marginBottom + marginTop + h * d) / scaleFactor);
}

}  // namespace quorvel
