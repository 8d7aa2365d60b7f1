/*
 * Splits ad handling between a provider, which checks requests and raises the public events, and
 * the units it owns, which talk to the SDK for a single format. AdUnit holds the common load,
 * show, retry and timeout logic, and the derived units override the steps where their format
 * differs. SDK events enter a unit through its On...Event methods, which change its state and
 * enqueue what listeners should hear. Update has to be called regularly, or those queues are never
 * drained. The provider shares the SDK object with its units.
 */
#pragma once
// The ad provider over the AppLovin MAX mediation SDK: one unit per format, version-tagged
// placements, reloads after failures, revenue records, and every callback that reaches other
// code queued per unit and run in Update on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "kit/AdRevenueData.h"
#include "kit/AdType.h"
#include "kit/AdsSettings.h"
#include "kit/CallbacksQueue.h"
#include "kit/IAdsProvider.h"
#include "services/ads/IAdMediationSdk.h"

namespace quorvel {

// Must be owned by a shared_ptr: LoadAd hands weak_from_this to its waiting routine, which would
// otherwise find no provider and end at once.
class AppLovinAds final : public IAdsProvider, public std::enable_shared_from_this<AppLovinAds> {
public:
    // Also needs shared_ptr ownership, since the retry after a failed load and the watch on an
    // open show both hold the unit weakly and do nothing when it cannot be locked.
    class AdUnit : public std::enable_shared_from_this<AdUnit> {
    public:
        AdUnit(std::shared_ptr<services::IAdMediationSdk> sdk, AdType type, services::AdFormat format);
        virtual ~AdUnit();
        // Handlers are registered on the SDK under this object's address, so a copy would own none
        // of them.
        AdUnit(const AdUnit&) = delete;
        AdUnit& operator=(const AdUnit&) = delete;

        // Invoked from the queue, so listeners are called during Update. Release clears it.
        engine::Event<AdRevenueData> OnRevenuePaid;
        // Invoked directly by SendAdError, not through callbacksQueue. AppOpen and Banner override
        // that method to do nothing, so they do not raise it.
        engine::Event<AdType, const std::string&, const std::string&> OnError;
        // Raised (queued) when a show ends, by closing or by failing to display.
        std::function<void(const std::string& placement)> onClosed;

        bool IsAgeRestriction = false;
        std::string AndroidId;
        std::string AndroidAgeRestrictionId;
        std::string IOSId;
        std::string IOSAgeRestrictionId;
        // Failed loads since the last success; 0 means that the next failure is the first of a run
        // and gets logged.
        int retryAttempt = 0;
        double ShowTimeout = 60.0;  // seconds; 0 or less: a show may last for ever
        // At most one of this pair runs for a show: whichever end comes first enqueues its own
        // callback and drops both.
        std::function<void()> onShownCallback;
        std::function<void()> onFailedCallback;
        CallbacksQueue callbacksQueue;

        // Evaluated at each use, so a change of IsAgeRestriction applies from the next SDK call
        // on.
        const std::string& Id() const { return IsAgeRestriction ? AndroidAgeRestrictionId : AndroidId; }
        AdType Type() const { return _type; }
        bool IsIdValid() const { return !Id().empty(); }
        bool IsInitialized() const { return _initialized; }

        virtual void Load();
        virtual bool IsReady() const;
        // The base unit cannot be hidden: it returns false and drops the callback. Only Banner
        // overrides this.
        virtual bool TryHide(std::function<void()> success);
        // The subscription step of Initialize. An override has to add its handlers under this as
        // target, or RemoveHandlers will not find them.
        virtual void InitializeInternal();
        virtual void ReleaseInternal();
        // The bare SDK step. Callers that want callbacks use the four-argument overload, which
        // records the show's state and then calls this one.
        virtual void Show(const std::string& placement);
        virtual void OnLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info);
        virtual void OnLoadFailedEvent(const std::string& unitId, const services::MaxErrorInfo& error);
        virtual void OnRevenuePaidEvent(const std::string& unitId, const services::MaxAdInfo& info);
        virtual void SendAdError(const services::MaxErrorInfo& error, const services::MaxAdInfo& info);

