// Lookups and small operations of the save record's sub-records.
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/store/JsonArchive.h"
#include "game/foundation/save/DailyRewardSaveData.h"
#include "game/foundation/save/PlayerLevelSaveData.h"
#include "game/foundation/save/SaveData.h"
#include "game/foundation/save/ShopCategoryData.h"
#include "game/foundation/save/ShopConsumableData.h"

using namespace game;

namespace {

TEST(SaveRecords, AFreshRecordHasEveryMemberCreated) {
    const SaveData data;
    EXPECT_FALSE(data.Tutorial.IsBattleTutorialCompleted);
    EXPECT_FALSE(data.Tutorial.IsHubTutorialCompleted);
    EXPECT_TRUE(data.Helicopters.Helicopters.empty());
    // The active helicopter is named although the map is still empty; its record comes into being
    // at the first lookup.
    EXPECT_EQ(data.Helicopters.ActiveHelicopter, HelicopterTypes::MH6_Little_Bird);
    // Both currencies have an explicit zero entry in a new record, unlike a loaded one, which
    // holds just what its file names.
    EXPECT_EQ(data.Resources.Resources, (std::map<CurrencyType, int>{{CurrencyType::Soft, 0}, {CurrencyType::Hard, 0}}));
    EXPECT_TRUE(data.Missions.Missions.empty());
    EXPECT_TRUE(data.Ads.IsAdsEnabled);
    EXPECT_TRUE(data.Settings.Sound && data.Settings.Vibrate && data.Settings.Music);
    EXPECT_EQ(data.Settings.MusicVolume, 10);
    EXPECT_EQ(data.Analytics, AnalyticsData{});
    EXPECT_TRUE(data.Sessions.Sessions.empty());
    EXPECT_FALSE(data.SkipAds.IsInfiniteSkipAds);
    EXPECT_EQ(data.SkipAds.SkipAdsAmount, 0);
    EXPECT_TRUE(data.SkipAds.BuyedSkipAds.empty());
}

TEST(SaveRecords, APurchaseRecordIsCreatedWithFullSizeArraysAndTheCurrentTime) {
    engine::FakeWallClock clock(engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    // Set before the record is built, because the constructor reads the current time, and reset
    // straight afterwards because the fake is a local object.
    engine::WallClock::Set(&clock);
    const PurchasesData iap;
    engine::WallClock::Set(nullptr);
    // These fixed lengths belong to a newly created record. A loaded list keeps its stored length,
    // so code that indexes into it cannot count on them.
    EXPECT_EQ(iap.SpecialOffers, std::vector<int>(32, 0));
    EXPECT_EQ(iap.StarterOffers, std::vector<int>(48, 0));
    EXPECT_EQ(iap.StarterOffersRejects, std::vector<int>(48, 0));
    EXPECT_EQ(iap.SmartOffers, std::vector<int>(32, 0));
    EXPECT_EQ(iap.InitialOffers, std::vector<int>(8, 0));
    EXPECT_FALSE(iap.SmartOfferResult.has_value());
    EXPECT_EQ(iap.Type, PlayerPayingBehaviourTypes::Fry);
    // The fake does not move by itself, so asking it directly still gives the moment at which the
    // record was built.
    EXPECT_EQ(iap.LastSubsctiptionBonusDate, clock.UtcNow());
    EXPECT_EQ(SmartOfferShowResult().Debug(), "Smart_Offer_Start_1: False");
    EXPECT_EQ(SmartOfferShowResult(SmartOfferType::Smart_Offer_High_2, true).Debug(), "Smart_Offer_High_2: True");
}

// --- weapon slot lookups -------------------------------------------------------------------

struct SlotCase {
    const char* name;
    std::function<int(WeaponSlotSaveData&)> call;  // the answer (0/1 for bools)
    int answer;
    std::vector<int> modelsAfter;  // model numbers with a record afterwards
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class WeaponSlotLookups : public testing::TestWithParam<SlotCase> {};

TEST_P(WeaponSlotLookups, AnswerAndCreateOnlyWhatTheyShould) {
    WeaponSlotSaveData slot;
    // Each case starts from this slot: model 1 is owned at level 3 and nothing is selected, so
    // SelectedModelId is -1.
    slot.Models.emplace(1, WeaponModelSaveData(true));
    slot.Models.at(1).Level = 3;
    const SlotCase& c = GetParam();
    EXPECT_EQ(c.call(slot), c.answer);
    // Collects the keys in ascending order, which is why a record under -1 is expected ahead of
    // model 1.
    std::vector<int> models;
    for (const auto& entry : slot.Models) models.push_back(entry.first);
    EXPECT_EQ(models, c.modelsAfter);
}

// Asking for a model from 0 upwards creates its missing record, even from a read such as
// GetLevel(5), while a negative number is answered with 0 and leaves no trace. GetSelectedSaveData
// is the exception: it has to return a reference, so with no selection it creates a record under
// -1. The unlock case packs two checks into one number: model 6 selected and owned gives 6 * 10 +
// 1 = 61.
INSTANTIATE_TEST_SUITE_P(
    SaveRecords, WeaponSlotLookups,
    testing::Values(
        SlotCase{"LevelOfNegativeModel", [](auto& s) { return s.GetLevel(-1); }, 0, {1}},
        SlotCase{"LevelOfKnownModel", [](auto& s) { return s.GetLevel(1); }, 3, {1}},
        SlotCase{"LevelOfMissingModel", [](auto& s) { return s.GetLevel(5); }, 0, {1, 5}},
        SlotCase{"IsOpenOfNegativeModel", [](auto& s) { return int(s.IsOpen(-2)); }, 0, {1}},
        SlotCase{"IsOpenOfMissingModel", [](auto& s) { return int(s.IsOpen(3)); }, 0, {1, 3}},
        SlotCase{"IsOpenOfOwnedModel", [](auto& s) { return int(s.IsOpen(1)); }, 1, {1}},
        SlotCase{"SelectedLevelWithNoSelection", [](auto& s) { return s.GetSelectedLevel(); }, 0, {1}},
        SlotCase{"SelectedRecordWithNoSelection", [](auto& s) { return s.GetSelectedSaveData().Level; }, 0, {-1, 1}},
        SlotCase{"UpgradeNegativeModel", [](auto& s) { s.UpgradeLevel(-1); return 0; }, 0, {1}},
        SlotCase{"UpgradeMissingModel", [](auto& s) { s.UpgradeLevel(4); return s.Models.at(4).Level; }, 1, {1, 4}},
        SlotCase{"SetLevelNegativeModel", [](auto& s) { s.SetLevel(-3, 7); return 0; }, 0, {1}},
        SlotCase{"SetLevelMissingModel", [](auto& s) { s.SetLevel(2, 7); return s.GetLevel(2); }, 7, {1, 2}},
        SlotCase{"UnlockSelectsAndOwns",
                 [](auto& s) { s.Unlock(6); return s.SelectedModelId * 10 + int(s.Models.at(6).IsOpen); }, 61, {1, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveRecords, LevelsSaturateInsteadOfOverflowing) {
    WeaponSlotSaveData slot;
    slot.SetLevel(1, INT_MAX);
    // One more level would overflow the int, so the upgrade must leave the value where it is.
    slot.UpgradeLevel(1);
    EXPECT_EQ(slot.GetLevel(1), INT_MAX);
    HelicopterUpgradeSaveData upgrades;
    upgrades.Upgrades[HelicopterUpgradeTypes::General] = INT_MAX;
    upgrades.Upgrade(HelicopterUpgradeTypes::General);
    EXPECT_EQ(upgrades.GetLevel(HelicopterUpgradeTypes::General), INT_MAX);
}

TEST(SaveRecords, HelicopterLookupsCreateMissingRecords) {
    HelicoptersSaveData helicopters;
    // The lookup returns a reference to the stored record, created on demand. It has to stay valid
    // when other helicopters are added, which the address comparison below checks.
    HelicopterSaveData& apache = helicopters.GetHelicopterData(HelicopterTypes::AH_64D_Apache);
    EXPECT_FALSE(apache.IsOpen);
    // A new helicopter starts with its General track at level 0 and no weapon slots.
    EXPECT_EQ(apache.Upgrades.Upgrades, (std::map<HelicopterUpgradeTypes, int>{{HelicopterUpgradeTypes::General, 0}}));
    EXPECT_TRUE(apache.Weapons.empty());

    helicopters.Open(HelicopterTypes::UH_1B_Huey);
    // Two upgrades from level 0 must both land in the one record: the level read through the
    // active helicopter is 2.
    helicopters.Upgrade(HelicopterTypes::UH_1B_Huey);
    helicopters.Upgrade(HelicopterTypes::UH_1B_Huey);
    helicopters.Choose(HelicopterTypes::UH_1B_Huey);
    HelicopterSaveData& active = helicopters.GetActiveHelicopterData();
    EXPECT_TRUE(active.IsOpen);
    EXPECT_EQ(active.Upgrades.GetLevel(HelicopterUpgradeTypes::General), 2);
    EXPECT_EQ(&active, &helicopters.Helicopters.at(HelicopterTypes::UH_1B_Huey));
    EXPECT_EQ(&apache, &helicopters.Helicopters.at(HelicopterTypes::AH_64D_Apache));  // still the same record

    WeaponSlotSaveData& rockets = apache.GetWeaponData(WeaponTypes::Rocket);
    EXPECT_EQ(rockets.SelectedModelId, -1);
    // Opening a weapon changes the slot already held by reference, making the model both owned and
    // selected.
    apache.OpenWeapon(WeaponTypes::Rocket, 2);
    EXPECT_EQ(rockets.SelectedModelId, 2);
    EXPECT_TRUE(rockets.IsOpen(2));
}

TEST(SaveRecords, AnUpgradeTrackMissingFromALoadedRecordReadsAsLevelZero) {
    HelicopterUpgradeSaveData upgrades;
    // The empty object replaces the default map, so even the General track is gone. Reading it
    // gives 0, and upgrading it starts from 0 and stores 1.
    engine::FromJson(engine::OrderedJson::parse(R"({"Upgrades": {}})"), upgrades);
    ASSERT_TRUE(upgrades.Upgrades.empty());
    EXPECT_EQ(upgrades.GetLevel(HelicopterUpgradeTypes::General), 0);
    upgrades.Upgrades.clear();
    upgrades.Upgrade(HelicopterUpgradeTypes::General);
    EXPECT_EQ(upgrades.GetLevel(HelicopterUpgradeTypes::General), 1);
}

// --- SetupWeaponType -----------------------------------------------------------------------

struct Model {
    // One row of a slot's contents, flat enough to be written out in the case tables and compared
    // as a whole.
    int number;
    bool open;
    int level;
    friend bool operator==(const Model&, const Model&) = default;
};

// A slot before and after SetupWeaponType. The default model is optional, and a slot may list
// models that are no longer available.
struct SetupCase {
    const char* name;
    std::optional<WeaponSlotSaveData> before;  // none: the helicopter has no slot yet
    std::vector<int> available;
    std::optional<int> defaultModel;
    int selectedAfter;
    std::vector<Model> modelsAfter;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

// Builds a slot in a given state directly, without the setup code under test.
WeaponSlotSaveData Slot(int selected, std::vector<Model> models) {
    WeaponSlotSaveData slot;
    slot.SelectedModelId = selected;
    for (const Model& m : models) {
        slot.Models.emplace(m.number, WeaponModelSaveData(m.open));
        slot.Models.at(m.number).Level = m.level;
    }
    return slot;
}

class SetupWeaponType : public testing::TestWithParam<SetupCase> {
protected:
    // Flattens the stored records into rows ordered by model number, so the expected lists must be
    // written in ascending order.
    static std::vector<Model> Models(const WeaponSlotSaveData& slot) {
        std::vector<Model> out;
        for (const auto& [number, record] : slot.Models) out.push_back({number, record.IsOpen, record.Level});
        return out;
    }
};

TEST_P(SetupWeaponType, BringsTheSlotInLineAndIsIdempotent) {
    const SetupCase& c = GetParam();
    HelicopterSaveData helicopter;
    // Without a starting slot the helicopter is left empty, and the setup has to create the slot
    // itself.
    if (c.before) helicopter.Weapons.emplace(WeaponTypes::Rocket, *c.before);

    helicopter.SetupWeaponType(WeaponTypes::Rocket, c.available, c.defaultModel);
    ASSERT_TRUE(helicopter.Weapons.contains(WeaponTypes::Rocket));
    const WeaponSlotSaveData& slot = helicopter.Weapons.at(WeaponTypes::Rocket);
    EXPECT_EQ(slot.SelectedModelId, c.selectedAfter);
    EXPECT_EQ(Models(slot), c.modelsAfter);
    // Preparing rockets must not create a slot for another weapon type.
    EXPECT_EQ(helicopter.Weapons.size(), 1u);

    // Setup may run again on a record that is already prepared, so a second call with the same
    // arguments must change nothing. The copy is taken after the first call to compare the whole
    // helicopter, not just this slot.
    const HelicopterSaveData once = helicopter;
    helicopter.SetupWeaponType(WeaponTypes::Rocket, c.available, c.defaultModel);
    EXPECT_EQ(helicopter, once);
}

// The default is selected only when its record is created by the setup. If the record already
// exists, the default becomes owned but keeps its level, and the player's selection stays: model 2
// at level 5 turns owned while 1 remains selected. With models {7} stored and 1 as a new default,
// 1 is created, owned and selected, and 7 keeps its record. Without a default, listed models get
// closed records and the selection stays -1.
INSTANTIATE_TEST_SUITE_P(
    SaveRecords, SetupWeaponType,
    testing::Values(
        SetupCase{"NewSlotOwnsAndSelectsTheDefault", std::nullopt, {1, 2, 3}, 2, 2,
                  {{1, false, 0}, {2, true, 0}, {3, false, 0}}},
        SetupCase{"NoDefaultOwnsNothing", std::nullopt, {1, 2}, std::nullopt, -1, {{1, false, 0}, {2, false, 0}}},
        SetupCase{"OwnedUpgradedDefaultKeepsLevelAndOtherSelection", Slot(3, {{2, true, 4}, {3, true, 1}}), {2, 3}, 2,
                  3, {{2, true, 4}, {3, true, 1}}},
        SetupCase{"ExistingDefaultNotOwnedBecomesOwnedWithoutBeingSelected", Slot(1, {{1, true, 0}, {2, false, 5}}),
                  {1, 2}, 2, 1, {{1, true, 0}, {2, true, 5}}},
        SetupCase{"ModelsNoLongerListedKeepTheirRecords", Slot(7, {{7, true, 2}}), {1}, 1, 1,
                  {{1, true, 0}, {7, true, 2}}},
        SetupCase{"EmptyListStillCreatesTheSlot", std::nullopt, {}, std::nullopt, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveRecords, SetupWeaponTypeTellsTheDefaultByEntryNotByModelNumber) {
    // An earlier entry with the default's model number is not the default itself.
    HelicopterSaveData helicopter;
    // The first entry creates a closed record for model 4. When the second entry, the real
    // default, is reached, that record exists already, so it becomes owned but is not selected and
    // the selection stays -1. Matching by number would have selected it at the first entry.
    const HelicopterSaveData::AvailableWeapon weapons[] = {{4, false}, {4, true}};
    helicopter.SetupWeaponType(WeaponTypes::MachineGun, weapons);
    const WeaponSlotSaveData& slot = helicopter.Weapons.at(WeaponTypes::MachineGun);
    EXPECT_TRUE(slot.Models.at(4).IsOpen);
    EXPECT_EQ(slot.SelectedModelId, -1);
}

// --- analytics, missions, sessions -----------------------------------------------------------

TEST(SaveRecords, AnalyticsCountersCountPerKeyAndSum) {
    AnalyticsData analytics;
    EXPECT_EQ(analytics.GetIAP(ShopProductNames::RemoveAds), 0);
    analytics.AddIAP(ShopProductNames::RemoveAds);
    analytics.AddIAP(ShopProductNames::RemoveAds);
    analytics.AddIAP(ShopProductNames::Money_3);
    analytics.AddRewarded(RewardedPlacementTypes::X2);
    analytics.AddInterstitial(InterstitialPlacementTypes::AFK);
    EXPECT_EQ(analytics.GetIAP(ShopProductNames::RemoveAds), 2);
    // The total sums over all products: 2 + 1 = 3.
    EXPECT_EQ(analytics.PurchasesCount(), 3);
    EXPECT_EQ(analytics.RewardedCount(), 1);
    EXPECT_EQ(analytics.GetRewarded(RewardedPlacementTypes::FreeMoney), 0);
    EXPECT_EQ(analytics.GetInterstitial(InterstitialPlacementTypes::AFK), 1);
    EXPECT_FALSE(analytics.Rewarded.contains(RewardedPlacementTypes::FreeMoney));  // reading inserted nothing

    // Two entries at the limit test both clamps: another purchase leaves the single counter at
    // INT_MAX, and the total stops there instead of wrapping round.
    analytics.Purchases[ShopProductNames::Money_1] = INT_MAX;
    analytics.Purchases[ShopProductNames::Money_2] = INT_MAX;
    analytics.AddIAP(ShopProductNames::Money_1);
    EXPECT_EQ(analytics.GetIAP(ShopProductNames::Money_1), INT_MAX);
    EXPECT_EQ(analytics.PurchasesCount(), INT_MAX);

    // Appends one entry with the mission, its playtime and its reward in that order; the two
    // numbers differ so that a swap would show.
    analytics.AddMissionData("Mission_3", 95, 240);
    ASSERT_EQ(analytics.Missions.size(), 1u);
    EXPECT_EQ(analytics.Missions[0].MissionID, "Mission_3");
    EXPECT_EQ(analytics.Missions[0].Playtime, 95);
    EXPECT_EQ(analytics.Missions[0].Reward, 240);
}

TEST(SaveRecords, ATutorialEventRegistersOnce) {
    AnalyticsData analytics;
    EXPECT_TRUE(analytics.TryToRegisterTutorialEvent("tutorial_01_move"));
    // The answer tells the caller whether the event is new, so that it can be sent once. A
    // repeated name is not stored again, and the list keeps the order of registration.
    EXPECT_FALSE(analytics.TryToRegisterTutorialEvent("tutorial_01_move"));
    EXPECT_TRUE(analytics.TryToRegisterTutorialEvent("tutorial_02_aim"));
    EXPECT_EQ(analytics.TutorialEventsRegistered, (std::vector<std::string>{"tutorial_01_move", "tutorial_02_aim"}));
}

TEST(SaveRecords, ANewMissionProgressHasTheLargestFiniteBestTime) {
    MissionProgressSaveData progress("Mission_1");
    EXPECT_EQ(progress.MissionId, "Mission_1");
    // Starting from the largest value lets a first finished run win a plain "less than" comparison
    // without a special case.
    EXPECT_EQ(progress.BestCompletionTime, std::numeric_limits<float>::max());
    EXPECT_EQ(progress.TotalTries(), 0);
    progress.TimesCompleted = 2;
    progress.TimesFailed = 3;
    EXPECT_EQ(progress.TotalTries(), 5);
    progress.TimesCompleted = INT_MAX;
    // With 3 failures still counted the plain sum would overflow, so the total is held at INT_MAX.
    EXPECT_EQ(progress.TotalTries(), INT_MAX);
}

TEST(SaveRecords, APlaySessionIsStartedOnceAndThenRewritten) {
    PlaySessionsData sessions;
    // No session has been started, so the update starts one itself before writing the playtime.
    sessions.UpdateSession(12.5f);
    ASSERT_EQ(sessions.Sessions.size(), 1u);
    EXPECT_EQ(sessions.Sessions[0].Playtime, 12.5f);
    // A copy, so the comparison at the end can tell whether the start time was rewritten.
    const engine::DateTime enter = sessions.Sessions[0].Enter;
    sessions.OnEnterGameScene();  // already started: nothing new
    // The playtime is the running total for the session and replaces the old value: the result is
    // 30, not 12.5 + 30.
    sessions.UpdateSession(30.0f);
    ASSERT_EQ(sessions.Sessions.size(), 1u);
    EXPECT_EQ(sessions.Sessions[0].Playtime, 30.0f);
    EXPECT_EQ(sessions.Sessions[0].Enter, enter);
}

// --- meta records --------------------------------------------------------------------------

TEST(SaveRecords, PlayerLevelSkillsAndExperience) {
    PlayerLevelSaveData level;
    EXPECT_EQ(level.Skills, std::vector<int>(4, 0));
    std::vector<std::pair<PlayerSkillTypes, int>> heard;
    // The address of the local list serves only as the key under which the listener is added and
    // removed.
    const auto token = &heard;
    PlayerLevelSaveData::OnUpdateSkillLevel.Add(engine::Delegate<PlayerSkillTypes, int>::Closure(
        token, [&](PlayerSkillTypes s, int v) { heard.emplace_back(s, v); }));
    // The event passes on the second argument as given, 6. The stored level is separate: measured
    // against a maximum of 4 it reads 0.25, which is level 1.
    level.UpgradeSkill(PlayerSkillTypes::Luck, 6);
    // Must happen before the list goes out of scope, since the static event would otherwise keep a
    // closure that refers to it.
    PlayerLevelSaveData::OnUpdateSkillLevel.RemoveTarget(token);
    EXPECT_EQ(heard, (std::vector<std::pair<PlayerSkillTypes, int>>{{PlayerSkillTypes::Luck, 6}}));
    EXPECT_FLOAT_EQ(level.GetSkillNormalizedValue(PlayerSkillTypes::Luck, 4), 0.25f);

    level.AddExp(30.0f);
    // The cost of the level is taken from Exp, 30 - 20 = 10, while TotalExp keeps everything
    // earned.
    level.IncreaseLevel(20.0f);
    EXPECT_FLOAT_EQ(level.Exp, 10.0f);
    EXPECT_FLOAT_EQ(level.TotalExp, 30.0f);
    EXPECT_EQ(level.Level, 1);
    level.SpendSkillPoint(2);
    EXPECT_EQ(level.SkillPoints, -2);  // no floor
    level.Level = GlobalConstants::MaxPlayerLevel;
    EXPECT_TRUE(level.IsMaxLevel());
}

TEST(SaveRecords, ASkillOutsideAShortLoadedArrayReadsZeroAndIsLogged) {
    engine::LogCapture log;
    PlayerLevelSaveData level;
    // The two stored values replace the four defaults, so index 1 is still there but index 3 is
    // not.
    engine::FromJson(engine::OrderedJson::parse(R"({"Skills": [5, 6]})"), level);
    EXPECT_EQ(level.GetSkillLevel(PlayerSkillTypes::Endurance), 6);
    EXPECT_EQ(level.GetSkillLevel(PlayerSkillTypes::Dexterity), 0);
    // An upgrade outside the array is logged and dropped; it does not lengthen the array.
    level.UpgradeSkill(PlayerSkillTypes::Dexterity, 1);
    EXPECT_EQ(level.Skills, (std::vector<int>{5, 6}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no skill 3"));
}

TEST(SaveRecords, OldShopRecordsClampTheirModelNumbers) {
    ShopCategoryData category;
    // Numbers above the range fall back to the last model, 15, and negative ones to 0, so reads
    // and writes stay inside the array.
    category.SetIsOpenForModel(20, true);
    EXPECT_TRUE(category.IsOpen[15]);
    category.Levels[0] = 10;
    EXPECT_EQ(category.GetModelLevel(-3), 10);
    EXPECT_EQ(category.GetChoosenModelLevel(), 10);  // -1 clamps to 0
    // Level 10 is the highest for a model; model 1 is still below it.
    EXPECT_TRUE(category.IsModelOnMax(0));
    EXPECT_FALSE(category.IsModelOnMax(1));

    ShopConsumableData consumables;
    consumables.Add(2, 5);
    consumables.Add(9, 1);
    // Using more than there is stops at zero: 5 - 8 gives 0, not -3.
    consumables.Use(2, 8);
    EXPECT_EQ(consumables.GetCount(2), 0);
    consumables.Add(4, 3);
    // Position 0 gives 4 although 9 was added earlier, and the emptied 2 is skipped. A position
    // past the last stocked item gives 0.
    EXPECT_EQ(consumables.GetOrderedNotEmptyNumber(0), 4);
    EXPECT_EQ(consumables.GetOrderedNotEmptyNumber(1), 9);
    EXPECT_EQ(consumables.GetOrderedNotEmptyNumber(2), 0);
}

class DailyReward : public testing::Test {
protected:
    // Local time three hours ahead of UTC, so a stored (UTC) time differs from the local one.
    engine::FakeWallClock clock{engine::DateTime(2026, 5, 10, 20, 30, 0, engine::DateTimeKind::Utc),
                                engine::TimeSpan::FromHours(3)};
    // Installed before the test body creates its reward record, because a new record takes its
    // date from the clock.
    DailyReward() { engine::WallClock::Set(&clock); }
    // The global pointer must not outlast the fake clock, which is a member of this fixture.
    ~DailyReward() override { engine::WallClock::Set(nullptr); }
};

TEST_F(DailyReward, ANewDayNeedsANewDateAndMoreThanTwoHours) {
    // A claim opens again only when both conditions hold: the local date has changed and more than
    // two hours have passed. The steps below reach the new date first and then cross the two-hour
    // limit, so each condition is seen to block on its own.
    DailyRewardSaveData reward;
    EXPECT_TRUE(reward.IsTodayNewDay());  // created a day ago
    reward.OnGetReward();                 // 23:30 local
    EXPECT_EQ(reward.ActiveDayNumber, 1);
    EXPECT_FALSE(reward.IsTodayNewDay());
    clock.Advance(engine::TimeSpan::FromHours(1));  // 00:30, next date, one hour later
    EXPECT_FALSE(reward.IsTodayNewDay());
    clock.Advance(engine::TimeSpan::FromMinutes(60));  // 01:30: exactly two hours is not more
    EXPECT_FALSE(reward.IsTodayNewDay());
    clock.Advance(engine::TimeSpan::FromMinutes(1));  // 01:31
    EXPECT_TRUE(reward.IsTodayNewDay());
    // Taking back the claim must leave the reward available.
    reward.Revert();
    EXPECT_TRUE(reward.IsTodayNewDay());
}

TEST_F(DailyReward, AStoredClaimIsComparedInLocalTime) {
    DailyRewardSaveData reward;
    reward.OnGetReward();  // 23:30 local, 20:30 UTC
    DailyRewardSaveData loaded;
    // The claim is stored as 20:30 UTC. Read back as if it were local time, it would lie four
    // hours before 00:30 instead of one, and the reward would open too early.
    engine::FromJson(engine::ToJson(reward), loaded);
    clock.Advance(engine::TimeSpan::FromHours(1));  // 00:30 local: a new date, but only an hour later
    EXPECT_FALSE(loaded.IsTodayNewDay());
    // Now 02:30 local, three hours after the claim and on a new date, so both conditions hold.
    clock.Advance(engine::TimeSpan::FromHours(2));
    EXPECT_TRUE(loaded.IsTodayNewDay());
}

}  // namespace
