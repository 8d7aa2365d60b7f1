// The daily reward, leaderboard and notification components, placed by a test scene: they
// work where a scene puts them, grant nothing and schedule nothing by themselves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneLoader.h"
#include "engine/net/Json.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/hub/daily/DailyRewardCell.h"
#include "game/interface/hub/daily/DailyRewardSystem.h"
#include "game/interface/hub/daily/DailyRewardWindow.h"
#include "game/interface/hub/leaderboard/LeaderboardRankTable.h"
#include "game/interface/hub/leaderboard/LeaderboardWindow.h"
#include "game/interface/hub/leaderboard/PlayStoreServicesHandler.h"
#include "game/interface/hub/notifications/Notificator.h"
#include "tests/game/hub/HubScene.h"

using namespace engine;
using game::HelicopterTypes;
using heli::test::HubTest;

namespace {

// Builds the JSON text of n sibling day cells. Each child name, such as Outline or Icon, repeats
// in each cell, so the ids carry the index plus a letter: cell 3 has the id cell3 and its outline
// cell3o, and the cell's fields refer to those ids. Without the index, the references of different
// cells would collide.
std::string Cells(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const std::string id = "cell" + std::to_string(i);
        // The comma goes before each cell but the first, so the text has none at its end and Build
        // adds its own before the header object. With n = 0 the text would be empty and that comma
        // would stand first in the array, so n must be at least 1 there.
        if (i) s += ",";
        s += R"({"name": "DayCell)" + std::to_string(i) + R"(", "id": ")" + id + R"(", "rectTransform": {}, "components": [
              {"type": "Image"}, {"type": "Button"},
              {"type": "DailyRewardCell", "fields": {"_dailyRewardIconsConfig": "configs/hub/DailyRewardIcons.json",
                 "_button": "#)" + id + R"(/Button", "_background": "#)" + id + R"(/Image", "_activeScale": 1.15,
                 "_pastBackground": "past", "_presentBackground": "present", "_futureBackground": "future",
                 "_outline": "#)" + id + R"(o/Image", "_pastState": "#)" + id + R"(p", "_icon": "#)" + id + R"(i/Image",
                 "_amount": "#)" + id + R"(a/Text", "_day": "#)" + id + R"(d/Text"}}],
              "children": [
                {"name": "Outline", "id": ")" + id + R"(o", "rectTransform": {}, "components": [{"type": "Image"}]},
                {"name": "Past", "id": ")" + id + R"(p", "rectTransform": {}},
                {"name": "Icon", "id": ")" + id + R"(i", "rectTransform": {}, "components": [{"type": "Image"}]},
                {"name": "Amount", "id": ")" + id + R"(a", "rectTransform": {}, "components": [{"type": "Text"}]},
                {"name": "Day", "id": ")" + id + R"(d", "rectTransform": {}, "components": [{"type": "Text"}]}]})";
    }
    return s;
}

// Lists the references for the window's _cells field, in day order: for n = 2 it gives
// "#cell0/DailyRewardCell","#cell1/DailyRewardCell". Call it with the same n as Cells, because
// each reference names an id that Cells writes.
std::string CellRefs(int n) {
    std::string s;
    // The separator is wrapped in std::string because two plain character pointers can't be added
    // together.
    for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + "\"#cell" + std::to_string(i) + "/DailyRewardCell\"";
    return s;
}

}  // namespace

// Fixture for components that live in a scene made from text. A test writes its save record first,
// then calls Build, then raises an event or calls a component directly; the record must be on disk
// before the scene's save system loads it.
class DormantWindows : public HubTest {
protected:
    // Scene registrations and the handler's instance are static, so they would outlive the test.
    // Clearing them keeps a rank row that placed the services object from affecting a later row
    // that did not. This body runs before the base fixtures' destructors.
    ~DormantWindows() override {
        SceneManager::Unregister("DormantTest");
        game::PlayStoreServicesHandler::ClearInstance();
    }

