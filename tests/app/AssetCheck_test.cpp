// `heli check-assets` as a whole: every check reports what it finds and goes on, and content
// that loads but breaks play is refused.
#include "app/AssetCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/scenes/SceneObjectsCheck.h"
#include "services/SimulatedServices.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TempAssetRoot.h"

namespace {

// Every problem on a line of its own, with a line break before each.
std::string All(const std::vector<engine::AssetError>& problems) { return "\n" + engine::JoinErrors(problems) + "\n"; }

// The shipped services settings, so that a scratch folder has good ones unless a test writes others.
const std::filesystem::path ShippedServices =
    std::filesystem::path(HELI_SOURCE_ROOT) / "assets" / services::SimulatedServices::SettingsPath;

class AssetCheckTest : public ::testing::Test {
protected:
    AssetCheckTest() {
        engine::Log::SetStderr(false);
        std::filesystem::create_directories(_root / "settings");
        std::filesystem::copy_file(ShippedServices, _root / services::SimulatedServices::SettingsPath);
        // Checked after everything below: a check that stopped early would miss it.
        _root.Write("scenes/Zz_Last.json", R"({"objects": [{"name": "Z", "components": [{"type": "Nope"}]}]})");
    }
    static constexpr const char* LastProblem = "scenes/Zz_Last.json: Z.components[0].type: unknown component type 'Nope'";

    heli::test::TempAssetRoot _root{"heli-check"};
};

struct WrongKind {
    const char* name;
    const char* file;
    const char* json;
    const char* reported;  // the start of the problem that names it
};
void PrintTo(const WrongKind& w, std::ostream* os) { *os << w.name; }

class ValueOfTheWrongKind : public AssetCheckTest, public ::testing::WithParamInterface<WrongKind> {};

// Names and types that are not strings, and flags that are not booleans, where the game's own
// checks read them too: each is a problem naming its file, and the check goes on.
TEST_P(ValueOfTheWrongKind, IsAProblemNamingTheFileAndTheCheckGoesOn) {
    const WrongKind& w = GetParam();
    _root.Write(w.file, w.json);
    heli_app::AssetCheck check;
    ASSERT_NO_THROW(check = heli_app::CheckAssets(_root));
    const std::string all = All(check.report.problems);
    EXPECT_NE(all.find(std::string("\n") + w.reported), std::string::npos) << all;
    EXPECT_NE(all.find(LastProblem), std::string::npos) << all;
}

const WrongKind kWrongKinds[] = {
    {"asset type a number", "configs/A.json", R"({"type": 5, "fields": {}})", "configs/A.json: type: expected"},
    {"asset type a list", "configs/A.json", R"({"type": ["RewardLineConfig"]})", "configs/A.json: type: expected"},
    {"object name a number", "scenes/A.json", R"({"objects": [{"name": 5, "components": [{"type": "LoseUI"}]}]})",
     "scenes/A.json: objects[0].name: expected a string"},
    {"child name an object", "prefabs/A.json",
     R"({"root": {"name": "R", "children": [{"name": {}, "components": [{"type": "MissionController"}]}]}})",
     "prefabs/A.json: R.children[0].name: expected a string"},
    {"component type a number", "scenes/A.json", R"({"objects": [{"name": "A", "components": [{"type": 5}]}]})",
     "scenes/A.json: A.components[0].type: expected"},
    {"binding id a number", "scenes/A.json",
     R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "SceneTutorialBindings",
         "fields": {"_bindings": [{"Id": 5, "Target": "#a/Transform"}]}}]}]})",
     "scenes/A.json: A.SceneTutorialBindings._bindings[0].Id: expected a string"},
    {"tutorial switch a number", "scenes/A.json",
     R"({"objects": [{"name": "A", "components": [{"type": "TutorialController", "fields": {"_isTutorialDisabled": 1}}]}]})",
     "scenes/A.json: A.TutorialController._isTutorialDisabled: expected true or false"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValueOfTheWrongKind, ::testing::ValuesIn(kWrongKinds), heli::test::ByCaseName());

