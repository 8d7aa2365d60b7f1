// The ad-behaviour segments: the comparisons at their edges, the first matching entry with
// entry 0 as the never-tested default, the player measured from the save (rewarded ads per
// whole hour), the announced pacing, and the shipped list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "game/foundation/save/SaveData.h"
#include "game/monetization/AdBehaviourList.h"
#include "game/monetization/SegmentationHandler.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TempAssetRoot.h"

namespace {

using game::AdBehaviourData;
using game::AdBehaviourParameter;
using game::ComparsionTypes;

struct ComparisonRow {
    const char* name;
    ComparsionTypes comparison;
    int value;
    bool accepted;
};
[[maybe_unused]] static void PrintTo(const ComparisonRow& r, std::ostream* os) { *os << r.name; }

class Comparisons : public ::testing::TestWithParam<ComparisonRow> {};

TEST_P(Comparisons, CompareTheMeasuredValueWithTheDesignersValueOf3) {
    // The measured value is the left side of the comparison and the designer's 3 the right: Less
    // with 2 asks 2 < 3. With the sides swapped, Less would act as Greater and fail its rows.
    const AdBehaviourParameter parameter{GetParam().comparison, 3};
    EXPECT_EQ(parameter.IsComparsionSuccessful(GetParam().value), GetParam().accepted);
}

// The four ordering comparisons are each tried on the two neighbouring values where the answer
// flips, so mixing up a strict and an inclusive form shows. The last row measures exactly 3: an
// unknown comparison that fell back to one of the three forms including equality would accept it
// and fail.
INSTANTIATE_TEST_SUITE_P(Table, Comparisons,
                         ::testing::Values(ComparisonRow{"Less accepts 2", ComparsionTypes::Less, 2, true},
                                           ComparisonRow{"Less refuses 3", ComparsionTypes::Less, 3, false},
                                           ComparisonRow{"LessOrEqual accepts 3", ComparsionTypes::LessOrEqual, 3, true},
                                           ComparisonRow{"LessOrEqual refuses 4", ComparsionTypes::LessOrEqual, 4, false},
                                           ComparisonRow{"Equal accepts 3", ComparsionTypes::Equal, 3, true},
                                           ComparisonRow{"Equal refuses 2", ComparsionTypes::Equal, 2, false},
                                           ComparisonRow{"GreaterOrEqual accepts 3", ComparsionTypes::GreaterOrEqual, 3, true},
                                           ComparisonRow{"GreaterOrEqual refuses 2", ComparsionTypes::GreaterOrEqual, 2, false},
                                           ComparisonRow{"Greater accepts 4", ComparsionTypes::Greater, 4, true},
                                           ComparisonRow{"Greater refuses 3", ComparsionTypes::Greater, 3, false},
                                           ComparisonRow{"an unknown comparison refuses all",
                                                         static_cast<ComparsionTypes>(9), 3, false}),
                         heli::test::ByCaseName());

// A segment of players with exactly `sessions` launches (the other conditions always met).
engine::AssetRef<game::AdBehaviour> Sessions(ComparsionTypes comparison, int sessions) {
    auto b = engine::MakeAsset<game::AdBehaviour>();
    // Zero is a low enough limit because the pick test measures 0 play time, 0 rewarded ads an
    // hour and 0 purchases, and 0 >= 0 holds. That leaves the session count to decide each match.
    for (AdBehaviourParameter* p : {&b->Playtime, &b->RVPerHour, &b->IAP}) *p = {ComparsionTypes::GreaterOrEqual, 0};
    b->Sessions = {comparison, sessions};
    return b;
}

// The cooldown doubles as a label in the pick test: 100 plus the entry's index, so a returned
// config tells which entry it came from.
engine::AssetRef<game::AdBehaviourInterstitialConfig> Pacing(int cooldown) {
    auto c = engine::MakeAsset<game::AdBehaviourInterstitialConfig>();
    c->InterstitialCooldown = cooldown;
    return c;
}

struct PickRow {
    const char* name;
    int sessions;
    int entries;   // how many of the list's entries it holds
    int expected;  // the entry picked (its pacing is 100 + index); -1: the empty pair
};
[[maybe_unused]] static void PrintTo(const PickRow& r, std::ostream* os) { *os << r.name; }

class Picks : public ::testing::TestWithParam<PickRow> {};

// Entry 0: at least 5 sessions; 1: 9; 2: at least 7; 3: 8; 4: no behaviour; 5: more than 6.
TEST_P(Picks, TheFirstMatchingEntryFromIndex1ElseEntry0) {
    // The conditions overlap, so position decides: 8 sessions meet both entry 2 (at least 7) and
    // the exact entry 3, and 2 wins by coming first. Entry 4 has a config but a null behaviour.
    // With 5 or 1 sessions none of entries 1, 2, 3 and 5 matches, so taking the null for a match
    // would give 104 where 100 is expected.
    const std::vector<game::AdBehaviourSettings> all{
        {Sessions(ComparsionTypes::GreaterOrEqual, 5), Pacing(100)},       {Sessions(ComparsionTypes::Equal, 9), Pacing(101)},
        {Sessions(ComparsionTypes::GreaterOrEqual, 7), Pacing(102)}, {Sessions(ComparsionTypes::Equal, 8), Pacing(103)},
        {engine::AssetRef<game::AdBehaviour>(), Pacing(104)},     {Sessions(ComparsionTypes::Greater, 6), Pacing(105)}};
    auto list = engine::MakeAsset<game::AdBehaviourList>();
    list->Behaviours.assign(all.begin(), all.begin() + GetParam().entries);
    const game::AdBehaviourSettings picked = list->GetBehaviour(AdBehaviourData(0, GetParam().sessions, 0, 0));
    // With no entry 0 to fall back on, both references come back null, so a caller has to test
    // Config before reading it.
    if (GetParam().expected < 0) {
        EXPECT_FALSE(picked.Config);
        EXPECT_FALSE(picked.Behaviour);
    } else {
        ASSERT_TRUE(picked.Config);
        EXPECT_EQ(picked.Config->InterstitialCooldown, 100 + GetParam().expected);
    }
}

// The row with 1 session shows that entry 0 is not tested: 1 misses its own limit of 5, yet entry
// 0 is returned.
INSTANTIATE_TEST_SUITE_P(Table, Picks,
                         ::testing::Values(PickRow{"entries 0, 2 and 5 match: 2, entry 0 is never tested", 7, 6, 2},
                                           PickRow{"entries 0, 2, 3 and 5 match: 2", 8, 6, 2},
                                           PickRow{"entries 0, 1, 2 and 5 match: 1", 9, 6, 1},
                                           PickRow{"only entry 0 matches: still 0, never tested", 5, 6, 0},
                                           PickRow{"nothing matches: 0", 1, 6, 0},
                                           PickRow{"a single entry: 0", 9, 1, 0},
                                           PickRow{"an empty list: the empty pair", 9, 0, -1}),
                         heli::test::ByCaseName());

struct MeasureRow {
    const char* name;
    int playtime;
    int rewarded;
    int perHour;
};
[[maybe_unused]] static void PrintTo(const MeasureRow& r, std::ostream* os) { *os << r.name; }

class Measures : public ::testing::TestWithParam<MeasureRow> {};

TEST_P(Measures, RewardedAdsPerWholeHourWithTheDivisor1BelowTwoHours) {
    game::AnalyticsData analytics;
    analytics.Playtime = GetParam().playtime;
    analytics.SessionCount = 4;
    // Alternates two placements, starting with FreeMoney: 3 ads become 2 FreeMoney and 1 X2. The
    // expected rates hold only if the measure adds the placements together.
    for (int i = 0; i < GetParam().rewarded; ++i)
        analytics.AddRewarded(i % 2 ? game::RewardedPlacementTypes::X2 : game::RewardedPlacementTypes::FreeMoney);
    // The same product bought twice has to measure as 2, so purchases are counted, not distinct
    // products.
    analytics.AddIAP(game::ShopProductNames::RemoveAds);
    analytics.AddIAP(game::ShopProductNames::RemoveAds);
    EXPECT_EQ(game::SegmentationHandler::Measure(analytics), AdBehaviourData(GetParam().playtime, 4, GetParam().perHour, 2));
}

// Both divisions drop the fraction: 5400 s is 1 whole hour, so 6 ads give 6; 7200 s gives 6 / 2 =
// 3; 18000 s gives 6 / 5 = 1. Play times of 0 and -7200 s would make the divisor 0 and -2, so it
// is held at 1 or more. The play time itself is still reported unchanged, negative or not.
INSTANTIATE_TEST_SUITE_P(Table, Measures,
                         ::testing::Values(MeasureRow{"no play yet", 0, 3, 3}, MeasureRow{"one hour", 3600, 4, 4},
                                           MeasureRow{"an hour and a half", 5400, 6, 6},
                                           MeasureRow{"two hours", 7200, 6, 3}, MeasureRow{"five hours", 18000, 6, 1},
                                           MeasureRow{"a stored negative play time", -7200, 6, 6}),
                         heli::test::ByCaseName());

class SegmentationTest : public heli::test::EngineTest {
protected:
    SegmentationTest() {
        game::SegmentationHandler::ClearInstance();
        // `this` is given as the target as well as captured, because the destructor removes the
        // subscription by that target. Subscribing before the component exists also records
        // anything announced while it is being created.
        game::SegmentationHandler::OnSetInterstitialConfig.Add(engine::Delegate<const game::AdBehaviourInterstitialConfig&>::Closure(
            this, [this](const game::AdBehaviourInterstitialConfig& c) { heard.push_back({c.InterstitialCooldown, c.AdPauseCooldown}); }));
        handler = engine::GameObject::Create("SegmentationHandler")->AddComponent<game::SegmentationHandler>();
    }
    ~SegmentationTest() override {
        // The event is static and outlives the fixture. A closure left in it would write to a
        // destroyed `heard` the next time a pacing is announced.
        game::SegmentationHandler::OnSetInterstitialConfig.RemoveTarget(this);
        game::SegmentationHandler::ClearInstance();
    }
    game::SegmentationHandler* handler = nullptr;
    std::vector<std::pair<int, int>> heard;  // interstitial and ad-pause cooldowns announced
};

TEST_F(SegmentationTest, WithoutAListOrWithAnEmptyOneTheDefaultPacingIsAnnounced) {
    game::SaveData data;
    handler->OnFinishLoading(data);
    handler->SetBehaviourConfig(engine::MakeAsset<game::AdBehaviourList>());
    handler->OnFinishLoading(data);
    // Comparing the whole vector checks the count too: one announcement per OnFinishLoading, and
    // none from SetBehaviourConfig. This fallback of 0 and 360 differs from the shipped list's own
    // default entry, which is 60 and 360.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 360}, {0, 360}}));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 2);
}

struct ShippedRow {
    const char* name;
    int sessions;
    int playtime;
    int rewarded;
    int purchases;
    std::pair<int, int> pacing;
};
[[maybe_unused]] static void PrintTo(const ShippedRow& r, std::ostream* os) { *os << r.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one SegmentationTest already has.
class ShippedSegments : public SegmentationTest, public ::testing::WithParamInterface<ShippedRow> {};

TEST_P(ShippedSegments, PlayersGetTheirSegmentsPacing) {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    ASSERT_TRUE(src && *src);
    engine::AssetDatabase::SetRoot(std::filesystem::path(src) / "assets");
    std::vector<engine::AssetError> problems;
    auto list = engine::AssetDatabase::Load<game::AdBehaviourList>("configs/monetization/AdBehaviourList.json", problems);
    // The root is shared state, so it is put back before the assertion below. ASSERT_TRUE returns
    // on failure, and a restore placed after it would be skipped, leaving later tests in the
    // process on this root.
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    ASSERT_TRUE(list) << (problems.empty() ? "" : problems.front().ToString());
    handler->SetBehaviourConfig(list);

    game::SaveData data;
    data.Analytics.SessionCount = GetParam().sessions;
    data.Analytics.Playtime = GetParam().playtime;
    for (int i = 0; i < GetParam().rewarded; ++i) data.Analytics.AddRewarded(game::RewardedPlacementTypes::X2);
    for (int i = 0; i < GetParam().purchases; ++i) data.Analytics.AddIAP(game::ShopProductNames::RemoveAds);
    handler->OnFinishLoading(data);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{GetParam().pacing}));
}

