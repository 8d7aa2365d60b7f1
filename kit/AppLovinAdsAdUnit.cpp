// The ad units of AppLovinAds: one per format, each with its SDK callbacks and its queue.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "kit/Ads.h"
#include "kit/AppLovinAds.h"
#include "kit/Routines.h"

namespace quorvel {

using Unit = AppLovinAds::AdUnit;
using services::MaxAdInfo;
using services::MaxErrorInfo;

// The delay is the same for every attempt; retryAttempt does not lengthen it.
constexpr double RetryDelaySeconds = 5.0;
constexpr int ShowTimedOutCode = -1;  // the SDK's "unspecified"

Unit::AdUnit(std::shared_ptr<services::IAdMediationSdk> sdk, AdType type, services::AdFormat format)
    : _sdk(std::move(sdk)), _type(type), _format(format) {}

Unit::~AdUnit() {
    // The SDK outlives its units: leave none of this unit's handlers behind.
    if (_sdk) RemoveHandlers();
}

// Covers events that only some units subscribe to, so one method serves every format. It is not
// virtual because the destructor needs it, and there a virtual call would no longer reach the
// derived class.
void Unit::RemoveHandlers() {
    auto& e = Events();
    e.Loaded.RemoveTarget(this);
    e.LoadFailed.RemoveTarget(this);
    e.Displayed.RemoveTarget(this);
    e.Clicked.RemoveTarget(this);
    e.Hidden.RemoveTarget(this);
    e.DisplayFailed.RemoveTarget(this);
    e.RevenuePaid.RemoveTarget(this);
    e.RewardReceived.RemoveTarget(this);
    e.Expanded.RemoveTarget(this);
    e.Collapsed.RemoveTarget(this);
}

void Unit::Load() { _sdk->Load(_format, Id()); }
bool Unit::IsReady() const { return _sdk->IsReady(_format, Id()); }
bool Unit::TryHide(std::function<void()>) { return false; }

// Each closure names this as its target, which is what RemoveTarget matches later. The closures
// call virtual handlers, so an override in a derived unit takes effect without subscribing again.
void Unit::SubscribeCommon() {
    auto& e = Events();
    using S = const std::string&;
    e.Loaded.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this](S id, const MaxAdInfo& i) { OnLoadedEvent(id, i); }));
    e.LoadFailed.Add(engine::Delegate<S, const MaxErrorInfo&>::Closure(
        this, [this](S id, const MaxErrorInfo& err) { OnLoadFailedEvent(id, err); }));
    e.Displayed.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this](S id, const MaxAdInfo& i) { OnDisplayedEvent(id, i); }));
    e.Clicked.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this](S id, const MaxAdInfo& i) { OnClickedEvent(id, i); }));
    e.Hidden.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this](S id, const MaxAdInfo& i) { OnHiddenEvent(id, i); }));
    e.DisplayFailed.Add(engine::Delegate<S, const MaxErrorInfo&, const MaxAdInfo&>::Closure(
        this, [this](S id, const MaxErrorInfo& err, const MaxAdInfo& i) { OnFailedToDisplayEvent(id, err, i); }));
    e.RevenuePaid.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(
        this, [this](S id, const MaxAdInfo& i) { OnRevenuePaidEvent(id, i); }));
}

void Unit::InitializeInternal() { SubscribeCommon(); }

void Unit::ReleaseInternal() { RemoveHandlers(); }

void Unit::Show(const std::string& placement) { _sdk->Show(_format, Id(), placement); }

void Unit::Initialize() {
    if (!IsIdValid()) return;
    InitializeInternal();
    _initialized = true;
}

// Does not empty the queue: a revenue record still waiting there is later invoked on a cleared
// event and reaches nobody.
void Unit::Release() {
    if (!IsIdValid()) return;
    OnRevenuePaid.Clear();
    ReleaseInternal();
    _initialized = false;
}

void Unit::Show(std::function<void()> shown, std::function<void()> failed, const std::string& placement,
                const std::string& sdkPlacement) {
    // All state is set before the SDK is asked to show, because a failure event may arrive inside
    // that call and needs the callbacks, the flag and the placement in place.
    onShownCallback = std::move(shown);
    onFailedCallback = std::move(failed);
    _showing = true;
    _placement = placement;
    // The number tells this show from later ones. If show 3 ends and show 4 starts, the watch for
    // 3 sees _shows at 4 and stops without touching the new show.
    const std::uint64_t show = ++_shows;
    Show(sdkPlacement);
    // Still open (a banner is not, nor a show that failed at once): watched until it ends.
    if (_showing && _shows == show && ShowTimeout > 0.0) Routines::Run(EndStuckShow(weak_from_this(), show, ShowTimeout));
}

