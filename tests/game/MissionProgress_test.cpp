// Mission order, repeat cycles, progress records and the reward tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "game/battle/BattleStats.h"
#include "game/battle/MissionConfig.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/MissionsProgressService.h"
#include "game/foundation/save/MissionsProgressSaveData.h"

using engine::AssetRef;
using game::MissionConfig;
using game::MissionOrderConfig;
using game::MissionsProgressService;

namespace {

AssetRef<MissionConfig> Mission(const std::string& id, bool tutorial = false) {
    auto m = engine::MakeAsset<MissionConfig>();
    m->ID = id;
    m->IsTutorial = tutorial;
    m->SetName(id);
    return m;
}

// T tutorials then N regular missions, "T1".. and "M1"..
AssetRef<MissionOrderConfig> Order(int tutorials, int regular) {
    auto order = engine::MakeAsset<MissionOrderConfig>();
    for (int i = 1; i <= tutorials; ++i) order->OrderedMissions.push_back(Mission("T" + std::to_string(i), true));
    for (int i = 1; i <= regular; ++i) order->OrderedMissions.push_back(Mission("M" + std::to_string(i)));
    // The tutorial and regular lists are derived from OrderedMissions, so they're rebuilt after
    // each change to it.
    order->RebuildDerivedLists();
    return order;
}

game::BattleStats Stats(const std::string& id, float duration = 60.0f, float health = 0.5f) {
    game::BattleStats s;
    s.MissionId = id;
    s.BattleDuration = duration;
    s.PlayerHealthNormalized = health;
    return s;
}

class MissionProgressTest : public ::testing::Test {
protected:
    MissionProgressTest() { engine::Log::SetStderr(false); }
    // The service is static and bound to save, so it's reset here, before the members are
    // destroyed. Listeners go too, since they can capture test locals that no longer exist.
    ~MissionProgressTest() override {
        MissionsProgressService::Reset();
        MissionsProgressService::OnGameResult.Clear();
    }
    // The AssetRef copy shares one asset with the caller, so later edits to the order reach the
    // service. The save is used in place, which lets tests read and change it directly.
    void Bind(AssetRef<MissionOrderConfig> order) { MissionsProgressService::Initialize(std::move(order), save); }
    void WinAll(const MissionOrderConfig& order) {
        for (const auto& m : order.OrderedMissions) MissionsProgressService::RegisterWin(Stats(m->ID));
    }
    std::string NextId() {
        const auto next = MissionsProgressService::GetNextUncompletedMission();
        return next.Mission ? next.Mission->ID : "none";
    }

