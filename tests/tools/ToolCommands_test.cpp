// The design tools' numbers: plain finite decimals in their ranges, as `heli play` takes its own.
#include "tools/ToolCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/support/ParamNames.h"
#include "tests/support/TempAssetRoot.h"

namespace {

heli_app::CommandLine Parse(game::ToolCommands& tools, const std::vector<std::string>& args) {
    // The options are bound to members of `tools`, so what the parse stores stays in the caller's
    // object, and a test can call Run on it after this returns.
    return heli_app::ParseCommandLine(args, {}, [&tools](CLI::App& app) { tools.AddTo(app); });
}

// One command line that must be refused; `says` is a piece of text looked for anywhere in the
// error output, not the whole message.
struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* says;
};
// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of dumping its bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedToolNumber : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedToolNumber, EndsTheProgramAndNamesTheRange) {
    const Refusal& r = GetParam();
    game::ToolCommands tools;
    const heli_app::CommandLine line = Parse(tools, r.args);
    EXPECT_TRUE(line.exit);
    EXPECT_NE(line.exitCode, 0);
    EXPECT_NE(line.errors.find(r.says), std::string::npos) << line.errors;
    // The value is refused before the command's callback records a tool, so Run has nothing to do
    // and gives no exit code.
    EXPECT_EQ(tools.Run(), std::nullopt);
}

// Stops at "got", so one constant serves many refused values; the "by a word" row checks the
// quoted value instead.
constexpr const char* Multiplier = "expected a multiplier from 0.01 to 100, got";
// These limits are spelled out by hand, so a change to MaxBudget in tools/ToolCommands.h must be
// repeated here and in the row one above the range.
constexpr const char* Budget = "expected a whole budget from 0 to 1000000, got";

const Refusal kRefusals[] = {
    {"by nan", {"scale-prices", "--by", "nan"}, Multiplier},
    {"by infinity", {"scale-prices", "--by", "inf"}, Multiplier},
    {"by 1e308", {"scale-prices", "--by", "1e308"}, Multiplier},
    {"by more than a hundred", {"scale-prices", "--by", "100.5"}, Multiplier},
    {"by zero", {"scale-prices", "--by", "0"}, Multiplier},
    {"by a negative", {"scale-prices", "--by", "-2"}, Multiplier},
    {"by hexadecimal", {"scale-prices", "--by", "0x10"}, Multiplier},
    {"by a plus sign", {"scale-prices", "--by", "+5"}, Multiplier},
    {"by a leading space", {"scale-prices", "--by", " 5"}, Multiplier},
    {"by a word", {"scale-prices", "--by", "twice"}, "got 'twice'"},
    {"budget hexadecimal", {"readiness", "--budget", "0x10"}, Budget},
    {"budget plus sign", {"readiness", "--budget", "+5"}, Budget},
    {"budget leading space", {"readiness", "--budget", " 5"}, Budget},
    {"budget negative", {"readiness", "--budget", "-1"}, Budget},
    {"budget fraction", {"readiness", "--budget", "5.5"}, Budget},
    {"budget above the range", {"readiness", "--budget", "1000001"}, Budget},
};

// Test names must be unique once CaseName has replaced spaces and punctuation with underscores, so
// two rows may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Tools, RefusedToolNumber, ::testing::ValuesIn(kRefusals), heli::test::ByCaseName());

// An accepted multiplier reaches the tool: the scaled range rebuilds the prices.
TEST(ToolCommands, AnAcceptedMultiplierScalesThePrices) {
    heli::test::TempAssetRoot root("heli-tools");
    // The path has to be the one scale-prices loads, BalancePath in tools/ToolCommands.cpp.
    root.Write("configs/tools/EconomyBalance.json",
               R"({"type": "EconomyBalanceController", "fields": {"PriceConfigs": ["configs/W.json"]}})");
    root.Write("configs/W.json", R"({"type": "WeaponSettings", "fields": {"MinUpgradePrice": 100,
        "MaxUpgradePrice": 1000, "UpgradesCount": 2}})");
    game::ToolCommands tools;
    const heli_app::CommandLine line = Parse(tools, {"scale-prices", "--by", "2.5", "--assets", root.path().string()});
    ASSERT_FALSE(line.exit) << line.errors;
    // Captures stdout just around Run; load problems go to stderr and would not show up in the
    // compared text.
    testing::internal::CaptureStdout();
    EXPECT_EQ(tools.Run(), 0);
    // 250 and 2500, each down to the next price ending in 90.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "W: 190 2490\nscaled 1 configs by 2.5\n");
}

}  // namespace