    // The components first, then the save system, so that they hear its load.
    void Build(bool withServicesMarker = false) {
        // The marker text brings its own trailing comma, so that an empty marker still leaves a
        // valid objects array.
        const std::string marker =
            withServicesMarker ? R"({"name": "GameServices", "components": [{"type": "PlayStoreServicesHandler"}]},)" : "";
        // Both windows and the info panel start at alpha 0, so a later alpha of 1 shows that the
        // component opened them. CellRefs and Cells get the same count, 7. The references may
        // point forward: the window names its cells and texts before the children that define
        // them.
        const std::string json = R"({"objects": [)" + marker + R"(
          {"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [
            {"name": "DailySystem", "rectTransform": {}, "components": [
               {"type": "DailyRewardSystem", "fields": {"_dailyRewardConfig": "configs/hub/DailyRewardConfig.json"}}]},
            {"name": "DailyWindow", "id": "daily", "rectTransform": {}, "components": [
               {"type": "CanvasGroup", "fields": {"alpha": 0}},
               {"type": "DailyRewardWindow", "fields": {"_canvasGroup": "#daily/CanvasGroup", "_header": "#dailyHeader/Text",
                  "_cells": [)" + CellRefs(7) + R"(], "_dailyRewardConfig": "configs/hub/DailyRewardConfig.json",
                  "_dailyRewardIconsConfig": "configs/hub/DailyRewardIcons.json", "_claimButton": "#claim/Button",
                  "_infoPanelCanvasGroup": "#info/CanvasGroup", "_infoPanelText": "#infoText/Text",
                  "_infoPanelShowDuration": 1.0, "_positionOffset": 100, "_claimName": "#claimName/Text"}}],
             "children": [)" + Cells(7) + R"(,
               {"name": "DailyHeader", "id": "dailyHeader", "rectTransform": {}, "components": [{"type": "Text"}]},
               {"name": "ClaimButton", "id": "claim", "rectTransform": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
               {"name": "ClaimName", "id": "claimName", "rectTransform": {}, "components": [{"type": "Text"}]},
               {"name": "Info", "id": "info", "rectTransform": {}, "components": [{"type": "CanvasGroup", "fields": {"alpha": 0}}],
                "children": [{"name": "InfoText", "id": "infoText", "rectTransform": {}, "components": [{"type": "Text"}]}]}]},
            {"name": "RankTable", "id": "rank", "rectTransform": {}, "components": [
               {"type": "LeaderboardRankTable", "fields": {"_container": "#rankBox", "_header": "#rankHeader/Text",
                  "_rank": "#rankText/Text"}}],
             "children": [{"name": "RankBox", "id": "rankBox", "rectTransform": {}, "children": [
               {"name": "RankHeader", "id": "rankHeader", "rectTransform": {}, "components": [{"type": "Text"}]},
               {"name": "RankText", "id": "rankText", "rectTransform": {}, "components": [{"type": "Text"}]}]}]},
            {"name": "Leaderboard", "id": "board", "rectTransform": {}, "components": [
               {"type": "CanvasGroup", "fields": {"alpha": 0}},
               {"type": "LeaderboardWindow", "fields": {"_canvasGroup": "#board/CanvasGroup",
                  "_topScorePanels": ["#top0", "#top1", "#top2"], "_topNicknames": ["#nick0/Text", "#nick1/Text", "#nick2/Text"],
                  "_topPlayerGlows": ["#glow0", "#glow1", "#glow2"], "_playerInfo": "#playerInfo/Text", "_closeButton": "#close/Button"}}],
             "children": [
               {"name": "Top0", "id": "top0", "rectTransform": {}, "children": [
                  {"name": "Nick0", "id": "nick0", "rectTransform": {}, "components": [{"type": "Text"}]},
                  {"name": "Glow0", "id": "glow0", "rectTransform": {}}]},
               {"name": "Top1", "id": "top1", "rectTransform": {}, "children": [
                  {"name": "Nick1", "id": "nick1", "rectTransform": {}, "components": [{"type": "Text"}]},
                  {"name": "Glow1", "id": "glow1", "rectTransform": {}}]},
               {"name": "Top2", "id": "top2", "rectTransform": {}, "children": [
                  {"name": "Nick2", "id": "nick2", "rectTransform": {}, "components": [{"type": "Text"}]},
                  {"name": "Glow2", "id": "glow2", "rectTransform": {}}]},
               {"name": "PlayerInfo", "id": "playerInfo", "rectTransform": {}, "components": [{"type": "Text"}]},
               {"name": "Close", "id": "close", "rectTransform": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
          {"name": "Notifications", "components": [{"type": "Notificator"}]},
          {"name": "SaveSystem", "components": [{"type": "SaveSystem"}]}]})";
        // The closure owns the parsed document, so the scene can be built without the local
        // string. Parsing happens here, at registration, and building when the scene is loaded.
        SceneManager::Register("DormantTest", [doc = Json::parse(json)] {
            const SceneLoader::Result r = SceneLoader::BuildScene(doc, "DormantTest.json");
            // Each problem the loader reports becomes a test failure of its own, so a mistyped
            // field or reference in the text above shows up by itself and not as a puzzling result
            // further on.
            for (const AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
        });
        ASSERT_TRUE(SceneManager::LoadScene("DormantTest"));
        Step();
    }
    // Also inactive objects.
    static GameObject* FindAny(Transform* t, std::string_view name) {
        // The object itself is tested before its children, depth first, and the first match wins.
        // For names that repeat in the cells, such as Past or Icon, start from the cell's own
        // transform; from the canvas the search would stop at the first cell.
        if (t->gameObject()->name() == name) return t->gameObject();
        for (int i = 0; i < t->childCount(); ++i)
            if (GameObject* g = FindAny(t->GetChild(i), name)) return g;
        return nullptr;
    }
    // Searches under Canvas only, so Notifications and SaveSystem, which stand beside it, are out
    // of reach. A missing object fails the test by name and gives null; a missing component gives
    // null with no failure of its own.
    template <class T>
    static T* Get(const char* object) {
        GameObject* canvas = GameObject::Find("Canvas");
        GameObject* g = canvas ? FindAny(canvas->transform(), object) : nullptr;
        EXPECT_TRUE(g) << object;
        return g ? g->GetComponent<T>() : nullptr;
    }
    // The temporary string lives until the whole expression ends, so the pointer from c_str stays
    // valid during the search.
    game::DailyRewardCell* Cell(int i) { return Get<game::DailyRewardCell>(("DayCell" + std::to_string(i)).c_str()); }
};

// ActiveDayNumber counts from zero: with 3, cells 0 to 2 are past, cell 3 is today and cells 4 to
// 6 are to come. The test raises the static event itself, so the window is driven by this record
// and not by the saved one.
TEST_F(DormantWindows, OpeningWithDayThreeMarksThreeDaysClaimedTodayEnlargedAndTheRestToCome) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    Build();
    game::DailyRewardSaveData record;
    record.ActiveDayNumber = 3;
    game::DailyRewardSystem::OnCallToOpenDailyRewardWindow.Invoke(record);
    // Gives the window's fade time to end before its alpha is compared with 1.
    rt().StepSeconds(0.3);
    for (int i = 0; i < 7; ++i) {
        game::DailyRewardCell* cell = Cell(i);
        ASSERT_NE(cell, nullptr);
        const std::string day = "DayCell" + std::to_string(i);
        auto* past = FindAny(cell->transform(), "Past");
        auto* outline = FindAny(cell->transform(), "Outline")->GetComponent<Image>();
        EXPECT_EQ(past->activeSelf(), i < 3) << day;
        EXPECT_EQ(outline->enabled(), i == 3) << day;
        // 1.15 is the _activeScale that Cells writes; the two must change together.
        EXPECT_FLOAT_EQ(cell->transform()->localScale().x, i == 3 ? 1.15f : 1.0f) << day;
        // The label counts from one while the index counts from zero, so today's cell 3 reads "4".
        EXPECT_EQ(FindAny(cell->transform(), "Day")->GetComponent<Text>()->text(), std::to_string(i + 1));
        EXPECT_EQ(cell->GetComponent<Image>()->sprite(), i < 3 ? "past" : i == 3 ? "present" : "future") << day;
        EXPECT_EQ(FindAny(cell->transform(), "Icon")->GetComponent<Image>()->sprite(), "daily_softcurrency");
    }
    EXPECT_EQ(Get<Text>("DailyHeader")->text(), Localization::Get("DailyReward_Header"));
    // The claim line takes its type and amount from the configured reward of today's index, 3, so
    // changing that entry in the config changes this text.
    EXPECT_EQ(Get<Text>("ClaimName")->text(), Localization::Get("DailyReward_Type_SoftCurrency_Name") + " x500");
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("DailyWindow")->alpha(), 1.0f);
    EXPECT_TRUE(Get<CanvasGroup>("DailyWindow")->interactable());
}

// Covers a table shorter than the window's row of cells, with today beyond its end: five rewards,
// seven cells and today's index 6. Cells 0 to 4 stay, 5 and 6 are hidden, and the claim line is
// empty.
TEST_F(DormantWindows, DaysPastTheConfiguredTableHideTheirCells) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    // Shortens the loaded config in memory, not on disk. It relies on the asset database handing
    // the components this same object, and must come before Build so that they start with five
    // rewards.
    AssetDatabase::Load<game::DailyRewardConfigSO>("configs/hub/DailyRewardConfig.json")->Rewards.resize(5);
    Build();
    game::DailyRewardSaveData record;
    record.ActiveDayNumber = 6;
    game::DailyRewardSystem::OnCallToOpenDailyRewardWindow.Invoke(record);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Cell(i)->gameObject()->activeSelf(), i < 5) << i;
    EXPECT_EQ(Get<Text>("ClaimName")->text(), "") << "no reward for today";
    // An index past the table must be handled quietly; an out-of-range read that threw would be
    // logged as an exception.
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// Runs a claim on a default record and checks three things apart: the write to storage, the
// unchanged currency and the closed window.
TEST_F(DormantWindows, AClaimWritesTheRecordOnceGrantsNothingAndHidesTheWindow) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 250);
    Build();
    game::DailyRewardSystem::OnCallToOpenDailyRewardWindow.Invoke(game::DailyRewardSaveData{});
    rt().StepSeconds(0.3);
    // Writes are counted through the save system's log line, before and after the click, so those
    // made while loading or opening cancel out. The search text must match the logged message
    // exactly, or both counts stay 0 and the difference fails.
    int writes = 0;
    for (const auto& e : log().Entries()) writes += e.text.find("Игра сохранена") != std::string::npos;
    Get<Button>("ClaimButton")->onClick().Invoke();
    rt().StepSeconds(0.3);
    int after = 0;
    for (const auto& e : log().Entries()) after += e.text.find("Игра сохранена") != std::string::npos;
    EXPECT_EQ(after - writes, 1);
    // The same 250 that WriteSave stored: the claim is recorded but no reward is paid.
    EXPECT_EQ(Soft(), 250);
    EXPECT_FALSE(Get<Button>("ClaimButton")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("DailyWindow")->alpha(), 0.0f);
    // A window at alpha 0 could still catch touches meant for what lies beneath it, so this is
    // checked apart from the alpha.
    EXPECT_FALSE(Get<CanvasGroup>("DailyWindow")->blocksRaycasts());
}

