// Shop records: the earning-speed price rule with its bounds-checked lookups, good kinds,
// panel-size defaults, and the records read from asset files.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "game/interface/shop/CurrencyOfferData.h"
#include "game/interface/shop/EarnSpeedSettings.h"
#include "game/interface/shop/GoodData.h"
#include "game/interface/shop/ShopCategoriesList.h"
#include "game/interface/shop/ShopPanelSettings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;

namespace {

// Checks the shop's price rule and the records that feed it. Two tables of cases drive
// parameterised tests, one pricing a number of minutes at an earning speed, the other sorting good
// categories into upgradable and consumable, while plain tests pin the defaults. The asset test
// joins the pieces: it writes JSON records under a temporary root, loads them through the asset
// database and prices a loaded good with the settings that good refers to.
struct PriceRow {
    const char* name;
    int earnType;
    float speed;
    int minutes;
    // Empty when the kind has no entry in the speed table, in which case the test expects logged
    // errors as well as no price.
    std::optional<int> price;
};
// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as PriceRow;
// otherwise failures would show the row in a generic form.
void PrintTo(const PriceRow& row, std::ostream* os) { *os << row.name; }

class EarnPrice : public heli::test::EngineTest, public ::testing::WithParamInterface<PriceRow> {};

TEST_P(EarnPrice, SpeedTimesMinutesRoundedUpToTensAndNoneForAMissingKind) {
    const PriceRow& row = GetParam();
    game::EarnSpeedSettings settings;
    // With a single entry, 0 is the only kind that can be found; the rows with 1 and -1 fall just
    // outside either end.
    settings.Soft.push_back({game::EarnSpeedTypes::Default, row.speed});
    const auto type = static_cast<game::EarnSpeedTypes>(row.earnType);
    EXPECT_EQ(settings.GetPrice(type, game::CurrencyType::Soft, row.minutes), row.price);
    EXPECT_EQ(settings.GetPrice(type, game::CurrencyType::Hard, row.minutes), row.price) << "the currency changes nothing";
    // This asks whether a price is expected, not how large it is. Both calls above fail for a
    // missing kind, hence two errors.
    EXPECT_EQ(log().Count(LogLevel::Error), row.price ? 0 : 2);
}

// 12.5 * 10 = 125 goes up to 130, and 10 * 30 = 300 is already a multiple of ten, so it stays. 1 *
// 3 = 3 would round to 10 but comes out at the minimum of 40.
INSTANTIATE_TEST_SUITE_P(Table, EarnPrice,
                         ::testing::Values(PriceRow{"RoundsUp", 0, 12.5f, 10, 130}, PriceRow{"Exact", 0, 10.0f, 30, 300},
                                           PriceRow{"AtLeastForty", 0, 1.0f, 3, 40},
                                           PriceRow{"KindPastTheTable", 1, 10.0f, 30, std::nullopt},
                                           PriceRow{"NegativeKind", -1, 10.0f, 30, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no entries even the Default kind is out of range, and the lookup must answer with an empty
// optional.
TEST(EarnSpeed, AnEmptyTableHasNoSpeed) {
    game::EarnSpeedSettings settings;
    EXPECT_EQ(settings.GetSpeed(game::EarnSpeedTypes::Default), std::nullopt);
}

struct KindRow {
    game::ShopCategories category;
    bool upgradable;
    bool consumable;
};
void PrintTo(const KindRow& row, std::ostream* os) { *os << EnumName(row.category); }

class GoodKinds : public ::testing::TestWithParam<KindRow> {};

TEST_P(GoodKinds, UpgradableBelowSpraysConsumableForSpraysAndSyringes) {
    game::GoodData good;
    good.Category = GetParam().category;
    EXPECT_EQ(good.IsUpgradable(), GetParam().upgradable);
    EXPECT_EQ(good.IsConsumable(), GetParam().consumable);
}

// Vaccines and Money answer no to both questions, so a good that is not upgradable cannot be
// assumed consumable.
INSTANTIATE_TEST_SUITE_P(Table, GoodKinds,
                         ::testing::Values(KindRow{game::ShopCategories::Scanners, true, false},
                                           KindRow{game::ShopCategories::Weapons, true, false},
                                           KindRow{game::ShopCategories::Sprays, false, true},
                                           KindRow{game::ShopCategories::Syringes, false, true},
                                           KindRow{game::ShopCategories::Vaccines, false, false},
                                           KindRow{game::ShopCategories::Money, false, false}),
                         [](const auto& info) { return std::string(EnumName(info.param.category)); });

TEST(ShopPanels, TheDefaultSizesAndOffsets) {
    game::ShopPanelSettings s;
    EXPECT_EQ(s.Sizes[0], Vector2(300, 330));
    EXPECT_EQ(s.Sizes[1], Vector2(400, 690));
    EXPECT_EQ(s.Sizes[2], Vector2(425, 727));
    EXPECT_EQ(s.StartOffset, 100.0f);
    EXPECT_EQ(s.FinishOffset, 100.0f);
    EXPECT_EQ(s.BetweenOffset, 10.0f);
    EXPECT_EQ(s.HeightOffsetBetweenSmall, 100.0f);
}

class ShopAssets : public heli::test::EngineTest {
protected:
    // The body runs before the members are destroyed, so the database is cleared while the
    // temporary root still exists.
    ~ShopAssets() override { AssetDatabase::Clear(); }
    heli::test::TempAssetRoot root{"heli-shop"};
};

TEST_F(ShopAssets, RecordsLoadFromTheirFiles) {
    root.Write("shop/Earn.json", R"({"type": "EarnSpeedSettings", "fields": {"Soft": [{"Type": "Default", "Speed": 20}]}})");
    // EarnSettings names the other record by its path, so loading this good has to bring in
    // Earn.json too. EarnType is left out and keeps its default.
    root.Write("shop/NoAds.json", R"({"type": "GoodData", "fields": {"Category": "Money", "PanelSize": "Big",
        "Name": "Shop_NoAds", "Price": {"Type": "InAppPurchase", "ProductName": "Money_1"}, "MinutesPrice": 5,
        "Good": {"Type": "GameCurrency", "Amount": 3}, "EarnSettings": "shop/Earn.json"}})");
    root.Write("shop/Pack.json", R"({"type": "CurrencyOfferData", "fields": {"Price": {"Type": "InAppPurchase"}, "Amount": 5000}})");
    root.Write("shop/Categories.json", R"({"type": "ShopCategoriesList", "fields": {"Categories": [
        {"Category": "Money", "LocalizationCode": "Shop_Money"}]}})");
    auto good = AssetDatabase::Load<game::GoodData>("shop/NoAds.json");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->Category, game::ShopCategories::Money);
    EXPECT_EQ(good->PanelSize, game::ShopPanelSizes::Big);
    EXPECT_EQ(good->Good.Type, game::GoodTypes::GameCurrency);
    EXPECT_EQ(good->Good.Amount, 3);
    EXPECT_TRUE(good->Price.IsIAP());
    ASSERT_TRUE(good->EarnSettings);
    // Speed 20 for 5 minutes gives 100, already a multiple of ten and above the minimum. The
    // default EarnType must match the one entry in Earn.json for this to hold.
    EXPECT_EQ(good->EarnSettings->GetPrice(good->EarnType, game::CurrencyType::Soft, good->MinutesPrice), 100);
    auto pack = AssetDatabase::Load<game::CurrencyOfferData>("shop/Pack.json");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Amount, 5000);
    auto categories = AssetDatabase::Load<game::ShopCategoriesList>("shop/Categories.json");
    ASSERT_TRUE(categories);
    // Stops the test on a wrong count, since the next check indexes the first element.
    ASSERT_EQ(categories->Categories.size(), 1u);
    EXPECT_EQ(categories->Categories[0].LocalizationCode, "Shop_Money");
    EXPECT_EQ(game::Good().Amount, 1) << "a good grants one by default";
}

}  // namespace