// With a limit of 60 s and steady frames of 0.02 s the show is ended after about 3000 foreground
// frames. A single 5 s hitch adds no more than maximumDeltaTime.
engine::Routine Unit::EndStuckShow(std::weak_ptr<AdUnit> weak, std::uint64_t show, double seconds) {
    // Real time counted frame by frame in the foreground, each frame's share capped as game
    // time caps it: while the ad covers the app (paused, or no frames at all), the network has it.
    double open = 0.0;
    for (;;) {
        co_await engine::NextFrame{};
        // Locked after the wait and released at the end of each pass, so the watch does not keep
        // the unit alive between frames.
        auto self = weak.lock();
        if (!self || !self->_showing || self->_shows != show) co_return;
        if (!engine::Runtime::Current().ApplicationPaused())
            open += std::min(engine::Time::unscaledDeltaTime(), engine::Time::maximumDeltaTime());
        if (open < seconds) continue;
        Ads::Log(fmt::format("{} show did not end within {} s: counted as failed to display", self->ClassName(), seconds));
        // No SDK event exists for a timeout, so the info is built here from the caller's
        // placement, and the show then takes the same path as a real display failure: reload,
        // failed callback, error, close.
        services::MaxAdInfo info;
        info.Placement = self->_placement;
        self->OnFailedToDisplayEvent(self->Id(), MaxErrorInfo{ShowTimedOutCode, "show timed out", ""}, info);
        co_return;
    }
}

// Dropping both callbacks afterwards ensures that a late failure event for this show cannot also
// run the failed one.
void Unit::OnShown() {
    if (onShownCallback) callbacksQueue.Enqueue(std::move(onShownCallback));
    ReleaseCallbacks();
}

void Unit::EndShow() {
    // Only the show in progress ends; a repeated or stale end event finds none.
    if (!_showing) return;
    _showing = false;
    // The handler and the placement are copied into the closure, since a new show may overwrite
    // _placement before Update runs it.
    if (onClosed) callbacksQueue.Enqueue([closed = onClosed, placement = _placement] { closed(placement); });
}

// Ends the run of failures, so the next one is logged again.
void Unit::OnLoadedEvent(const std::string&, const MaxAdInfo&) { retryAttempt = 0; }

void Unit::OnLoadFailedEvent(const std::string&, const MaxErrorInfo&) {
    // Once per run of failures (offline they come every retry); the unit id stays out of the log.
    if (retryAttempt == 0) Ads::Log(fmt::format("{} ad load failed", ClassName()));
    // For fail, fail, load, fail the first and the last failure are logged, and each of the three
    // schedules a retry 5 s later.
    ++retryAttempt;
    // The unit may be destroyed during the delay; the weak pointer then turns the retry into
    // nothing.
    std::weak_ptr<AdUnit> weak = weak_from_this();
    DelayAction(RetryDelaySeconds, [weak] {
        if (auto self = weak.lock()) self->RetryLoad();
    });
}

// The next ad is requested right away, without waiting for Update. The shown callback is enqueued
// before onClosed.
void Unit::OnHiddenEvent(const std::string&, const MaxAdInfo&) {
    Load();
    OnShown();
    EndShow();
}

void Unit::OnFailedToDisplayEvent(const std::string&, const MaxErrorInfo& error, const MaxAdInfo& info) {
    Load();
    if (onFailedCallback) callbacksQueue.Enqueue(std::move(onFailedCallback));
    ReleaseCallbacks();
    // This drops only the stored reward callback. The failed closure enqueued above holds its own
    // copy of the result function, so the caller still hears false.
    ForgetReward();
    SendAdError(error, info);
    EndShow();
}

void Unit::OnRevenuePaidEvent(const std::string& unitId, const MaxAdInfo& info) {
    SendRevenue(GetAdRevenueData(unitId, info, _type));
}

void Unit::SendAdError(const MaxErrorInfo& error, const MaxAdInfo& info) {
    OnError.Invoke(_type, info.Placement,
                   fmt::format("{}     {}    {}", error.Message, error.MediatedNetworkErrorMessage, error.Code));
}

void Unit::ReleaseCallbacks() {
    onShownCallback = nullptr;
    onFailedCallback = nullptr;
}

void Unit::SendRevenue(AdRevenueData record) {
    Ads::Log("Enqueue " + record.ToString());
    // Capturing this is sound because the queue is a member of the unit. The record is moved only
    // after the log line has been built from it.
    callbacksQueue.Enqueue([this, record = std::move(record)] { OnRevenuePaid.Invoke(record); });
}

// The network name fills both AdNetwork and NetworkName. The placement is taken as the SDK reports
// it; the provider strips the version tag later.
AdRevenueData Unit::GetAdRevenueData(const std::string& unitId, const MaxAdInfo& info, AdType type) const {
    AdRevenueData r(info.Revenue, "USD");
    r.AdType = type;
    r.AdNetwork = info.NetworkName;
    r.NetworkName = info.NetworkName;
    r.AdUnitId = unitId;
    r.Placement = info.Placement;
    r.RevenuePrecision = info.RevenuePrecision;
    r.NetworkPlacement = info.NetworkPlacement;
    r.AdUnitIdentifier = info.AdUnitIdentifier;
    r.AdFormat = info.AdFormat;
    return r;
}