// Follows the info panel through its time on screen. Its _infoPanelShowDuration is 1.0 s: at 0.5 s
// it is fully visible, and at 0.5 + 1.2 = 1.7 s it has faded out again.
TEST_F(DormantWindows, ATappedDayShowsItsDescriptionForAWhile) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    Build();
    game::DailyRewardSystem::OnCallToOpenDailyRewardWindow.Invoke(game::DailyRewardSaveData{});
    // Invokes the click handler directly, so neither pointer routing nor the window's fade matters
    // here.
    Cell(2)->GetComponent<Button>()->onClick().Invoke();
    rt().StepSeconds(0.5);
    EXPECT_EQ(Get<Text>("InfoText")->text(), Localization::Get("DailyReward_Type_SoftCurrency_Desc"));
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("Info")->alpha(), 1.0f);
    rt().StepSeconds(1.2);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("Info")->alpha(), 0.0f);
}

// One case of the rank table: marker places the services object, battleDone goes into the save
// record, and shown is the expected result. WriteSave sets both tutorial flags from battleDone, so
// the hub tutorial's flag changes with it.
struct RankRow {
    const char* name;
    bool marker;
    bool battleDone;
    bool shown;
};
// GoogleTest finds this overload by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const RankRow& row, std::ostream* os) { *os << row.name; }