    game::MissionsProgressSaveData save;
    engine::LogCapture log;
};

TEST_F(MissionProgressTest, AFreshSaveStartsWithTheFirstMissionInCycleZero) {
    Bind(Order(3, 5));
    const auto next = MissionsProgressService::GetNextUncompletedMission();
    EXPECT_EQ(next.Mission->ID, "T1");
    EXPECT_EQ(next.Cycle, 0);
    EXPECT_TRUE(MissionsProgressService::IsNextUncompletedMissionIsTutorial());
    EXPECT_TRUE(save.Missions.empty());  // asking creates nothing
}

TEST_F(MissionProgressTest, MissionsAreWonInOrderThenRegularOnesRepeatInCycles) {
    auto order = Order(3, 5);
    Bind(order);
    // With every mission won, the records no longer pick the next one and the count alone decides:
    // a count of 0 answers M1 here but T1 on a fresh save.
    WinAll(*order);
    ASSERT_EQ(save.TotalMissionsCompleted, 8);
    struct Row {
        int totalWins;
        std::string id;
        int cycle;
    };
    // The count less 3 tutorials is split by the 5 regular missions: the remainder picks the
    // mission and the quotient is the cycle. For 14 that is 11, where 11 % 5 = 1 is M2 and 11 / 5
    // = 2 is cycle 2. The largest int leaves 2147483644, so M5 in cycle 429496728.
    const Row rows[] = {
        {8, "M1", 1}, {9, "M2", 1}, {12, "M5", 1}, {13, "M1", 2}, {14, "M2", 2}, {3, "M1", 0},
        // Counts below the tutorials (edited or older saves) land on the first regular mission.
        {2, "M1", 0}, {0, "M1", 0}, {-7, "M1", 0},
        {std::numeric_limits<int>::max(), "M" + std::to_string((std::numeric_limits<int>::max() - 3) % 5 + 1),
         (std::numeric_limits<int>::max() - 3) / 5},
    };
    for (const Row& r : rows) {
        save.TotalMissionsCompleted = r.totalWins;
        const auto next = MissionsProgressService::GetNextUncompletedMission();
        ASSERT_TRUE(next.Mission) << r.totalWins;
        EXPECT_EQ(next.Mission->ID, r.id) << r.totalWins;
        EXPECT_EQ(next.Cycle, r.cycle) << r.totalWins;
        EXPECT_FALSE(MissionsProgressService::IsNextUncompletedMissionIsTutorial());
    }
}

TEST_F(MissionProgressTest, GetMissionByIndexLogsEachStep) {
    auto order = Order(3, 5);
    // The messages trace the same sum: 14 - 3 = 11, 11 % 5 = 1 is M2, and 11 / 5 = 2 full passes
    // make this the third run. No service is bound; the order works this out by itself.
    order->GetMissionByIndex(14);
    EXPECT_TRUE(log.Contains("Запрос на получение миссии по индексу 14"));
    EXPECT_TRUE(log.Contains("Индекс без туториальных 11"));
    EXPECT_TRUE(log.Contains("Реальный индекс 1"));
    EXPECT_TRUE(log.Contains("Возвращаем M2"));
    EXPECT_TRUE(log.Contains("Эта миссия включается в 3-й раз"));
}

TEST_F(MissionProgressTest, AMissionAddedAfterAFullPassComesNextBeforeRepeatsResume) {
    auto order = Order(1, 2);
    Bind(order);
    WinAll(*order);
    // 3 wins less 1 tutorial leave 2. With two regular missions 2 % 2 = 0 repeats M1; once M3 is
    // added, 2 % 3 = 2 is M3 and 2 / 3 = 0 is cycle 0, so the count agrees with M3 having no win
    // on record.
    EXPECT_EQ(NextId(), "M1");
    order->OrderedMissions.push_back(Mission("M3"));
    order->RebuildDerivedLists();
    const auto next = MissionsProgressService::GetNextUncompletedMission();
    EXPECT_EQ(next.Mission->ID, "M3");
    EXPECT_EQ(next.Cycle, 0);
}

TEST_F(MissionProgressTest, ALossCountsAFailureAndMovesNothingOn) {
    Bind(Order(0, 3));
    MissionsProgressService::RegisterWin(Stats("M1"));
    std::vector<int> failedSeen;
    // The listener is added after the win, so it sees just the loss, and the count it reads shows
    // that the record is updated before the event fires.
    MissionsProgressService::OnGameResult.Add(
        [&](const game::BattleStats&, game::MissionProgressSaveData& r) { failedSeen.push_back(r.TimesFailed); });
    MissionsProgressService::RegisterLose(Stats("M2"));
    EXPECT_EQ(save.TotalMissionsCompleted, 1);
    EXPECT_EQ(NextId(), "M2");
    EXPECT_EQ(MissionsProgressService::GetOrCreate("M2").TimesFailed, 1);
    EXPECT_FALSE(MissionsProgressService::IsMissionCompleted("M2"));
    EXPECT_EQ(failedSeen, std::vector<int>{1});
}

TEST_F(MissionProgressTest, WinsKeepTheBestTimeAndHealth) {
    Bind(Order(0, 1));
    MissionsProgressService::RegisterWin(Stats("M1", 80.0f, 0.4f));
    auto& record = MissionsProgressService::GetOrCreate("M1");
    EXPECT_FLOAT_EQ(record.BestCompletionTime, 80.0f);  // the default was the largest float
    // Time and health keep their best values separately: 95 s doesn't beat 80, but 0.9 health
    // beats 0.4.
    MissionsProgressService::RegisterWin(Stats("M1", 95.0f, 0.9f));
    // Comparisons with NaN are false, so a NaN result must not replace a best value; it still
    // counts as a win.
    MissionsProgressService::RegisterWin(Stats("M1", std::numeric_limits<float>::quiet_NaN(),
                                                std::numeric_limits<float>::quiet_NaN()));
    const auto& after = MissionsProgressService::GetOrCreate("M1");
    EXPECT_FLOAT_EQ(after.BestCompletionTime, 80.0f);
    EXPECT_FLOAT_EQ(after.BestHealthNormalized, 0.9f);
    EXPECT_EQ(after.TimesCompleted, 3);
    EXPECT_EQ(save.TotalMissionsCompleted, 3);
    EXPECT_EQ(save.Missions.size(), 1u);
}

TEST_F(MissionProgressTest, InitializeIndexesStoredRecordsAndReplayAsksCreateThem) {
    save.Missions.emplace_back("M1");
    save.Missions.back().CompletedOnce = true;
    save.Missions.emplace_back("M1");  // a later duplicate wins the index
    Bind(Order(0, 2));
    // The second M1 record has no completion, so false shows that the index points to it.
    EXPECT_FALSE(MissionsProgressService::IsMissionCompleted("M1"));
    // Asking about M2 adds an empty record, which makes 2 + 1 = 3; GetNextUncompletedMission()
    // adds none.
    EXPECT_FALSE(MissionsProgressService::IsMissionReplay("M2"));
    EXPECT_EQ(save.Missions.size(), 3u);
    EXPECT_EQ(save.Missions.back().MissionId, "M2");
}

TEST_F(MissionProgressTest, UnboundServiceAnswersNoMissionWithAnError) {
    EXPECT_FALSE(MissionsProgressService::GetNextUncompletedMission().Mission);
    EXPECT_FALSE(MissionsProgressService::IsNextUncompletedMissionIsTutorial());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no mission order"));
}

TEST_F(MissionProgressTest, LookupByIdIsOrdinalAndAnswersNoneWhenMissing) {
    auto order = Order(1, 2);
    ASSERT_TRUE(order->GetMissionByID("M2"));
    EXPECT_EQ(order->GetMissionByID("M2")->Mission->ID, "M2");
    EXPECT_EQ(order->GetMissionByID("M2")->Cycle, 0);
    EXPECT_FALSE(order->GetMissionByID("m2"));
    EXPECT_FALSE(order->GetMissionByID(""));
}

// Whatever is left over a full hundred is dropped, so 1999 gives 1900. NaN and low values get the
// floor. 1e20 doesn't fit an int, so it's held at 2147483647 and stepped down to 2147483600.
TEST(MissionOrderConfigTools, RoundRewardStepsDownToHundredsWithAFloorOf100) {
    const struct {
        float in;
        int out;
    } rows[] = {{1999, 1900}, {250, 200}, {99, 100}, {0, 100}, {-500, 100}, {100, 100}, {3000, 3000},
                {std::numeric_limits<float>::quiet_NaN(), 100}, {1e20f, 2147483600}};
    for (const auto& r : rows) EXPECT_EQ(MissionOrderConfig::RoundReward(r.in), r.out) << r.in;
}

TEST(MissionOrderConfigTools, RecalculateRewardsSpreadsTheRangesFirstToLast) {
    auto order = Order(0, 3);
    order->MinMissionReward = 500;
    order->MaxMissionReward = 1500;
    order->MinHealthReward = 100;
    order->MaxHealthReward = 300;
    order->MinLowSpeedReward = 0;
    order->MaxLowSpeedReward = 450;
    order->MinHighSpeedReward = 1000;
    order->MaxHighSpeedReward = 1000;
    // Three missions sit at 0, 1/2 and 1 of each range: the middle mission reward is 500 + 1000 /
    // 2 = 1000 and the middle health reward 100 + 200 / 2 = 200. TimeReward.x takes the low-speed
    // range and .y the high-speed one, which is flat at 1000.
    order->RecalculateRewards();
    const auto& m = order->OrderedMissions;
    EXPECT_EQ(m[0]->MissionReward, 500);
    EXPECT_EQ(m[1]->MissionReward, 1000);
    EXPECT_EQ(m[2]->MissionReward, 1500);
    EXPECT_EQ(m[1]->HealthReward, 200);
    EXPECT_FLOAT_EQ(m[0]->TimeReward.x, 100.0f);  // 0 becomes the floor
    EXPECT_FLOAT_EQ(m[1]->TimeReward.x, 200.0f);  // 225 steps down
    EXPECT_FLOAT_EQ(m[2]->TimeReward.y, 1000.0f);
}

TEST(MissionConfigEvaluate, FastLimitFirstThenSlowLimitThenTheRoundedBlend) {
    // At or below the fast limit the fast reward is paid, at or above the slow limit the slow one,
    // both cut to whole numbers: 500.9 pays 500. Between them the reward is blended by time and
    // rounded: 90 is halfway from 120 to 60, so 300, while 62.5 gives 101.5 and pays 102. In the
    // last row 90 meets both limits, and the fast one is checked first.
    const struct {
        float slow, fast, slowReward, fastReward, time;
        int expected;
    } rows[] = {
        {120, 60, 100, 500, 50, 500},    {120, 60, 100, 500, 150, 100}, {120, 60, 100, 500, 90, 300},
        {120, 60, 100, 500, 60, 500},    {120, 60, 100, 500, 120, 100}, {65, 60, 101, 102, 62.5f, 102},
        {120, 60, 100.9f, 500.9f, 200, 100}, {120, 60, 100.9f, 500.9f, 10, 500},
        {60, 120, 100, 500, 90, 500},  // overlapping ranges: the fast limit wins
    };
    for (const auto& r : rows) {
        MissionConfig m;
        m.TimeRange = {r.slow, r.fast};
        m.TimeReward = {r.slowReward, r.fastReward};
        EXPECT_EQ(m.Evaluate(r.time), r.expected) << r.time;
    }
}

TEST(MissionConfigMusic, NoTracksGiveNone) {
    MissionConfig m;
    EXPECT_FALSE(m.GetRandomMusic());
    m.Music.push_back(engine::MakeAsset<engine::AudioClipAsset>());
    // With a single track the random pick has one possible result, so it can be checked.
    EXPECT_EQ(m.GetRandomMusic(), m.Music.front());
}

// The shipped order: three tutorials first, then the regular missions, each on its scene.
TEST(ShippedMissionOrder, LoadsWithTutorialsFirstAndRegularMissionsAfter) {
    const auto root = std::filesystem::path(HELI_SOURCE_ROOT) / "assets";
    // These are the real game files, so edits to the shipped order or its ids can fail this test.
    engine::AssetDatabase::SetRoot(root);
    auto order = engine::AssetDatabase::Load<MissionOrderConfig>("configs/missions/MissionOrder.json");
    ASSERT_TRUE(order);
    std::vector<std::string> ids, tutorials;
    for (const auto& m : order->OrderedMissions) {
        ids.push_back(m->ID);
        // Each id has to spell its SceneName enum value, so a scene and its mission are renamed
        // together.
        EXPECT_EQ(engine::EnumName(m->SceneName), m->ID);
    }
    for (const auto& m : order->OrderedMissionsTutorial()) tutorials.push_back(m->ID);
    EXPECT_EQ(tutorials, (std::vector<std::string>{"Tutorial_01", "Tutorial_02", "Tutorial_03"}));
    EXPECT_EQ(ids.size(), 13u);
    EXPECT_EQ(ids[3], "Mission_001");
    EXPECT_EQ(ids.back(), "Mission_010");
    EXPECT_EQ(order->OrderedMissionsWithoutTutorial().size(), 10u);
    engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
}


}  // namespace

