// Skip-ad tokens: the record's operations, the pack assets, the token counter and the rewarded
// button's icon; and the interstitial cooldown table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/SkipAdsOfferSO.h"
#include "game/foundation/save/SkipAdsSaveData.h"
#include "game/monetization/InterstitialCooldownPerPlaytimeSO.h"
#include "game/monetization/RewardedButtonPanel.h"
#include "game/monetization/SkipAdsCounterPanel.h"
#include "game/monetization/SkipAdsOffersList.h"
#include "game/monetization/SkipAdsSettingsSO.h"
#include "tests/game/monetization/AdsScene.h"
#include "tests/support/TempAssetRoot.h"

using game::SkipAdsSaveData;
using game::SkipAdsTypes;

namespace {

// The record.

struct SpendCase {
    const char* name;
    bool infinite;
    int amount;
    bool spent;
    int amountAfter;
    // The amounts listeners should receive, in order. Empty means the call left the amount alone
    // and must stay silent.
    std::vector<int> events;
};
[[maybe_unused]] static void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.name; }

class TokenSpend : public ::testing::TestWithParam<SpendCase> {};

TEST_P(TokenSpend, SpendsOneTokenNeverGoesBelowNoneAndInfiniteNeverRunsOut) {
    const SpendCase& c = GetParam();
    SkipAdsSaveData tokens;
    tokens.IsInfiniteSkipAds = c.infinite;
    tokens.SkipAdsAmount = c.amount;
    std::vector<int> events;
    // The event is static and shared by all records, so the subscription would outlive this test.
    // It holds a reference to the local vector, which is why RemoveTarget(this) has to run before
    // the vector goes out of scope: a later change would otherwise write into a dead one.
    SkipAdsSaveData::OnUpdateSkipAdsAmount.Add(engine::Delegate<int>::Closure(this, [&events](int n) { events.push_back(n); }));
    EXPECT_EQ(tokens.TryToUseSkipAds(), c.spent);
    SkipAdsSaveData::OnUpdateSkipAdsAmount.RemoveTarget(this);
    EXPECT_EQ(tokens.SkipAdsAmount, c.amountAfter);
    EXPECT_EQ(tokens.IsInfiniteSkipAds, c.infinite);
    EXPECT_EQ(events, c.events);
    // Checked on the state after the spend: the row that starts with 1 ends at 0 and must report
    // none left, -2 counts as none as well, and the infinite flag alone is enough for a yes.
    EXPECT_EQ(tokens.HasSkipAds(), c.infinite || c.amountAfter > 0);
}