// Rates use whole hours: 9000 s is 2 hours, so 4 ads make 2 an hour and 10 make 5. 600 s counts as
// 1 hour, which gives the last player 3 an hour and 9 sessions; the payer's pacing still applies,
// so a purchase outweighs both.
INSTANTIATE_TEST_SUITE_P(Table, ShippedSegments,
                         ::testing::Values(ShippedRow{"a new player keeps the default", 1, 600, 0, 0, {60, 360}},
                                           ShippedRow{"a returning player without rewarded ads", 5, 9000, 0, 0, {45, 300}},
                                           ShippedRow{"a returning player watching 2 an hour", 5, 9000, 4, 0, {60, 360}},
                                           ShippedRow{"a returning player watching 5 an hour", 5, 9000, 10, 0, {90, 420}},
                                           ShippedRow{"a payer", 1, 600, 0, 1, {180, 600}},
                                           ShippedRow{"a payer watching rewarded ads", 9, 600, 3, 2, {180, 600}}),
                         heli::test::ByCaseName());

TEST(AdBehaviourListFile, AnEmptyListAndEntriesWithoutTheirAssetsAreRefusedWhenLoaded) {
    heli::test::TempAssetRoot root("ad-behaviours");
    root.Write("Empty.json", R"({"type": "AdBehaviourList", "fields": {"Behaviours": []}})");
    root.Write("Config.json", R"({"type": "AdBehaviourInterstitialConfig", "fields": {"InterstitialCooldown": 30}})");
    root.Write("Gaps.json", R"({"type": "AdBehaviourList", "fields": {"Behaviours": [
        {"Config": "Config.json"}, {"Config": "Config.json"}, {}]}})");
    std::vector<engine::AssetError> problems;
    EXPECT_FALSE(engine::AssetDatabase::Load<game::AdBehaviourList>("Empty.json", problems));
    EXPECT_EQ(problems.size(), 1u);
    // Emptied so that the count below belongs to Gaps.json alone.
    problems.clear();
    EXPECT_FALSE(engine::AssetDatabase::Load<game::AdBehaviourList>("Gaps.json", problems));
    // Entries 0 and 1 have the same fields, but only entry 1 needs a behaviour, since entry 0 is
    // picked without being tested. The empty entry 2 lacks both assets, so the sum is 0 + 1 + 2 =
    // 3.
    EXPECT_EQ(problems.size(), 3u) << "entry 1 without a behaviour, entry 2 without either; entry 0 may lack one";
}

}  // namespace