        // A unit with an empty id stays uninitialised and subscribes to nothing.
        void Initialize();
        void Release();
        // Stores the callbacks of this show (one show at a time) and shows.
        void Show(std::function<void()> shown, std::function<void()> failed, const std::string& placement,
                  const std::string& sdkPlacement);
        // A show was started and has not ended yet.
        virtual bool HasPendingShow() const { return _showing; }
        void Update() { callbacksQueue.RunAll(); }
        // For full-screen formats this runs when the ad is hidden, for a banner as soon as it is
        // shown.
        void OnShown();
        void OnHiddenEvent(const std::string& unitId, const services::MaxAdInfo& info);
        void OnFailedToDisplayEvent(const std::string& unitId, const services::MaxErrorInfo& error,
                                    const services::MaxAdInfo& info);
        void OnDisplayedEvent(const std::string&, const services::MaxAdInfo&) {}
        void OnClickedEvent(const std::string&, const services::MaxAdInfo&) {}
        void ReleaseCallbacks();
        void SendRevenue(AdRevenueData record);
        AdRevenueData GetAdRevenueData(const std::string& unitId, const services::MaxAdInfo& info, AdType type) const;
        engine::RoutineHandle DelayAction(double seconds, std::function<void()> action);

    protected:
        virtual std::string ClassName() const = 0;
        // The load again, RetryDelaySeconds after a failed one.
        virtual void RetryLoad() { Load(); }
        // A show that failed to display earns nothing later.
        virtual void ForgetReward() {}
        void SubscribeCommon();
        // Takes every handler of this unit off its format's events.
        void RemoveHandlers();
        void EndShow();
        // Events belong to a format, not to one ad unit id, and the handlers do not compare the id
        // they receive.
        services::IAdMediationSdk::FormatEvents& Events() { return _sdk->Events(_format); }
        // Ends show number `show` as failed to display once it has been open too long.
        static engine::Routine EndStuckShow(std::weak_ptr<AdUnit> self, std::uint64_t show, double seconds);

        std::shared_ptr<services::IAdMediationSdk> _sdk;
        AdType _type;
        services::AdFormat _format;
        bool _initialized = false;
        // Set before the SDK is asked to show and cleared by EndShow. While it is true the
        // provider refuses a further show of this format.
        bool _showing = false;
        std::uint64_t _shows = 0;  // shows started, so a late timer knows its own
        std::string _placement;    // as the caller gave it, for the show in progress
    };

    class Interstitial : public AdUnit {
    public:
        explicit Interstitial(std::shared_ptr<services::IAdMediationSdk> sdk)
            : AdUnit(std::move(sdk), AdType::Interstitial, services::AdFormat::Interstitial) {}

    protected:
        std::string ClassName() const override { return "quorvel::AppLovinAds::Interstitial"; }
    };

    // Keeps the reward apart from the shown and failed pair, so a reward reported after the ad was
    // hidden still finds its callback.
    class Rewarded final : public AdUnit {
    public:
        explicit Rewarded(std::shared_ptr<services::IAdMediationSdk> sdk)
            : AdUnit(std::move(sdk), AdType::Rewarded, services::AdFormat::Rewarded) {}

        std::function<void(bool)> rewardReceivedCallback;

        // Declaring this name hides the Show overloads of AdUnit, hence the qualified call in its
        // body.
        void Show(std::function<void(bool)> result, const std::string& placement, const std::string& sdkPlacement);
        void InitializeInternal() override;

    protected:
        std::string ClassName() const override { return "quorvel::AppLovinAds::Rewarded"; }
        void ForgetReward() override { rewardReceivedCallback = nullptr; }
    };

    // A failed display is not reported through OnError, but the failed callback and onClosed still
    // run.
    class AppOpen final : public AdUnit {
    public:
        explicit AppOpen(std::shared_ptr<services::IAdMediationSdk> sdk)
            : AdUnit(std::move(sdk), AdType::AppOpen, services::AdFormat::AppOpen) {}
        void SendAdError(const services::MaxErrorInfo&, const services::MaxAdInfo&) override {}

    protected:
        std::string ClassName() const override { return "quorvel::AppLovinAds::AppOpen"; }
    };

    // A banner has no end event to wait for: its show counts as over once the SDK call is made,
    // and hiding is a separate request.
    class Banner final : public AdUnit {
    public:
        explicit Banner(std::shared_ptr<services::IAdMediationSdk> sdk)
            : AdUnit(std::move(sdk), AdType::Banner, services::AdFormat::Banner) {}