// A finite spend lowers the amount by one and announces the result, as in 3 -> 2 with the event 2.
// A refused spend changes nothing and is silent, and a negative amount is left as it was rather
// than repaired. An infinite spend succeeds but takes no token: 4 stays 4, so there is nothing to
// announce.
INSTANTIATE_TEST_SUITE_P(Record, TokenSpend,
                         ::testing::Values(SpendCase{"One", false, 1, true, 0, {0}}, SpendCase{"Three", false, 3, true, 2, {2}},
                                           SpendCase{"None", false, 0, false, 0, {}},
                                           SpendCase{"DamagedNegative", false, -2, false, -2, {}},
                                           SpendCase{"Infinite", true, 0, true, 0, {}},
                                           SpendCase{"InfiniteWithTokens", true, 4, true, 4, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SkipAdsRecord, GrantsAddAndAnnounceRefuseNegativeAmountsAndSaturate) {
    SkipAdsSaveData tokens;
    std::vector<int> events;
    SkipAdsSaveData::OnUpdateSkipAdsAmount.Add(engine::Delegate<int>::Closure(&tokens, [&events](int n) { events.push_back(n); }));
    tokens.AddSkipAds(5);
    // Refused without an event: the test makes four grants, but only three numbers are expected at
    // the end.
    tokens.AddSkipAds(-3);
    EXPECT_EQ(tokens.SkipAdsAmount, 5) << "tokens are only spent one by one";
    // Seven below the largest int, so adding 100 would overflow; the grant stops at 2147483647
    // instead. Writing the field directly raises no event, so neither 2147483640 nor -4 appears in
    // the expected list.
    tokens.SkipAdsAmount = 2147483640;
    tokens.AddSkipAds(100);
    EXPECT_EQ(tokens.SkipAdsAmount, 2147483647);
    tokens.SkipAdsAmount = -4;  // a damaged record
    // The negative amount counts as zero before the grant: the result is 2, not -4 + 2 = -2.
    tokens.AddSkipAds(2);
    EXPECT_EQ(tokens.SkipAdsAmount, 2);
    SkipAdsSaveData::OnUpdateSkipAdsAmount.RemoveTarget(&tokens);
    EXPECT_EQ(events, (std::vector<int>{5, 2147483647, 2}));
}

TEST(SkipAdsRecord, ABoughtPackIsRecordedAndOnlyTheInfiniteOneSetsTheFlagForGood) {
    game::SkipAdsOfferSO small, infinite;
    small.Type = SkipAdsTypes::Small;
    infinite.Type = SkipAdsTypes::Infinite;
    infinite.IsInfinite = true;
    SkipAdsSaveData tokens;
    EXPECT_TRUE(tokens.IsReadyToShowOffer());
    tokens.OnBuySkipAdsOffer(small);
    EXPECT_FALSE(tokens.IsInfiniteSkipAds);
    tokens.OnBuySkipAdsOffer(infinite);
    // A finite pack bought after the infinite one must not reset the flag. It is still appended,
    // so the list keeps duplicates and the order of purchase.
    tokens.OnBuySkipAdsOffer(small);
    EXPECT_TRUE(tokens.IsInfiniteSkipAds);
    EXPECT_EQ(tokens.BuyedSkipAds, (std::vector<SkipAdsTypes>{SkipAdsTypes::Small, SkipAdsTypes::Infinite, SkipAdsTypes::Small}));
    EXPECT_FALSE(tokens.IsReadyToShowOffer());
}

// The assets.

class SkipAdsAssets : public ::testing::Test {
protected:
    // The database is reached through static calls, so its contents would carry over between
    // tests. Clearing on both sides keeps a test from seeing earlier assets and from leaving its
    // own behind.
    SkipAdsAssets() { engine::AssetDatabase::Clear(); }
    ~SkipAdsAssets() override { engine::AssetDatabase::Clear(); }
};

TEST_F(SkipAdsAssets, TheShippedPacksStandAtTheirKindsIndexAndOnlyTheLastIsInfinite) {
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    auto list = engine::AssetDatabase::Load<game::SkipAdsOffersList>("configs/monetization/skipads/SkipAdsOffersList.json");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->SkipAdsOffers.size(), 5u);
    // Walks the enum rather than the list, so a kind without a pack fails here with its name. The
    // ASSERT ends the test before the null pointer is used on the following lines.
    for (SkipAdsTypes type : engine::EnumValues<SkipAdsTypes>()) {
        const game::SkipAdsOfferSO* pack = list->Get(type);
        ASSERT_NE(pack, nullptr) << engine::EnumName(type);
        EXPECT_EQ(pack->Type, type);
        EXPECT_EQ(pack->IsInfinite, type == SkipAdsTypes::Infinite);
        EXPECT_EQ(pack->NotInfinite(), !pack->IsInfinite);
        if (pack->NotInfinite()) {
            EXPECT_GT(pack->Amount, 0);
        }
    }
    auto settings = engine::AssetDatabase::Load<game::SkipAdsSettingsSO>("configs/monetization/skipads/SkipAdsSettings.json");
    ASSERT_TRUE(settings);
    EXPECT_GE(settings->ShowEveryXRewarded, 1);
}

TEST_F(SkipAdsAssets, AListOutOfOrderAndAPackWithNegativeTokensAreRefused) {
    heli::test::TempAssetRoot root("heli-skipads");
    root.Write("small.json", R"({"type": "SkipAdsOfferSO", "fields": {"Type": "Small", "Amount": 5}})");
    root.Write("big.json", R"({"type": "SkipAdsOfferSO", "fields": {"Type": "Big", "Amount": 30}})");
    root.Write("bad.json", R"({"type": "SkipAdsOfferSO", "fields": {"Type": "Medium", "Amount": -1}})");
    // Small stands at its own index 0, Big at index 1 does not. Both packs are valid by
    // themselves, so the refusal comes from the order alone and the error must point at
    // SkipAdsOffers[1].
    root.Write("list.json", R"({"type": "SkipAdsOffersList", "fields": {"SkipAdsOffers": ["small.json", "big.json"]}})");
    std::vector<engine::AssetError> problems;
    EXPECT_FALSE(engine::AssetDatabase::Load<game::SkipAdsOffersList>("list.json", problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().ToString().find("SkipAdsOffers[1]"), std::string::npos) << problems.front().ToString();
    problems.clear();
    EXPECT_FALSE(engine::AssetDatabase::Load<game::SkipAdsOfferSO>("bad.json", problems));
    EXPECT_FALSE(problems.empty());
}

struct CooldownCase {
    int playtime;
    int cooldown;
    friend void PrintTo(const CooldownCase& c, std::ostream* os) { *os << c.playtime << " s -> " << c.cooldown << " s"; }
};
class InterstitialCooldownTable : public ::testing::TestWithParam<CooldownCase> {};

TEST_P(InterstitialCooldownTable, TakesTheLastPlayTimeBelowOrTheDefault) {
    game::InterstitialCooldownPerPlaytimeSO table;
    table.DefaultCooldown = 90;
    // Parallel lists: the cooldown at an index applies once the play time has passed the one at
    // that index. The comparison is strict, so 600 still takes the default 90 while 601 takes 75;
    // 2000 has passed 600 and 1800 and takes 60.
    table.Playtime = {600, 1800, 3600};
    table.Cooldown = {75, 60, 45};
    EXPECT_EQ(table.GetCooldown(GetParam().playtime), GetParam().cooldown);
}

INSTANTIATE_TEST_SUITE_P(Table, InterstitialCooldownTable,
                         ::testing::Values(CooldownCase{0, 90}, CooldownCase{600, 90}, CooldownCase{601, 75},
                                           CooldownCase{1800, 75}, CooldownCase{2000, 60}, CooldownCase{99999, 45}),
                         [](const ::testing::TestParamInfo<CooldownCase>& info) {
                             return "Playtime" + std::to_string(info.param.playtime);
                         });

TEST_F(SkipAdsAssets, ACooldownTableWithoutOneCooldownPerPlayTimeIsRefused) {
    heli::test::TempAssetRoot root("heli-cooldowns");
    // Two play times but one cooldown: a play time of 25 would have no entry to read, so the table
    // is refused on load and not at a lookup.
    root.Write("c.json", R"({"type": "InterstitialCooldownPerPlaytimeSO", "fields": {"Playtime": [10, 20], "Cooldown": [5]}})");
    std::vector<engine::AssetError> problems;
    EXPECT_FALSE(engine::AssetDatabase::Load<game::InterstitialCooldownPerPlaytimeSO>("c.json", problems));
    EXPECT_FALSE(problems.empty());
}

// The counter and the rewarded button's icon, in a scene with the ad placements.

constexpr const char* TokenUi = R"({"objects": [
  {"name": "AdsSystem", "components": [{"type": "AdsSystem"}]},
  {"name": "SaveSystem", "components": [{"type": "SaveSystem", "fields": {"_isSaveDisabled": true,
     "_missionOrderConfig": "configs/missions/MissionOrder.json"}}]},
  {"name": "Counter", "id": "counter", "components": [
     {"type": "CanvasGroup", "fields": {"alpha": 0}},
     {"type": "SkipAdsCounterPanel", "fields": {"_canvasGroup": "#counter/CanvasGroup", "_skipAdsCounter": "#counterText/Text",
        "_appearTime": 0.2, "_showTime": 1.0}}],
   "children": [{"name": "CounterText", "id": "counterText", "components": [{"type": "Text"}]}]},
  {"name": "Panel", "id": "panel", "components": [
     {"type": "RewardedButtonPanel", "fields": {"_placementType": "X2", "_rewardedButton": "#button/Button",
        "_rewardedButtonImage": "#button/Image", "_rewardedIcon": "#icon/Image",
        "_adIconsConfig": "configs/monetization/RewardedAdIcons.json", "_rewardedButtonText": "#label/Text"}}],
   "children": [{"name": "Button", "id": "button", "components": [{"type": "Image"}, {"type": "Button"}], "children": [
     {"name": "Icon", "id": "icon", "components": [{"type": "Image"}]},
     {"name": "Label", "id": "label", "components": [{"type": "Text"}]}]}]}
]})";