class RankTable : public DormantWindows, public ::testing::WithParamInterface<RankRow> {};

// Checks the automatic behaviour first, then the direct calls, because UpdateRank changes the
// box's visibility whatever the row says.
TEST_P(RankTable, ShowsOnlyWithGameServicesAfterTheBattleTutorialAndOnlyReschedules) {
    const RankRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0, row.battleDone);
    Build(row.marker);
    auto* table = Get<game::LeaderboardRankTable>("RankTable");
    // The header is filled in even in the rows where the box stays hidden.
    EXPECT_EQ(Get<Text>("RankHeader")->text(), Localization::Get("LeaderBoard_Table_Header") + ":");
    EXPECT_EQ(FindAny(table->transform(), "RankBox")->activeSelf(), row.shown);
    rt().StepSeconds(3.1);
    // Where the table is shown, the first update has come by 3.1 s and exactly one more comes in
    // the next 60 s, so the count is 2 at 63.1 s. Where it is hidden, no update runs at all.
    EXPECT_EQ(table->RankUpdates(), row.shown ? 1 : 0);
    rt().StepSeconds(60.0);
    EXPECT_EQ(table->RankUpdates(), row.shown ? 2 : 0);
    // A direct call with a rank shows the box even in the hidden rows, and -1, which stands for no
    // rank, hides it even in the shown one.
    table->UpdateRank(7);
    EXPECT_TRUE(FindAny(table->transform(), "RankBox")->activeSelf());
    EXPECT_EQ(Get<Text>("RankText")->text(), "7");
    table->UpdateRank(-1);
    EXPECT_FALSE(FindAny(table->transform(), "RankBox")->activeSelf());
}