        engine::Color BackgroundColor{1.0f, 1.0f, 1.0f, 0.0f};
        // When true the SDK's refresh is stopped and Load asks for an ad explicitly; when false
        // Load does nothing.
        bool DisableAutoRefresh = false;
        bool IsAdaptive = false;
        // Applied only when IsAdaptive is false.
        int Width = 320;
        engine::Event<> OnLoaded;
        services::AdViewPosition AdViewPosition = services::AdViewPosition::BottomCenter;
        // Set by the first load and not taken back by a later failed one, so the banner stays
        // ready while a retry is pending.
        bool isLoaded = false;

        void Load() override;
        bool IsReady() const override { return isLoaded; }
        bool TryHide(std::function<void()> success) override;
        void InitializeInternal() override;
        void ReleaseInternal() override;
        void Show(const std::string& placement) override;
        void OnLoadedEvent(const std::string& unitId, const services::MaxAdInfo& info) override;
        void SendAdError(const services::MaxErrorInfo&, const services::MaxAdInfo&) override {}
        // Lets ShowBanner be called again while a banner is already up.
        bool HasPendingShow() const override { return false; }

    protected:
        std::string ClassName() const override { return "quorvel::AppLovinAds::Banner"; }
        void RetryLoad() override;
    };

    // Uses the SDK bound in services::AdMediationSdk.
    AppLovinAds();
    // A null SDK is accepted: Initialize then logs an error and creates no units.
    explicit AppLovinAds(std::shared_ptr<services::IAdMediationSdk> sdk);
    ~AppLovinAds() override;

    bool IsInitialized() const override { return isInitialized; }
    void Initialize(const AdsSettings& settings) override;
    void LoadAd(AdType type, std::function<void()> onComplete) override;
    bool IsAdReady(AdType type) const override;
    engine::Rect GetBannerRect(float scaleFactor, float marginTop, float marginSides, float marginBottom) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    void ShowAppOpen(std::function<void()> callback, const std::string& placement) override;
    void ShowInterstitial(std::function<void(bool)> callback, const std::string& placement) override;
    void ShowRewarded(std::function<void(bool)> callback, const std::string& placement) override;
    void ShowLocalAd(std::function<void(bool)> callback, const std::string& placement) override;
    void SetAgeRestriction(bool restricted) override;
    void Update() override;

    const AdsSettings::AppLovinSettings& Settings() const { return settings.AppLovin; }
    std::string GetPlacementForAd(const std::string& placement) const;
    std::string GetPlacementForCallback(const std::string& placement) const;
    // Null until Initialize has created the units. The pointer is borrowed from adUnits and must
    // not be kept beyond them.
    AdUnit* Unit(AdType type) const;

    void SendRevenuePaidInterstitial(AdRevenueData record) { SendRevenuePaid(AdType::Interstitial, std::move(record)); }
    void SendRevenuePaidRewarded(AdRevenueData record) { SendRevenuePaid(AdType::Rewarded, std::move(record)); }
    void SendRevenuePaidBanner(AdRevenueData record) { SendRevenuePaid(AdType::Banner, std::move(record)); }
    void SendRevenuePaidAppOpen(AdRevenueData record) { SendRevenuePaid(AdType::AppOpen, std::move(record)); }

private:
    void CreateAdUnits();
    void OnSdkInitialized(const services::MaxSdkConfiguration& configuration);
    void SendRevenuePaid(AdType type, AdRevenueData record);
    // Answers every waiting request; only an overlay that was on screen counts as shown.
    void EndLocalAd(bool shown);
    static engine::Routine WaitingCompleteLoad(std::weak_ptr<AppLovinAds> self, AdType type,
                                               std::function<void()> onComplete);

    std::map<AdType, std::shared_ptr<AdUnit>> adUnits;
    AdsSettings settings;
    // Set by the SDK's ready event, not by Initialize returning.
    bool isInitialized = false;
    std::shared_ptr<services::IAdMediationSdk> _sdk;

    // The house ad standing in for interstitials: one overlay, however many requests wait for it.
    struct LocalAdRequest {
        std::function<void(bool)> callback;
        std::string placement;
    };
    // Not empty exactly while the overlay is up or being opened; the destructor relies on this to
    // decide whether there is anything to restore.
    std::vector<LocalAdRequest> _localAdRequests;
    // Taken when the first request opens the overlay, and meaningful only while requests are
    // waiting.
    float _savedVolume = 1.0f;
    bool _savedAudioPause = false;
    float _savedTimeScale = 1.0f;
};

}  // namespace quorvel
