// The foundation's small settings assets load from designer files, keeping code defaults for
// fields a file leaves out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/AssetDatabase.h"
#include "game/foundation/AdsSettings.h"
#include "game/foundation/CollectableSettingsSO.h"
#include "game/foundation/InAppSettings.h"
#include "game/foundation/ToolsListSO.h"
#include "tests/support/TempAssetRoot.h"

namespace {

class FoundationAssets : public ::testing::Test {
protected:
    // The database is static, so it is cleared on both sides of each test to keep assets from
    // passing between them. The _root member already exists when this body runs, and it still
    // exists during the destructor's body.
    FoundationAssets() { engine::AssetDatabase::Clear(); }
    ~FoundationAssets() override { engine::AssetDatabase::Clear(); }
    void Write(const std::string& path, const std::string& json) { _root.Write(path, json); }
    heli::test::TempAssetRoot _root{"heli-foundation"};
};

TEST_F(FoundationAssets, MissingFieldsKeepTheCodeDefaults) {
    Write("ads.json", R"({"type": "AdsSettings", "fields": {"InterstitialStartCooldown": 45}})");
    Write("iap.json", R"({"type": "InAppSettings", "fields": {}})");
    auto ads = engine::AssetDatabase::Load<game::AdsSettings>("ads.json");
    auto iap = engine::AssetDatabase::Load<game::InAppSettings>("iap.json");
    ASSERT_TRUE(ads);
    ASSERT_TRUE(iap);
    EXPECT_EQ(ads->InterstitialStartCooldown, 45);
    // Not in the file, so this is the default from the code, next to a field that the file did
    // set.
    EXPECT_EQ(ads->RewardedSoftCurrency, 400);
    EXPECT_FLOAT_EQ(iap->WhaleAverageRevenue, 5.0f);
    EXPECT_EQ(iap->MinimumDolphinIAPCount, 1);
    EXPECT_FLOAT_EQ(iap->AverageWatchOfferTimeDolphin, 4.0f);
}

TEST_F(FoundationAssets, ToolListsShareTheirToolAssetsAndMasksReadLayerNames) {
    Write("tools/Drill.json", R"({"type": "ToolSettingsSO", "fields": {"UpgradesCount": 7}})");
    // Names the same tool twice on purpose, to see whether it is loaded once or copied.
    Write("tools/All.json", R"({"type": "ToolsListSO", "fields": {"Tools": ["tools/Drill.json", "tools/Drill.json"]}})");
    Write("collect.json", R"({"type": "CollectableSettingsSO", "fields": {"LayerMask": ["Default"]}})");
    auto list = engine::AssetDatabase::Load<game::ToolsListSO>("tools/All.json");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Tools.size(), 2u);
    // Compares addresses: both entries must lead to one shared object, not to two equal ones.
    EXPECT_EQ(list->Tools[0].TryGet(), list->Tools[1].TryGet());
    EXPECT_EQ(list->Tools[0]->UpgradesCount, 7);
    auto collect = engine::AssetDatabase::Load<game::CollectableSettingsSO>("collect.json");
    ASSERT_TRUE(collect);
    // Layer names become bits of a mask, and Default alone sets the lowest bit.
    EXPECT_EQ(collect->LayerMask.value, 1);
    EXPECT_FLOAT_EQ(collect->DelayToReadyToCollect, 0.5f);
}

TEST_F(FoundationAssets, AWrongFieldTypeFailsTheLoad) {
    Write("bad.json", R"({"type": "AdsSettings", "fields": {"RewardedSoftCurrency": "lots"}})");
    // Text in a number field gives no asset at all; it does not fall back to the default of 400 as
    // a missing field does.
    EXPECT_FALSE(engine::AssetDatabase::Load<game::AdsSettings>("bad.json"));
}

}  // namespace
