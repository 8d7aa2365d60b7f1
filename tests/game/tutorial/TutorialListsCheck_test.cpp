// What `heli check-assets` says about tutorial content: ids the bindings lack, empty or broken
// stage lists, PressButton stages without a popup button, Pickup stages bound to something that
// cannot be picked up and refused pointer settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "game/interface/tutorial/TutorialListsCheck.h"
#include "tests/support/TempAssetRoot.h"
#include "tests/support/EngineTest.h"

namespace {

// Writes small asset trees to a temporary folder, runs CheckTutorialLists over them and searches
// the returned problems for expected text. The constructor lays down two stages and two lists, and
// a test adds the scene or prefab it wants checked. Scene wraps a stage list and some bindings in
// scene JSON, Problems runs the check on the folder as it stands at that moment, and Has looks for
// a message. The fixture is built anew for each test, so the files are written again each time.
class TutorialCheck : public heli::test::EngineTest {
protected:
    TutorialCheck() : root("tutorial-check") {
        root.Write("configs/tutorial/Kill.json", R"({"type": "TutorialStageConfig", "fields": {
            "TutorialStageCode": "Stage_Kill", "ExpectedAction": "KillEnemy", "EnemiesContainerId": "Enemies",
            "UseUIHole": true, "HoleCenterObjectId": "Stick"}})");
        root.Write("configs/tutorial/Press.json", R"({"type": "TutorialStageConfig", "fields": {
            "TutorialStageCode": "Stage_Press", "ExpectedAction": "PressButton", "UsePopupUI": true, "PopupUIId": "Stick"}})");
        // The null entry comes after two real stages, so it is reported with index 2.
        root.Write("configs/tutorial/Full.json", R"({"type": "TutorialStagesList", "fields": {
            "Scene": "Tutorial_02", "Stages": ["configs/tutorial/Kill.json", "configs/tutorial/Press.json", null]}})");
        root.Write("configs/tutorial/Empty.json", R"({"type": "TutorialStagesList", "fields": {"Stages": []}})");
    }
    std::vector<std::string> Problems() {
        std::vector<std::string> lines;
        for (const engine::AssetError& p : game::CheckTutorialLists(root.path())) lines.push_back(p.ToString());
        return lines;
    }
    // Both arguments are pasted in as raw JSON: list must bring its own quotes or be null, and
    // bindings is a comma-separated run of objects that may be empty. The object with the id stick
    // is there for bindings to point at.
    static std::string Scene(const std::string& list, const std::string& bindings) {
        return R"({"objects": [{"name": "Tutorial", "components": [{"type": "TutorialStage"},
            {"type": "TutorialController", "fields": {"_stagesList": )" + list + R"(}}]},
          {"name": "Stick", "id": "stick"},
          {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [)" + bindings + "]}}]}]}";
    }
    // A part of the line is enough, because a problem also names its place in front of the
    // message.
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    heli::test::TempAssetRoot root;
};