// The last two rows each switch off one condition, which proves that both are needed. The row
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, RankTable,
                         ::testing::Values(RankRow{"ServicesAfterTutorial", true, true, true},
                                           RankRow{"NoServices", false, true, false},
                                           RankRow{"InTutorial", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two scores go into three panels, so one test covers a filled line, the player's own line and an
// unused panel.
TEST_F(DormantWindows, TheLeaderboardFillsTheScoresGivenHidesTheRestAndMarksThePlayer) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    Build();
    auto* board = Get<game::LeaderboardWindow>("Leaderboard");
    // The player has the rank and score of the second entry, 2 and 800, but an empty name. That
    // line must therefore drop "Other" and fall back to the pseudo name.
    board->Initialize({{1, "Ace", 900}, {2, "Other", 800}}, {2, "", 800});
    rt().StepSeconds(0.3);
    // activeInHierarchy also requires the panel around the text to be on, which the text's own
    // flag would not show.
    EXPECT_TRUE(Get<Text>("Nick0")->gameObject()->activeInHierarchy());
    EXPECT_EQ(Get<Text>("Nick0")->text(), "Ace");
    EXPECT_NE(Get<Text>("Nick1")->text(), "Other") << "the player's own line shows the player";
    EXPECT_FALSE(Get<Text>("Nick1")->text().empty()) << "a player without a name gets the pseudo name";
    EXPECT_FALSE(FindAny(board->transform(), "Glow0")->activeSelf());
    EXPECT_TRUE(FindAny(board->transform(), "Glow1")->activeSelf());
    EXPECT_FALSE(FindAny(board->transform(), "Top2")->activeSelf()) << "no third score";
    // Rank and score share one text, split by a line break: rank 2 first, then 800.
    EXPECT_EQ(Get<Text>("PlayerInfo")->text(), Localization::Get("LeaderBoard_UI_YourRank") + ": 2\n" +
                                                    Localization::Get("LeaderBoard_UI_YourScore") + ": 800");
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("Leaderboard")->alpha(), 1.0f);
    Get<Button>("Close")->onClick().Invoke();
    rt().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Get<CanvasGroup>("Leaderboard")->alpha(), 0.0f);
    EXPECT_FALSE(Get<CanvasGroup>("Leaderboard")->interactable());
}