engine::RoutineHandle Unit::DelayAction(double seconds, std::function<void()> action) {
    return Routines::DelayAction(seconds, std::move(action));
}

// Rewarded

void AppLovinAds::Rewarded::Show(std::function<void(bool)> result, const std::string& placement,
                                 const std::string& sdkPlacement) {
    // Stored before the show starts, so that a failure inside the call can clear it through
    // ForgetReward. The shown callback is null because closing the ad is not by itself a reward.
    rewardReceivedCallback = result;
    AdUnit::Show(nullptr, [result] { if (result) result(false); }, placement, sdkPlacement);
}

void AppLovinAds::Rewarded::InitializeInternal() {
    SubscribeCommon();
    using S = const std::string&;
    Events().RewardReceived.Add(engine::Delegate<S, const services::MaxReward&, const MaxAdInfo&>::Closure(
        this, [this](S, const services::MaxReward&, const MaxAdInfo&) {
            // One reward per show, however often the network reports it.
            if (!rewardReceivedCallback) return;
            callbacksQueue.Enqueue([cb = std::move(rewardReceivedCallback)] { cb(true); });
            // A moved-from std::function has an unspecified state, so it is emptied explicitly for
            // the check above to work on a second report.
            rewardReceivedCallback = nullptr;
        }));
}

// Banner

void AppLovinAds::Banner::Load() {
    // With auto-refresh on, the banner view fetches its own ads and an explicit load is left out.
    if (DisableAutoRefresh) _sdk->Load(services::AdFormat::Banner, Id());
}

// The callback is enqueued even when the SDK is not initialised and there was no view to hide, so
// the caller hears the hidden state either way.
bool AppLovinAds::Banner::TryHide(std::function<void()> success) {
    if (_sdk->IsInitialized()) _sdk->HideBanner(Id());
    callbacksQueue.Enqueue(std::move(success));
    return true;
}

// Leaves out the displayed, hidden and display-failed events of SubscribeCommon, since a banner's
// show does not end through them. The handlers are added before CreateBanner, so a load event
// raised during creation is heard.
void AppLovinAds::Banner::InitializeInternal() {
    auto& e = Events();
    using S = const std::string&;
    e.Loaded.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this](S id, const MaxAdInfo& i) { OnLoadedEvent(id, i); }));
    e.LoadFailed.Add(engine::Delegate<S, const MaxErrorInfo&>::Closure(
        this, [this](S id, const MaxErrorInfo& err) { OnLoadFailedEvent(id, err); }));
    e.Clicked.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [this](S id, const MaxAdInfo& i) { OnClickedEvent(id, i); }));
    e.RevenuePaid.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(
        this, [this](S id, const MaxAdInfo& i) { OnRevenuePaidEvent(id, i); }));
    e.Expanded.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [](S, const MaxAdInfo&) {}));
    e.Collapsed.Add(engine::Delegate<S, const MaxAdInfo&>::Closure(this, [](S, const MaxAdInfo&) {}));
    _sdk->CreateBanner(Id(), AdViewPosition);
    if (!IsAdaptive) {
        _sdk->SetBannerExtraParameter(Id(), "adaptive_banner", "false");
        _sdk->SetBannerWidth(Id(), static_cast<float>(Width));
    }
    _sdk->SetBannerBackgroundColor(Id(), BackgroundColor);
    if (DisableAutoRefresh) _sdk->StopBannerAutoRefresh(Id());
}

void AppLovinAds::Banner::ReleaseInternal() {
    AdUnit::ReleaseInternal();
    OnLoaded.Clear();
}

void AppLovinAds::Banner::Show(const std::string& placement) {
    _sdk->SetBannerPlacement(Id(), placement);
    _sdk->ShowBanner(Id());
    // No hidden event will follow, so the shown callback is enqueued here.
    OnShown();
    // Cleared before control returns to AdUnit::Show, which therefore starts no timeout watch for
    // a banner.
    _showing = false;
}

void AppLovinAds::Banner::OnLoadedEvent(const std::string& unitId, const MaxAdInfo& info) {
    AdUnit::OnLoadedEvent(unitId, info);
    isLoaded = true;
    // Raised directly during the SDK event, after isLoaded is set, so a listener already finds the
    // banner ready.
    OnLoaded.Invoke();
}

void AppLovinAds::Banner::RetryLoad() {
    // A fresh view loads by itself, so it is made when the retry is due, not at the failure.
    _sdk->CreateBanner(Id(), AdViewPosition);
    // Has an effect only with auto-refresh disabled, where the new view is also asked for an ad
    // explicitly.
    Load();
}

}  // namespace quorvel
