// The shipped campaign: every tutorial and mission scene starts a mission with its goals, its
// fail triggers, its statistics and its enemies, and places each HUD piece once, wired, whose
// sticks, bars and canvas go when the mission ends; over the campaign every goal kind and every
// enemy kind is used, and the missions' settings fit their place in the order.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/Canvas.h"
#include "game/battle/FinishBase.h"
#include "game/battle/MissionConfig.h"
#include "game/battle/MissionController.h"
#include "game/battle/MissionOrderConfig.h"
#include "game/battle/conditions/FinishBaseCondition.h"
#include "game/battle/conditions/PlayerDeathCondition.h"
#include "game/battle/conditions/PlayerFuelCondition.h"
#include "game/battle/enemies/BattleController.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyConfig.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/battle/rewards/BattleStatsCollector.h"
#include "game/battle/rewards/MissionEndController.h"
#include "game/combat/input/Joystick.h"
#include "game/combat/radar/RadarView.h"
#include "game/interface/PauseUI.h"
#include "game/interface/hud/ControlUI.h"
#include "game/interface/hud/FuelPanel.h"
#include "game/interface/hud/GameUI.h"
#include "game/interface/hud/HealthPanel.h"
#include "game/interface/hud/MissionProgressUI.h"
#include "game/interface/hud/WarningPanelUI.h"
#include "game/interface/result/LoseUI.h"
#include "game/interface/result/WinUI.h"
#include "tests/game/helicopter/HelicopterScene.h"
#include "tests/support/ParamNames.h"

using namespace engine;
using heli::test::InScene;

namespace {

// The order of this list is a rule: the mission order test compares it index by index and takes
// the first three entries as the tutorials. Each name also serves as a scene file name under
// scenes/ and as a test name, so it may hold only letters, digits and underscores. The list is a
// local static, built on the first call, so it is ready whenever the test generators ask for it.
const std::vector<std::string>& CampaignScenes() {
    static const std::vector<std::string> scenes = {
        "Tutorial_01", "Tutorial_02", "Tutorial_03", "Mission_001", "Mission_002", "Mission_003", "Mission_004",
        "Mission_005", "Mission_006", "Mission_007", "Mission_008", "Mission_009", "Mission_010"};
    return scenes;
}

// The parameter is a scene name. Each scene runs as its own test, so one broken scene does not
// hide the others.
class CampaignScene : public heli::test::HelicopterTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CampaignScene, StartsAMissionWithGoalsFailTriggersStatisticsAndEnemies) {
    rt().SetFrameDelta(heli::test::Dt);
    // Stays -1 if the event never comes, so the check for more than zero below fails both for a
    // silent registry and for one that reports an empty battlefield.
    int registered = -1;
    // Subscribed before the scene plays, because the registration happens while the scene starts
    // up and a later listener would miss it. `this` is the key by which RemoveTarget finds the
    // closure again.
    game::EnemyRegistry::OnAllEnemiesRegistered.Add(
        Delegate<>::Closure(this, [&] { registered = game::EnemyRegistry::StartingEnemyCount(); }));
    ASSERT_NE(PlayInto(GetParam()), nullptr);
    Step(60);
    game::EnemyRegistry::OnAllEnemiesRegistered.RemoveTarget(this);