// Follows one notificator through load, loss of focus, an explicit request and the return of
// focus.
TEST_F(DormantWindows, NotificationsAreCancelledOnReturnAndNoneIsScheduledOnLeaving) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    // Put on the fake device before the scene exists, so that the load has something to cancel;
    // with an empty list the later check would prove nothing.
    device.notifications.push_back({1, "old", "", 10.0, "", "", "", ""});
    Build();
    // This object stands outside Canvas, so it is looked up by GameObject::Find and not by Get.
    auto* notificator = GameObject::Find("Notifications")->GetComponent<game::Notificator>();
    EXPECT_TRUE(notificator->IsInitialized());
    EXPECT_EQ(device.notificationInitializations, 1);
    EXPECT_EQ(device.openedFromNotificationQueries, 1) << "the load asks how the app was opened";
    EXPECT_TRUE(device.notifications.empty()) << "the load cancels what was scheduled";
    rt().SetApplicationFocus(false);
    Step();
    EXPECT_TRUE(device.notifications.empty());
    // With no candidates, losing focus has nothing to schedule, which is why the device's list
    // stays empty.
    EXPECT_TRUE(notificator->Candidates().empty());
    // An explicit request does reach the device, even while the application is out of focus. The
    // checks below compare title, delay, both icons and data one by one, so swapped arguments
    // would be noticed.
    notificator->SheduleNotification("Title", "Body", game::Notificator::OneDay, "small", "large", "Day");
    ASSERT_EQ(device.notifications.size(), 1u);
    EXPECT_EQ(device.notifications[0].title, "Title");
    EXPECT_EQ(device.notifications[0].delaySeconds, game::Notificator::OneDay);
    EXPECT_EQ(device.notifications[0].smallIcon, "small");
    EXPECT_EQ(device.notifications[0].largeIcon, "large");
    EXPECT_EQ(device.notifications[0].data, "Day");
    rt().SetApplicationFocus(true);
    Step();
    EXPECT_TRUE(device.notifications.empty()) << "coming back cancels them";
}

// The final false leaves both tutorials unfinished in the record. Initialization is skipped, yet
// the question of how the app was opened is still put once, so it must not depend on
// initialization.
TEST_F(DormantWindows, InTheBattleTutorialTheNotificatorStaysOff) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0, false);
    Build();
    EXPECT_FALSE(GameObject::Find("Notifications")->GetComponent<game::Notificator>()->IsInitialized());
    EXPECT_EQ(device.notificationInitializations, 0);
    EXPECT_EQ(device.openedFromNotificationQueries, 1) << "asked whatever the tutorial";
}
