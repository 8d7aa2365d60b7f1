/*
 * Loads the shipped settings asset by its resource name and compares a sample of its fields with
 * the expected defaults. It needs no KitTest fixture, only the asset root pointed at the shipped
 * files.
 */
#include "kit/QuorvelSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Resources.h"
#include "tests/kit/KitTest.h"

namespace {

TEST(QuorvelSettings, TheShippedAssetLoadsWithItsDefaults) {
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    std::vector<engine::AssetError> problems;
    auto settings = engine::AssetDatabase::Load<quorvel::QuorvelSettings>(
        engine::Resources::PathOf(quorvel::QuorvelSettings::AssetName), problems);
    // Load returns null on failure and lists the reasons in problems. The message is built only
    // when the assertion fails, and the empty check keeps front() from being called on an empty
    // vector.
    ASSERT_TRUE(settings) << (problems.empty() ? std::string() : problems.front().ToString());
    EXPECT_TRUE(settings->neverSleep);
    EXPECT_EQ(settings->firstSessionInterstitialPlayCooldown, 120.0f);
    EXPECT_EQ(settings->applovinInterstitialAdUnitIdAndroid, "YOUR_INTERSTITIAL_AD_UNIT_ID");
    EXPECT_EQ(settings->applovinInterstitialAdUnitIdAndroidAgeRestriction, "YOUR_INTERSTITIAL_AD_UNIT_ID_AGE");
    EXPECT_EQ(settings->applovinAppOpenAdUnitIdIOS, "YOUR_BANNER_AD_UNIT_ID");  // app-open takes the banner placeholders
    EXPECT_EQ(settings->bannerBackgroundColor.b, 1.0f);
    EXPECT_EQ(settings->applovinBannerPosition, services::AdViewPosition::BottomCenter);
    EXPECT_EQ(settings->sessionTimeoutSec, 120u);
    EXPECT_EQ(settings->storeType, services::AttributionStoreType::GooglePlay);
    EXPECT_TRUE(settings->facebookAppIds.empty());
}

}  // namespace