    const auto controllers = InScene<game::MissionController>();
    ASSERT_EQ(controllers.size(), 1u);
    const game::MissionController& mission = *controllers.front();
    ASSERT_FALSE(mission.WinConditions().empty());
    bool death = false, fuel = false;
    for (const auto& c : mission.FailConditions()) {
        // Checked before the entry is dereferenced on the next lines. The casts then give null for
        // a condition of another kind, so the fail list may hold further conditions beside the two
        // required ones.
        ASSERT_TRUE(c) << "a fail list entry is missing";
        death |= dynamic_cast<const game::PlayerDeathCondition*>(&*c) != nullptr;
        fuel |= dynamic_cast<const game::PlayerFuelCondition*>(&*c) != nullptr;
    }
    EXPECT_TRUE(death) << "no PlayerDeathCondition in the fail list";
    EXPECT_TRUE(fuel) << "no PlayerFuelCondition in the fail list";
    bool landing = false;
    for (const auto& c : mission.WinConditions()) {
        ASSERT_TRUE(c) << "a win list entry is missing";
        // A goal that already holds after these first frames would let the mission be won without
        // a fight.
        EXPECT_FALSE(c->IsCompleted()) << c->name() << " is met before the battle";
        landing |= dynamic_cast<const game::FinishBaseCondition*>(&*c) != nullptr;
    }
    // A landing has to be paired with at least one other goal: a win list of just
    // FinishBaseCondition fails here, while a landing plus a kill goal passes.
    EXPECT_FALSE(landing && mission.WinConditions().size() == 1) << "a landing alone can never be won";
    // The base and the landing goal come together: exactly one base when some goal is a landing,
    // and none otherwise, so a leftover base in a mission without a landing fails too.
    EXPECT_EQ(InScene<game::FinishBase>().size(), landing ? 1u : 0u);

