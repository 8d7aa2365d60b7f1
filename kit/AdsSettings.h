/*
 * Holds the tunable values that AdsLogic reads, such as cooldowns, placements and switches, plus a
 * nested block for the mediation network. The initialisers are the defaults, and Fields hands each
 * value to a visitor under its name. A new member must be added to the matching Fields as well, or
 * visitors will not see it.
 */
#pragma once
// The ad block of the kit's settings asset (not the game's own AdsSettings asset).
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"
#include "kit/AdType.h"
#include "services/ads/IAdMediationSdk.h"

namespace quorvel {

struct AdsSettings {
    // The mediation block.
    struct AppLovinSettings {
        // The identifiers of one ad format, split by platform and by whether the age restriction
        // applies.
        struct UnitId {
            std::string Android;
            std::string AndroidAgeRestricted;
            std::string Ios;
            std::string IosAgeRestricted;

            void Fields(engine::FieldVisitor& v) {
                v("Android", Android);
                v("AndroidAgeRestricted", AndroidAgeRestricted);
                v("Ios", Ios);
                v("IosAgeRestricted", IosAgeRestricted);
            }
        };

        // The order matters: AdsLogic requests each format only after the one before it has
        // loaded, so a format that never loads holds back those behind it. An empty list preloads
        // nothing.
        std::vector<AdType> AutoLoad{AdType::Interstitial, AdType::Rewarded, AdType::AppOpen, AdType::Banner};
        std::string SdkKey;
        bool AddVersionToPlacement = true;
        // White with zero alpha, hence fully transparent.
        engine::Color BannerBackgroundColor{1.0f, 1.0f, 1.0f, 0.0f};
        bool DisableBannerAutoRefresh = false;
        bool AdaptiveBanner = false;
        int BannerWidth = 320;
        services::AdViewPosition BannerPosition = services::AdViewPosition::BottomCenter;
        UnitId InterstitialId;
        UnitId RewardedId;
        UnitId AppOpenId;
        UnitId BannerId;
        // Seconds of real time in the foreground after which a full-screen show the network never
        // ended counts as failed to display (its request answered, the format free again);
        // 0 or less: no limit.
        int ShowTimeout = 60;

        void Fields(engine::FieldVisitor& v) {
            v("AutoLoad", AutoLoad);
            v("SdkKey", SdkKey);
            v("AddVersionToPlacement", AddVersionToPlacement);
            v("BannerBackgroundColor", BannerBackgroundColor);
            v("DisableBannerAutoRefresh", DisableBannerAutoRefresh);
            v("AdaptiveBanner", AdaptiveBanner);
            v("BannerWidth", BannerWidth);
            v("BannerPosition", BannerPosition);
            v("InterstitialId", InterstitialId);
            v("RewardedId", RewardedId);
            v("AppOpenId", AppOpenId);
            v("BannerId", BannerId);
            v("ShowTimeout", ShowTimeout);
        }
    };

    static constexpr const char* DefaultProbeUrl = "https://connectivitycheck.gstatic.com/generate_204";

    // Gates the messages sent through AdsLogic::Log.
    bool Log = false;
    // Seconds from launch to the first interstitial of a first session. Later sessions, and all
    // waits after a successful interstitial, use InterCooldown.
    int FirstInterFirstSessionCooldown = 90;
    int InterCooldown = 60;
    // When off, a rewarded ad leaves the interstitial timer running and InterCooldownAfterReward
    // is not applied.
    bool DropInterTimerAfterRewarded = true;
    int InterCooldownAfterReward = 60;
    // Lets the local ad replace an interstitial while the network is unreachable; IsAdReady then
    // reports ready once the cooldown is over.
    bool FakeAdIfNotInterstitial = true;
    // Used by the interstitial and rewarded shows when the caller gives no placement.
    std::string AdsDefaultPlacement = "placeholder";
    std::string BannerDefaultPlacement = "banner";
    // The master switch for app-open ads; while it is off, AppOpenAdsCooldown has no effect on
    // what is shown.
    bool AppOpenAdsActive = false;
    // Seconds the game must have been paused before a resume may show an app-open ad; the time
    // away has to exceed this value.
    int AppOpenAdsCooldown = 180;
    std::string AppOpenPlacement = "appopen";
    // Sets the banner wish at start, and also decides whether the banner comes back once the last
    // no-ads reason is removed.
    bool ShowBannerOnStart = true;
    bool NeverSleep = false;
    int SleepTimeout = 300;
    int PingNetworkCooldown = 5;
    std::string PingNetworkUrl = DefaultProbeUrl;  // answers a HEAD with 204 and no body
    // The store site whose "/store/apps/details?id=" page the house ad opens.
    std::string StoreSiteUrl = "https://play.google.com";
    AppLovinSettings AppLovin;

    void Fields(engine::FieldVisitor& v) {
        v("Log", Log);
        v("FirstInterFirstSessionCooldown", FirstInterFirstSessionCooldown);
        v("InterCooldown", InterCooldown);
        v("DropInterTimerAfterRewarded", DropInterTimerAfterRewarded);
        v("InterCooldownAfterReward", InterCooldownAfterReward);
        v("FakeAdIfNotInterstitial", FakeAdIfNotInterstitial);
        v("AdsDefaultPlacement", AdsDefaultPlacement);
        v("BannerDefaultPlacement", BannerDefaultPlacement);
        v("AppOpenAdsActive", AppOpenAdsActive);
        v("AppOpenAdsCooldown", AppOpenAdsCooldown);
        v("AppOpenPlacement", AppOpenPlacement);
        v("ShowBannerOnStart", ShowBannerOnStart);
        v("NeverSleep", NeverSleep);
        v("SleepTimeout", SleepTimeout);
        v("PingNetworkCooldown", PingNetworkCooldown);
        v("PingNetworkUrl", PingNetworkUrl);
        v("StoreSiteUrl", StoreSiteUrl);
        v("AppLovin", AppLovin);
    }
};

}  // namespace quorvel
