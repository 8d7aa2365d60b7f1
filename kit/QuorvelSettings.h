/*
 * Plain data with one behaviour: each setting is a public member with its default beside it, and
 * Fields hands every setting to a visitor under a string equal to the member's name. Nothing is
 * validated or cross-checked, so switches, keys and lists that belong together can disagree.
 * Declarations and visits run in the same order, which makes it easy to check that none is left
 * out.
 */
#pragma once
// The kit's older, flat settings asset (Quorvel.Services). Only its defaults exist; nothing
// reads it. Kept so that projects still carrying the asset load it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"
#include "services/ads/IAdMediationSdk.h"
#include "services/attribution/IAttributionSdk.h"

namespace quorvel {

class QuorvelSettings final : public engine::DataAsset {
public:
    // Equal to the class name registered in the source file, but a separate string: renaming the
    // class does not change it.
    static constexpr std::string_view AssetName = "QuorvelSettings";

    std::string privacyPolicy{"https://www.quorvel.com/privacy-policy"};
    bool neverSleep{true};
    int sleepTimeout{0};
    bool isAdsServiceLogging{false};
    // Defaults to 120, twice the 60 of interstitialPlayCooldown. The two are independent, so
    // raising one leaves the other as it was.
    float firstSessionInterstitialPlayCooldown{120.0f};
    float interstitialPlayCooldown{60.0f};
    bool isDropIntTimerAfterRewarded{false};
    // Separate from isApplovinOpenAdsActive further down: both start false, and setting one does
    // not set the other.
    bool isAppOpenAdsActive{false};
    float appOpenAdsCooldown{60.0f};
    std::string appOpenPlacement;
    bool isAddVersionToPlacement{false};
    bool isShowBannerOnStartAutomatically{false};
    bool isAppLovinActive{true};
    bool useAgeRestrictionKeys{true};
    // Ad unit ids come four to a format: two platforms, each with a plain and an age-restriction
    // variant. That makes sixteen members for four formats, and no code here picks among them. The
    // defaults are placeholder text, so a test for an empty string does not reveal an id that was
    // left unset.
    std::string applovinInterstitialAdUnitIdAndroid{"YOUR_INTERSTITIAL_AD_UNIT_ID"};
    std::string applovinInterstitialAdUnitIdAndroidAgeRestriction{"YOUR_INTERSTITIAL_AD_UNIT_ID_AGE"};
    std::string applovinInterstitialAdUnitIdIOS{"YOUR_INTERSTITIAL_AD_UNIT_ID"};
    std::string applovinInterstitialAdUnitIdIOSAgeRestriction{"YOUR_INTERSTITIAL_AD_UNIT_ID_AGE"};
    std::string applovinRewardedAdUnitIdAndroid{"YOUR_REWARDED_AD_UNIT_ID"};
    std::string applovinRewardedAdUnitIdAndroidAgeRestriction{"YOUR_REWARDED_AD_UNIT_ID_AGE"};
    std::string applovinRewardedAdUnitIdIOS{"YOUR_REWARDED_AD_UNIT_ID"};
    std::string applovinRewardedAdUnitIdIOSAgeRestriction{"YOUR_REWARDED_AD_UNIT_ID_AGE"};
    std::string applovinBannerAdUnitIdAndroid{"YOUR_BANNER_AD_UNIT_ID"};
    std::string applovinBannerAdUnitIdAndroidAgeRestriction{"YOUR_BANNER_AD_UNIT_ID_AGE"};
    std::string applovinBannerAdUnitIdIOS{"YOUR_BANNER_AD_UNIT_ID"};
    std::string applovinBannerAdUnitIdIOSAgeRestriction{"YOUR_BANNER_AD_UNIT_ID_AGE"};
    std::string applovinAppOpenAdUnitIdAndroid{"YOUR_BANNER_AD_UNIT_ID"};
    std::string applovinAppOpenAdUnitIdAndroidAgeRestriction{"YOUR_BANNER_AD_UNIT_ID_AGE"};
    std::string applovinAppOpenAdUnitIdIOS{"YOUR_BANNER_AD_UNIT_ID"};
    std::string applovinAppOpenAdUnitIdIOSAgeRestriction{"YOUR_BANNER_AD_UNIT_ID_AGE"};
    // Placeholder text as well, while the analytics and attribution keys below start empty, so a
    // test for an unset key has to differ between them.
    std::string applovinSdkKey{"YOUR_SDK_KEY"};
    bool isApplovinOpenAdsActive{false};
    // Opaque blue, with the channels in red, green, blue, alpha order.
    engine::Color bannerBackgroundColor{0.0f, 0.0f, 1.0f, 1.0f};
    bool isDisableBannerAutoRefresh{false};
    bool isBannerAdaptive{false};
    // The type comes from the ad mediation interface, which is why this data-only header includes
    // it.
    services::AdViewPosition applovinBannerPosition{services::AdViewPosition::BottomCenter};
    int bannerWidth{320};
    bool isAppMetricaActive{true};
    // Empty while isAppMetricaActive starts true, so the switch alone does not show that a key was
    // entered.
    std::string appMetricaApiKey;
    bool exceptionReporting{true};
    std::uint32_t sessionTimeoutSec{120};
    bool locationTracking{false};
    bool logs{false};
    bool handleFirstActivationAsUpdate{false};
    bool statisticSending{true};
    bool isTenjinActive{true};
    services::AttributionStoreType storeType{services::AttributionStoreType::GooglePlay};
    std::string tenjinApiKeyAndroid;
    std::string tenjinApiKeyIos;
    bool requestATT{false};
    bool sendSKAD{false};
    bool isSubscribeAppLovinImpressions{true};
    bool isAppmetricaImportAttributionInfo{true};
    bool isFacebookSdkActive{true};
    // A plain number, not tied to the lengths of the three lists below. The lists are also
    // independent of each other, so code that pairs them by position has to check each size first.
    int fbAppIdCounter{0};
    std::vector<std::string> facebookAppIds;
    std::vector<std::string> facebookAppLabels;
    std::vector<std::string> clientTokens;
    bool isFirebaseActive{true};