    EXPECT_EQ(InScene<game::BattleStatsCollector>().size(), 1u);
    EXPECT_EQ(InScene<game::MissionEndController>().size(), 1u);
    EXPECT_EQ(InScene<game::BattleController>().size(), 1u);
    EXPECT_GT(registered, 0) << "no enemies registered";
    // An enemy with a missing part stays passive and does not register, so it shows up here as a
    // difference between the number reported by the event and the enemies found in the scene.
    EXPECT_EQ(registered, static_cast<int>(InScene<game::Enemy>().size()));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignScene, ::testing::ValuesIn(CampaignScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The campaign's scenes and the test scene that holds one enemy of every kind.
std::vector<std::string> MissionScenes() {
    // A copy, since CampaignScenes hands out a reference to its shared list. The extra scene must
    // not get into that list, or the campaign tests would count 14 missions instead of 13.
    std::vector<std::string> scenes = CampaignScenes();
    scenes.push_back("Battle_Test_Scene");
    return scenes;
}

// The component's own reference fields that point at nothing.
class EmptyReferences final : public FieldVisitor {
public:
    std::set<std::string> names;
    // List elements are skipped by IsElement, so just the named fields of the component itself are
    // noted. An empty set after the visit means that each of them points at something.
    void VisitObjectRef(const FieldKey& k, ObjectRefAccess& r) override {
        if (!k.IsElement() && !r.Get()) names.emplace(k.name);
    }
    // The three empty overrides keep the visit from going down into records, lists and optionals;
    // a reference nested in one of them is not reported.
    void VisitRecord(const FieldKey&, RecordAccess&) override {}
    void VisitList(const FieldKey&, ListAccess&) override {}
    void VisitOptional(const FieldKey&, OptionalAccess&) override {}
};

// The one T of the scene, with every reference field set but `optional`.
template <class T>
T* Wired(const std::set<std::string>& optional = {}) {
    const std::vector<T*> found = InScene<T>();
    const std::string type = TypeRegistry::NameOf(typeid(T));
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. With none or several found, the result is null, and a caller that goes on to use the
    // pointer must check it first.
    EXPECT_EQ(found.size(), 1u) << type;
    if (found.size() != 1) return nullptr;
    EmptyReferences empty;
    found.front()->Fields(empty);
    // `optional` permits an empty field but does not demand one: a name listed there passes
    // whether it is wired or not.
    for (const std::string& name : empty.names)
        EXPECT_TRUE(optional.contains(name)) << type << "." << name << " is not wired";
    return found.front();
}

class MissionHud : public heli::test::HelicopterTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(MissionHud, EveryPieceIsPlacedOnceAndWiredAndTheSticksGoWhenTheMissionEnds) {
    rt().SetFrameDelta(heli::test::Dt);
    ASSERT_NE(PlayInto(GetParam()), nullptr);
    Step(60);
    const bool tutorial = GetParam().starts_with("Tutorial");
    // Finger hints belong to the tutorials; the win screen never offers a restart.
    const std::set<std::string> fingers =
        tutorial ? std::set<std::string>{} : std::set<std::string>{"_moveJoystickTutorialFinger", "_manualAimTutorialFinger"};
    // In a tutorial the allowed set is empty, so both finger references must be wired. In the
    // other scenes they may stay empty.
    Wired<game::ControlUI>(fingers);
    game::GameUI* hud = Wired<game::GameUI>();
    Wired<game::HealthPanel>();
    Wired<game::FuelPanel>();
    Wired<game::WarningPanelUI>();
    Wired<game::RadarView>();
    Wired<game::MissionProgressUI>();
    Wired<game::PauseUI>();
    Wired<game::WinUI>({"_restartButton", "_restartButtonText"});
    Wired<game::LoseUI>();
    ASSERT_NE(hud, nullptr);
    // Gathered while the mission still runs, so that the same two sticks can be looked at again
    // after it has ended.
    const std::vector<game::Joystick*> sticks = InScene<game::Joystick>();
    ASSERT_EQ(sticks.size(), 2u) << "the movement and the manual-aim stick";

    // Raises the event by hand instead of playing the mission until it is lost. No frame is
    // stepped afterwards, so the HUD has to react within the call itself, not on its next update.
    game::MissionController::OnMissionFailed.Invoke(game::LoseReasonTypes::EmptyHealth);
    // activeInHierarchy also counts a stick as gone when a parent was switched off, so it doesn't
    // matter which object the HUD deactivates.
    for (const game::Joystick* stick : sticks) EXPECT_FALSE(stick->gameObject()->activeInHierarchy()) << stick->name();
    // The HUD hides by disabling its canvas component, which must sit on the same object as
    // GameUI.
    EXPECT_FALSE(hud->GetComponent<Canvas>()->enabled());
    for (const game::UIFiller* bar : InScene<game::UIFiller>()) EXPECT_FALSE(bar->IsShown()) << bar->name();
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MissionHud, ::testing::ValuesIn(MissionScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// What a scene file places, read from the files: its objects and those of the prefabs it
// instantiates, recursively.
class SceneContents {
public:
    explicit SceneContents(const std::filesystem::path& root) : _root(root) {}

    // Accepts both file shapes: a prefab has a single "root", a scene a list of "objects". The
    // path is relative to the asset root. A failed ASSERT leaves only this call, so the test fails
    // but the reading goes on with the next object.
    void AddFile(const std::string& file) {
        std::ifstream in(_root / file);
        ASSERT_TRUE(in) << file;
        const nlohmann::json doc = nlohmann::json::parse(in);
        if (doc.contains("root")) AddObject(doc["root"]);
        for (const auto& o : doc.value("objects", nlohmann::json::array())) AddObject(o);
    }

    std::set<std::string> winKinds;
    std::vector<std::string> enemyConfigs;

private:
    // Calls AddFile for a prefab instance, which calls back here for the prefab's own objects. The
    // recursion ends because files nest to a finite depth; a prefab that placed itself would never
    // finish. The instance's own components and children are read as well, in addition to those of
    // the prefab.
    void AddObject(const nlohmann::json& o) {
        if (o.contains("prefab")) AddFile(o["prefab"].get<std::string>());
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            const nlohmann::json fields = c.value("fields", nlohmann::json::object());
            // Keeps the part of a goal reference after its last slash: "Goals/PickupCondition"
            // gives "PickupCondition". Without a slash rfind returns npos, npos + 1 wraps to 0,
            // and the whole string is kept.
            if (c.value("type", "") == "MissionController")
                for (const auto& ref : fields.value("_winConditions", nlohmann::json::array()))
                    winKinds.insert(ref.get<std::string>().substr(ref.get<std::string>().rfind('/') + 1));
            // The component type is not looked at: whatever carries a `_config` under
            // configs/enemies/ counts as an enemy. The list keeps duplicates, one entry for each
            // placement.
            const std::string config = fields.value("_config", "");
            if (config.starts_with("configs/enemies/")) enemyConfigs.push_back(config);
        }
        for (const auto& child : o.value("children", nlohmann::json::array())) AddObject(child);
    }

    std::filesystem::path _root;
};

class Campaign : public heli::test::HelicopterTest {};

TEST_F(Campaign, UsesEveryGoalKindAndEveryEnemyKind) {
    std::set<std::string> kinds;
    std::set<game::EnemyTypes> enemies;
    // Only the campaign's own scenes are read. Battle_Test_Scene must stay out, since it holds one
    // enemy of every kind and would satisfy the enemy check alone.
    for (const std::string& scene : CampaignScenes()) {
        SCOPED_TRACE(scene);
        SceneContents contents(AssetDatabase::Root());
        contents.AddFile("scenes/" + scene + ".json");
        kinds.insert(contents.winKinds.begin(), contents.winKinds.end());
        for (const std::string& path : contents.enemyConfigs) {
            const auto config = AssetDatabase::Load<game::EnemyConfig>(path);
            ASSERT_TRUE(config) << path;
            enemies.insert(config->Type);
        }
    }
    for (const char* kind :
         {"TutorialCondition", "KillAllEnemiesCondition", "DestructibleCondition", "PickupCondition", "FinishBaseCondition"})
        EXPECT_TRUE(kinds.count(kind)) << kind << " is used by no mission";
    // Walks the enum itself, so a newly added enemy type fails here until some mission places it.
    for (game::EnemyTypes type : EnumValues<game::EnemyTypes>())
        EXPECT_TRUE(enemies.count(type)) << EnumName(type) << " appears in no mission";
}

TEST_F(Campaign, TheOrderPlaysEverySceneOnceAndGetsHarderAndRicher) {
    const auto order = AssetDatabase::Load<game::MissionOrderConfig>("configs/missions/MissionOrder.json");
    ASSERT_TRUE(order);
    // Fatal, because the loop uses the same index for both lists and would otherwise read past the
    // end of the shorter one.
    ASSERT_EQ(order->OrderedMissions.size(), CampaignScenes().size());
    // Null for the first mission, which has nothing to be compared with. Later it points into an
    // asset that `order` keeps alive for the whole loop.
    const game::MissionConfig* previous = nullptr;
    for (size_t i = 0; i < order->OrderedMissions.size(); ++i) {
        const game::MissionConfig& m = *order->OrderedMissions[i];
        SCOPED_TRACE(m.ID);
        EXPECT_EQ(EnumName(m.SceneName), CampaignScenes()[i]);
        EXPECT_EQ(m.ID, CampaignScenes()[i]);
        EXPECT_EQ(m.IsTutorial, i < 3);
        // x is the slow end of the range and y the fast one, for the times as for the rewards: a
        // range of (120, 60) with rewards of (10, 30) passes both checks.
        EXPECT_GT(m.TimeRange.x, m.TimeRange.y) << "the slow time comes first";
        EXPECT_LT(m.TimeReward.x, m.TimeReward.y) << "a fast win earns more";
        if (previous) {
            // Equal neighbours pass, so a plateau is allowed but a step back is not. Only the slow
            // end of the time range is compared; the fast end may move freely.
            EXPECT_GE(m.ExpectedScore, previous->ExpectedScore);
            EXPECT_GE(m.MissionReward, previous->MissionReward);
            EXPECT_GE(m.TimeRange.x, previous->TimeRange.x) << "bigger missions take longer";
        }
        previous = &m;
    }
}

}  // namespace
