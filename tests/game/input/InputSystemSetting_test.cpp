// The input settings asset refuses a dead zone that would leave no room to move.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/data/AssetDatabase.h"
#include "game/combat/input/InputSystemSetting.h"
#include "tests/support/TempAssetRoot.h"

namespace {

// Loads input settings with different dead zones and checks which ones are accepted. Each row's
// value is pasted into a JSON file under a temporary root and loaded; a refused file must report a
// problem naming the file and field. A separate test pins the values of the mission settings.
struct Row {
    const char* name;
    // Raw JSON text rather than a number, so a row can also supply a quoted string such as "NaN".
    const char* deadZone;
    bool loads;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const Row& c, std::ostream* os) { *os << c.name; }

class InputSettingsAsset : public ::testing::TestWithParam<Row> {
protected:
    // GoogleTest builds a new fixture for each row, so every case writes its file into its own
    // root object.
    heli::test::TempAssetRoot root{"heli-input"};
};

TEST_P(InputSettingsAsset, RefusesADeadZoneOfOneOrMoreNamingFileAndField) {
    const Row& row = GetParam();
    root.Write("configs/input/Input.json", std::string(R"({"type": "InputSystemSetting", "fields": {"DeadZone": )") +
                                               row.deadZone + "}}");
    const auto result = engine::AssetDatabase::LoadAsset("configs/input/Input.json");
    EXPECT_EQ(static_cast<bool>(result.asset), row.loads);
    if (row.loads) return;
    // Must stop here when the list is empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(result.problems.empty());
    EXPECT_EQ(result.problems.front().file, "configs/input/Input.json");
    EXPECT_EQ(result.problems.front().path, "DeadZone");
}

INSTANTIATE_TEST_SUITE_P(Table, InputSettingsAsset,
                         ::testing::Values(Row{"Default", "0.08", true}, Row{"Zero", "0", true},
                                           Row{"JustBelowOne", "0.99", true}, Row{"One", "1", false},
                                           Row{"AboveOne", "1.5", false}, Row{"NotANumber", "\"NaN\"", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes no file of its own, so the settings must already exist at this path.
TEST(InputSettingsShipped, TheMissionSettingsLoadWithTheirValues) {
    auto s = engine::AssetDatabase::Load<game::InputSystemSetting>("configs/input/InputSystemSetting.json");
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->DeadZone, 0.08f);
    EXPECT_FLOAT_EQ(s->StartMoveDelay, 0.08f);
    EXPECT_FLOAT_EQ(s->TurnEnterDot, -0.3f);
    EXPECT_FLOAT_EQ(s->TurnExitDot, 0.2f);
}

}  // namespace