    // A member without a line here is not seen by the visitor, so a new setting needs both a
    // declaration and a visit. The strings have to keep their spelling for assets that were saved
    // with them.
    void Fields(engine::FieldVisitor& v) override {
        v("privacyPolicy", privacyPolicy);
        v("neverSleep", neverSleep);
        v("sleepTimeout", sleepTimeout);
        v("isAdsServiceLogging", isAdsServiceLogging);
        v("firstSessionInterstitialPlayCooldown", firstSessionInterstitialPlayCooldown);
        v("interstitialPlayCooldown", interstitialPlayCooldown);
        v("isDropIntTimerAfterRewarded", isDropIntTimerAfterRewarded);
        v("isAppOpenAdsActive", isAppOpenAdsActive);
        v("appOpenAdsCooldown", appOpenAdsCooldown);
        v("appOpenPlacement", appOpenPlacement);
        v("isAddVersionToPlacement", isAddVersionToPlacement);
        v("isShowBannerOnStartAutomatically", isShowBannerOnStartAutomatically);
        v("isAppLovinActive", isAppLovinActive);
        v("useAgeRestrictionKeys", useAgeRestrictionKeys);
        // The sixteen ids are all plain strings, so a name paired with the wrong member still
        // compiles; compare both halves of a line when editing.
        v("applovinInterstitialAdUnitIdAndroid", applovinInterstitialAdUnitIdAndroid);
        v("applovinInterstitialAdUnitIdAndroidAgeRestriction", applovinInterstitialAdUnitIdAndroidAgeRestriction);
        v("applovinInterstitialAdUnitIdIOS", applovinInterstitialAdUnitIdIOS);
        v("applovinInterstitialAdUnitIdIOSAgeRestriction", applovinInterstitialAdUnitIdIOSAgeRestriction);
        v("applovinRewardedAdUnitIdAndroid", applovinRewardedAdUnitIdAndroid);
        v("applovinRewardedAdUnitIdAndroidAgeRestriction", applovinRewardedAdUnitIdAndroidAgeRestriction);
        v("applovinRewardedAdUnitIdIOS", applovinRewardedAdUnitIdIOS);
        v("applovinRewardedAdUnitIdIOSAgeRestriction", applovinRewardedAdUnitIdIOSAgeRestriction);
        v("applovinBannerAdUnitIdAndroid", applovinBannerAdUnitIdAndroid);
        v("applovinBannerAdUnitIdAndroidAgeRestriction", applovinBannerAdUnitIdAndroidAgeRestriction);
        v("applovinBannerAdUnitIdIOS", applovinBannerAdUnitIdIOS);
        v("applovinBannerAdUnitIdIOSAgeRestriction", applovinBannerAdUnitIdIOSAgeRestriction);
        v("applovinAppOpenAdUnitIdAndroid", applovinAppOpenAdUnitIdAndroid);
        v("applovinAppOpenAdUnitIdAndroidAgeRestriction", applovinAppOpenAdUnitIdAndroidAgeRestriction);
        v("applovinAppOpenAdUnitIdIOS", applovinAppOpenAdUnitIdIOS);
        v("applovinAppOpenAdUnitIdIOSAgeRestriction", applovinAppOpenAdUnitIdIOSAgeRestriction);
        v("applovinSdkKey", applovinSdkKey);
        v("isApplovinOpenAdsActive", isApplovinOpenAdsActive);
        v("bannerBackgroundColor", bannerBackgroundColor);
        v("isDisableBannerAutoRefresh", isDisableBannerAutoRefresh);
        v("isBannerAdaptive", isBannerAdaptive);
        v("applovinBannerPosition", applovinBannerPosition);
        v("bannerWidth", bannerWidth);
        v("isAppMetricaActive", isAppMetricaActive);
        v("appMetricaApiKey", appMetricaApiKey);
        v("exceptionReporting", exceptionReporting);
        v("sessionTimeoutSec", sessionTimeoutSec);
        v("locationTracking", locationTracking);
        v("logs", logs);
        v("handleFirstActivationAsUpdate", handleFirstActivationAsUpdate);
        v("statisticSending", statisticSending);
        v("isTenjinActive", isTenjinActive);
        v("storeType", storeType);
        v("tenjinApiKeyAndroid", tenjinApiKeyAndroid);
        v("tenjinApiKeyIos", tenjinApiKeyIos);
        v("requestATT", requestATT);
        v("sendSKAD", sendSKAD);
        v("isSubscribeAppLovinImpressions", isSubscribeAppLovinImpressions);
        v("isAppmetricaImportAttributionInfo", isAppmetricaImportAttributionInfo);
        v("isFacebookSdkActive", isFacebookSdkActive);
        v("fbAppIdCounter", fbAppIdCounter);
        // Each list is visited whole under one name; its elements get no names of their own here.
        v("facebookAppIds", facebookAppIds);
        v("facebookAppLabels", facebookAppLabels);
        v("clientTokens", clientTokens);
        v("isFirebaseActive", isFirebaseActive);
    }
};

}  // namespace quorvel