// A scene with two GameControllers, its own or from the prefabs it places: the second destroys
// its own object as it starts. One is fine.
TEST_F(AssetCheckTest, ASceneWithMoreThanOneGameControllerIsAProblem) {
    const std::string controller = R"({"name": "GC", "components": [{"type": "GameController"}]})";
    _root.Write("prefabs/Controller.json", R"({"root": )" + controller + "}");
    _root.Write("prefabs/Nested.json", R"({"root": {"name": "N", "children": [{"prefab": "prefabs/Controller.json"}]}})");
    struct Row {
        const char* scene;
        std::string objects;
        int controllers;  // 0: no problem expected
    };
    const Row rows[] = {
        {"scenes/One.json", controller, 0},
        {"scenes/OneFromAPrefab.json", R"({"prefab": "prefabs/Nested.json"})", 0},
        {"scenes/Two.json", controller + ", " + controller, 2},
        {"scenes/OwnAndPlaced.json", controller + R"(, {"prefab": "prefabs/Controller.json"})", 2},
        {"scenes/PlacedTwice.json", R"({"prefab": "prefabs/Controller.json"}, {"prefab": "prefabs/Nested.json"})", 2},
        {"scenes/ChildOfAnObject.json", R"({"name": "P", "children": [)" + controller + ", " + controller + "]}, " + controller, 3},
    };
    for (const Row& r : rows) _root.Write(r.scene, R"({"objects": [)" + r.objects + "]}");
    const std::string all = All(heli_app::CheckAssets(_root).report.problems);
    for (const Row& r : rows) {
        const std::string problem = std::string(r.scene) + ": GameController: " + std::to_string(r.controllers) + " GameControllers";
        if (r.controllers) EXPECT_NE(all.find("\n" + problem), std::string::npos) << all;
        else EXPECT_EQ(all.find(std::string("\n") + r.scene + ": GameController"), std::string::npos) << all;
    }
}

struct BadSettings {
    const char* name;
    const char* json;  // nullptr: no file
    const char* reported;
};
void PrintTo(const BadSettings& b, std::ostream* os) { *os << b.name; }

class ServiceSettings : public AssetCheckTest, public ::testing::WithParamInterface<BadSettings> {};

// The simulated services' settings are read as `heli play` reads them, and each problem it
// would log (before running on defaults) fails the check.
TEST_P(ServiceSettings, EachProblemPlayWouldLogFailsTheCheck) {
    const BadSettings& b = GetParam();
    const std::filesystem::path file = _root / services::SimulatedServices::SettingsPath;
    std::filesystem::remove(file);
    if (b.json) _root.Write(std::string(services::SimulatedServices::SettingsPath), b.json);
    const std::string all = All(heli_app::CheckAssets(_root).report.problems);
    EXPECT_NE(all.find(std::string("\nsettings/services.json: ") + b.reported), std::string::npos) << all;
    EXPECT_NE(all.find(LastProblem), std::string::npos) << all;
}

const BadSettings kBadSettings[] = {
    {"missing", nullptr, "cannot be read"},
    {"not JSON", "{", "is not a JSON object"},
    {"unknown block", R"({"adverts": {}})", "adverts: unknown block"},
    {"fill rate above one", R"({"adMediation": {"fillRate": 2}})", "adMediation.fillRate: not a number in 0"},
    {"flag as a text", R"({"adMediation": {"failLoads": "yes"}})", "adMediation.failLoads: not a boolean"},
    {"unknown setting", R"({"adMediation": {"fill": 1}})", "adMediation.fill: unknown setting"},
    {"attribution answer", R"({"attribution": {"answer": "Maybe"}})", "attribution.answer: one of Dictionary"},
    {"internet block a list", R"({"internet": []})", "internet: not an object"},
    {"answer without an address", R"({"internet": {"answers": [{"status": 200}]}})", "internet.answers[0]: needs a \"url\" text"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ServiceSettings, ::testing::ValuesIn(kBadSettings), heli::test::ByCaseName());

// More colliders on one object than a shape needs is a warning (the check still passes on it).
TEST_F(AssetCheckTest, AnObjectWithManyCollidersIsAWarning) {
    const auto object = [](const char* name, int colliders) {
        std::string components;
        for (int i = 0; i < colliders; ++i) components += std::string(i ? ", " : "") + R"({"type": "BoxCollider"})";
        return std::string(R"({"name": ")") + name + R"(", "components": [)" + components + R"(, {"type": "SphereCollider"}]})";
    };
    // With the sphere: one at the limit, one above it.
    _root.Write("scenes/Crowd.json", R"({"objects": [)" + object("AtTheLimit", game::MaxCollidersPerObject - 1) + ", " +
                                         object("Above", game::MaxCollidersPerObject) + "]}");
    _root.Write("prefabs/Crowd.json", R"({"root": )" + object("Root", game::MaxCollidersPerObject) + "}");
    const heli_app::AssetCheck check = heli_app::CheckAssets(_root);
    const std::string warnings = All(check.warnings);
    const std::string count = std::to_string(game::MaxCollidersPerObject + 1) + " colliders on one object";
    EXPECT_NE(warnings.find("\nscenes/Crowd.json: Above: " + count), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("\nprefabs/Crowd.json: Root: " + count), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("AtTheLimit"), std::string::npos) << warnings;
    EXPECT_EQ(All(check.report.problems).find("Crowd.json"), std::string::npos);
}

TEST(ShippedAssets, PassEveryCheck) {
    engine::Log::SetStderr(false);
    const heli_app::AssetCheck check = heli_app::CheckAssets(std::filesystem::path(HELI_SOURCE_ROOT) / "assets");
    EXPECT_TRUE(check.report.Clean()) << engine::JoinErrors(check.report.problems);
    EXPECT_GT(check.report.Files(), 200);
}

}  // namespace