TEST_F(TutorialCheck, ReportsEveryUnboundIdTheMissingButtonAndTheEmptyEntry) {
    root.Write("scenes/Tutorial_02.json", Scene(R"("configs/tutorial/Full.json")",
                                                R"({"Id": "Stick", "Target": "#stick/Transform"}, {"Id": "Loose"})"));
    const auto lines = Problems();
    EXPECT_TRUE(Has(lines, "stage 'Stage_Kill' uses EnemiesContainerId 'Enemies', which the scene does not bind"));
    // Stick is used twice, as the centre of the hole and as the popup, and it is bound, so neither
    // use may be reported.
    EXPECT_FALSE(Has(lines, "'Stick'"));
    EXPECT_TRUE(Has(lines, "PressButton stage 'Stage_Press' shows no popup button"));
    EXPECT_TRUE(Has(lines, "configs/tutorial/Full.json[2]: empty stage entry"));
    EXPECT_TRUE(Has(lines, "SceneTutorialBindings._bindings[1]: no target"));
    // The count shows that nothing else is reported. Empty.json lies in the same folder, but no
    // scene uses it here, and it adds no problem.
    EXPECT_EQ(lines.size(), 4u);
}

// The check has to follow a binding to the object it names, even into nested prefabs. The
// components there are MissionPickup and HealthPickup, and both must count as a Pickupable.
TEST_F(TutorialCheck, ReportsAPickupStageBoundToSomethingThatCannotBePickedUp) {
    root.Write("configs/tutorial/Pick.json", R"({"type": "TutorialStageConfig", "fields": {
        "TutorialStageCode": "Stage_Pick", "ExpectedAction": "Pickup", "TargetPointId": "Item"}})");
    root.Write("configs/tutorial/Picks.json", R"({"type": "TutorialStagesList", "fields": {
        "Scene": "Tutorial_02", "Stages": ["configs/tutorial/Pick.json"]}})");
    root.Write("prefabs/Crate.json", R"({"root": {"name": "Crate", "components": [{"type": "MissionPickup"}]}})");
    root.Write("prefabs/Rock.json", R"({"root": {"name": "Rock"}})");
    root.Write("prefabs/Site.json", R"({"root": {"name": "Site", "children": [
        {"prefab": "prefabs/Crate.json", "id": "crate"}, {"prefab": "prefabs/Rock.json", "id": "rock"},
        {"name": "Medkit", "id": "medkit", "components": [{"type": "HealthPickup"}]}]}})");
    // In a target such as #site.crate, the part before the dot is the id of the prefab instance in
    // the scene and the part after it is the id of a child inside that prefab.
    const std::pair<const char*, bool> targets[] = {
        {"#stick/Transform", true},       // a plain object of the scene
        {"#site.rock/Transform", true},   // an instance of a prefab without a pickup
        {"#site.crate/Transform", false}, // an instance whose prefab root is a pickup
        {"#site.medkit/Transform", false},
        {"#site.nowhere/Transform", false}};  // left to the loader
    for (const auto& [target, reported] : targets) {
        SCOPED_TRACE(target);
        // Each round overwrites the same scene file, so only the current target is bound when the
        // check runs.
        root.Write("scenes/Tutorial_02.json", R"({"objects": [{"name": "Tutorial", "components": [{"type": "TutorialStage"},
            {"type": "TutorialController", "fields": {"_stagesList": "configs/tutorial/Picks.json"}}]},
          {"name": "Stick", "id": "stick"}, {"prefab": "prefabs/Site.json", "id": "site"},
          {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [
            {"Id": "Item", "Target": ")" + std::string(target) + R"("}]}}]}]})");
        const auto lines = Problems();
        EXPECT_EQ(Has(lines, "Pickup stage 'Stage_Pick' binds TargetPointId 'Item' to an object without a Pickupable"), reported);
    }
}

// Two scenes are checked in one run. A list without stages and a missing list give different
// messages, and the expected text includes the whole place: scene, object, component and field.
TEST_F(TutorialCheck, ReportsAMissingOrEmptyStageList) {
    root.Write("scenes/Tutorial_01.json", Scene(R"("configs/tutorial/Empty.json")", ""));
    root.Write("scenes/Tutorial_03.json", Scene("null", ""));
    const auto lines = Problems();
    EXPECT_TRUE(Has(lines, "scenes/Tutorial_01.json: Tutorial/TutorialController._stagesList: stage list 'configs/tutorial/Empty.json' has no stages"));
    EXPECT_TRUE(Has(lines, "scenes/Tutorial_03.json: Tutorial/TutorialController._stagesList: no stage list"));
}

TEST_F(TutorialCheck, ReportsPointerSettingsThatTheGameRefuses) {
    // No scene uses this prefab, so it is checked in its own right. A distance of 0 and a
    // coefficient of -1 are both refused, and the first problem does not hide the second.
    root.Write("prefabs/P.json", R"({"root": {"name": "P", "components": [
        {"type": "Pointer", "fields": {"_maxDistance": 0, "_meterCoefficient": -1}}]}})");
    const auto lines = Problems();
    EXPECT_TRUE(Has(lines, "P/Pointer._maxDistance"));
    EXPECT_TRUE(Has(lines, "P/Pointer._meterCoefficient"));
}

TEST_F(TutorialCheck, TheGamesOwnTutorialContentIsClean) {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    // Tested before the path is built, since a path cannot be made from a null pointer. An unset
    // or empty variable fails the test instead of skipping it.
    ASSERT_TRUE(src && *src);
    EXPECT_TRUE(game::CheckTutorialLists(std::filesystem::path(src) / "assets").empty());
}

}  // namespace