class TokenUiTest : public heli::test::AdsScene {
protected:
    void SetUp() override {
        LoadScene(TokenUi);
        save = game::SaveSystem::Instance();
        ASSERT_NE(save, nullptr);
        save->Data().Tutorial.IsBattleTutorialCompleted = true;
        save->Data().Tutorial.IsHubTutorialCompleted = true;
        Step();
    }
    SkipAdsSaveData& Tokens() { return save->Data().SkipAds; }
    float Alpha() { return Find<engine::CanvasGroup>("Counter")->alpha(); }
};

TEST_F(TokenUiTest, TheCounterShowsEachChangeAndASecondChangeStartsTheShowAgain) {
    EXPECT_EQ(Find<engine::Text>("CounterText")->text(), "0") << "read from the save when it starts";
    // The appear time is 0.2 s and the show time 1.0 s, so 0.5 s later the panel is fully visible
    // and stays so until 1.2 s.
    Tokens().AddSkipAds(3);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Find<engine::Text>("CounterText")->text(), "3");
    EXPECT_EQ(Find<game::SkipAdsCounterPanel>("Counter")->LastAmount(), 3);
    Seconds(0.4);  // into the show time
    // Comes 0.9 s into the first show. Nothing is stepped before the next checks, so the panel has
    // to react inside the event call: alpha falls back and the text changes at once.
    Tokens().TryToUseSkipAds();
    EXPECT_LT(Alpha(), 0.2f) << "the show starts again from nothing";
    EXPECT_EQ(Find<engine::Text>("CounterText")->text(), "2");
    // Now 1.8 s after the first change, when the first show would have faded from 1.2 s on, but
    // only 0.9 s into the second, which holds until 1.2 s.
    Seconds(0.9);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the first show's fade-out was stopped";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(TokenUiTest, TheRewardedButtonsIconTurnsFromTokenToAdWhenTheLastTokenIsSpent) {
    Tokens().SkipAdsAmount = 1;
    auto* panel = Find<game::RewardedButtonPanel>("Panel");
    ASSERT_TRUE(panel->TryToActivate(engine::Action([] {}), "", ""));
    EXPECT_EQ(Find<engine::Image>("Icon")->sprite(), "ui_icon_skip_ads");
    // The icon is checked without a frame in between, so the panel must follow the token event
    // itself and not wait for an update.
    Tokens().TryToUseSkipAds();
    EXPECT_EQ(Find<engine::Image>("Icon")->sprite(), "ui_icon_ad");
    Tokens().AddSkipAds(2);
    EXPECT_EQ(Find<engine::Image>("Icon")->sprite(), "ui_icon_skip_ads");
}

TEST_F(TokenUiTest, AnOfferMadeAgainWithinAFrameRunsOneShine) {
    auto* panel = Find<game::RewardedButtonPanel>("Panel");
    ASSERT_TRUE(panel->TryToActivate(engine::Action([] {}), "", ""));
    // No frame runs between the two activations, so a shine started by the first would still be
    // alive if nothing stopped it. Two running together would move the value by about 0.4 in the
    // second measured below, well outside the 0.02 tolerance.
    panel->Deactivate();
    ASSERT_TRUE(panel->TryToActivate(engine::Action([] {}), "", ""));
    const float start = panel->ShineEffect();
    Seconds(1.0);
    EXPECT_NEAR(panel->ShineEffect() - start, 0.2f, 0.02f) << "the shine moves 0.2 a second";
}

}  // namespace