TEST_F(MissionProgressTest, ARecordStaysValidWhileOthersAreCreated) {
    Bind(Order(0, 1));
    game::MissionProgressSaveData& first = MissionsProgressService::GetOrCreate("M1");
    // A hundred more records would make a plain vector reallocate and leave first dangling; the
    // storage has to keep its elements in place.
    for (int i = 0; i < 100; ++i) MissionsProgressService::GetOrCreate("X" + std::to_string(i));
    first.TimesFailed = 7;
    EXPECT_EQ(MissionsProgressService::GetOrCreate("M1").TimesFailed, 7);
    EXPECT_EQ(save.Missions.size(), 101u);
}

TEST_F(MissionProgressTest, AListenerCreatingRecordsKeepsTheRecordItWasHanded) {
    Bind(Order(0, 1));
    MissionsProgressService::OnGameResult.Add([](const game::BattleStats&, game::MissionProgressSaveData& r) {
        // IsMissionReplay() creates a record for each new id while RegisterWin() is still handing
        // out M1's record, so r must survive the growth and take the write after it.
        for (int i = 0; i < 100; ++i) MissionsProgressService::IsMissionReplay("X" + std::to_string(i));
        r.BestScore = 42;
    });
    MissionsProgressService::RegisterWin(Stats("M1"));
    EXPECT_EQ(MissionsProgressService::GetOrCreate("M1").BestScore, 42);
    EXPECT_EQ(MissionsProgressService::GetOrCreate("M1").TimesCompleted, 1);
}
