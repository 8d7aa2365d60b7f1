/*
 * Feeds argument lists to ParseCommandLine and checks the result without starting the program,
 * then tries PrepareDataFolder on real folders. Refused lines are rows of a table, each with a
 * piece of the message it must produce; accepted lines are read back field by field. The folder
 * tests share a fixture that gives each test a scratch folder of its own and removes it
 * afterwards, even if the test took away write access.
 */
#include "app/CommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ParamNames.h"

using heli_app::Command;
using heli_app::ParseCommandLine;

namespace {

struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* says;  // expected in the message
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedCommandLine : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedCommandLine, EndsWithANonZeroStatusAndSaysWhatWasExpected) {
    const Refusal& r = GetParam();
    const auto line = ParseCommandLine(r.args);
    EXPECT_TRUE(line.exit);
    EXPECT_NE(line.exitCode, 0);
    // A refused line must not leave a command behind that a caller could go on to run.
    EXPECT_EQ(line.command, Command::None);
    EXPECT_NE(line.errors.find(r.says), std::string::npos) << line.errors;
    // A value such as 1e308 takes 309 digits in fixed notation, so a message that echoed it that
    // way would break the limit.
    EXPECT_LT(line.errors.size(), 400u) << line.errors;  // no number written out in 309 digits
}

// Each text is a fragment searched for in the message, so wording around it may change. Several
// rows sit just past a limit: 18446744073709551616 is one more than the largest 64-bit seed, and a
// 1 followed by 320 zeros is beyond the range of a double.
const Refusal kRefusals[] = {
    {"SecondsNan", {"play", "--seconds", "nan"}, "expected a number of seconds above 0"},
    {"SecondsInfinite", {"play", "--seconds", "inf"}, "expected a number of seconds above 0"},
    {"SecondsBeyondAYear", {"play", "--seconds", "1e308"}, "at most a simulated year"},
    {"SecondsZero", {"play", "--seconds", "0"}, "above 0"},
    {"SecondsNotANumber", {"play", "--seconds", "abc"}, "got 'abc'"},
    {"SecondsHugeText", {"play", "--seconds", "1" + std::string(320, '0')}, "expected a number of seconds"},
    {"DtNan", {"play", "--dt", "nan"}, "expected a frame time in seconds"},
    {"DtTooLong", {"play", "--dt", "2"}, "expected a frame time in seconds"},
    {"DtTrailingText", {"play", "--dt", "0.02s"}, "got '0.02s'"},
    {"FramesNegative", {"play", "--frames", "-5"}, "expected a whole number of frames"},
    {"FramesBeyondInt", {"play", "--frames", "99999999999"}, "expected a whole number of frames"},
    {"SeedNegative", {"play", "--seed", "-1"}, "expected a whole number from 0 to 18446744073709551615"},
    {"SeedEmpty", {"play", "--seed", ""}, "expected a whole number"},
    {"SeedBeyond64Bits", {"play", "--seed", "18446744073709551616"}, "expected a whole number"},
    {"SeedNotANumber", {"play", "--seed", "abc"}, "got 'abc'"},
    {"DataDirEmpty", {"play", "--data-dir", ""}, "empty name"},
    {"AssetsEmpty", {"play", "--assets", ""}, "empty name"},
    {"CheckAssetsEmpty", {"check-assets", "--assets", ""}, "empty name"},
    {"ResetDataDirEmpty", {"reset", "--data-dir", ""}, "empty name"},
    {"FramesAndSeconds", {"play", "--frames", "5", "--seconds", "1"}, "excludes"},
    {"NoCommand", {}, "subcommand"},
    {"AutoplayAndSeconds", {"play", "--autoplay", "--seconds", "5"}, "excludes"},
    {"AutoplayAndFrames", {"play", "--frames", "5", "--autoplay"}, "excludes"},
    {"MissionsWithoutAutoplay", {"play", "--missions", "3"}, "requires --autoplay"},
    {"MissionsZero", {"play", "--autoplay", "--missions", "0"}, "expected a whole number of missions"},
    {"MissionsNotANumber", {"play", "--autoplay", "--missions", "six"}, "got 'six'"},
    {"MaxMissionSecondsNegative", {"play", "--autoplay", "--max-mission-seconds", "-1"}, "expected a number of seconds"},
    {"MaxMissionSecondsWithoutAutoplay", {"play", "--max-mission-seconds", "60"}, "requires --autoplay"},
    {"MaxStageSecondsZero", {"play", "--autoplay", "--max-stage-seconds", "0"}, "expected a number of seconds"},
    {"MaxStageSecondsNotANumber", {"play", "--autoplay", "--max-stage-seconds", "2m"}, "got '2m'"},
    {"MaxStageSecondsWithoutAutoplay", {"play", "--max-stage-seconds", "60"}, "requires --autoplay"},
    {"BuyWithoutAutoplay", {"play", "--buy", "1"}, "requires --autoplay"},
    {"BuyNegative", {"play", "--autoplay", "--buy", "-1"}, "expected a whole number of purchases"},
    {"BuyNotANumber", {"play", "--autoplay", "--buy", "one"}, "got 'one'"},
    {"StartTimeWithoutZone", {"play", "--start-time", "2026-01-01T00:00:00"}, "expected a UTC time in ISO 8601"},
    {"StartTimeNotATime", {"play", "--start-time", "yesterday"}, "got 'yesterday'"},
};

INSTANTIATE_TEST_SUITE_P(App, RefusedCommandLine, ::testing::ValuesIn(kRefusals),
                         heli::test::ByCaseName());

TEST(CommandLine, AcceptedValuesArrive) {
    // The seed is 2^64 - 1, the largest allowed. It would not survive a detour through a double or
    // a signed 64-bit integer, so its exact arrival shows that it is parsed as unsigned.
    const auto line = ParseCommandLine({"play", "--seconds", "2.5", "--dt", "0.02", "--seed", "18446744073709551615",
                                        "--data-dir", "/tmp/x", "--assets", "a", "--offline"});
    ASSERT_FALSE(line.exit) << line.errors;
    EXPECT_EQ(line.command, Command::Play);
    EXPECT_EQ(line.play.seconds, 2.5);
    EXPECT_EQ(line.play.dt, 0.02);
    EXPECT_EQ(line.play.seed, 18446744073709551615ull);
    EXPECT_EQ(line.play.dataDir, "/tmp/x");
    EXPECT_EQ(line.play.assetsDir, "a");
    EXPECT_TRUE(line.play.offline);

    const auto year = ParseCommandLine({"play", "--seconds", "31536000", "--frames"});
    EXPECT_TRUE(year.exit);  // --frames wants a value
    // 365 days of 86400 seconds make 31536000: the limit of a simulated year is itself still
    // accepted.
    EXPECT_FALSE(ParseCommandLine({"play", "--seconds", "31536000"}).exit);
    EXPECT_EQ(ParseCommandLine({"play", "--frames", "7"}).play.frames, 7);
    // Without --assets the field stays empty, so the caller can tell a missing option from a given
    // folder.
    EXPECT_EQ(ParseCommandLine({"check-assets"}).checkAssetsDir, std::nullopt);
    EXPECT_EQ(ParseCommandLine({"reset", "--data-dir", "d"}).resetDataDir, "d");
}

TEST(CommandLine, TheAutoplayOptionsArrive) {
    const auto line = ParseCommandLine({"play", "--autoplay", "--missions", "6", "--max-mission-seconds", "90.5",
                                        "--start-time", "2026-01-01T03:00:00+03:00"});
    ASSERT_FALSE(line.exit) << line.errors;
    EXPECT_TRUE(line.play.autoplay);
    EXPECT_EQ(line.play.missions, 6);
    EXPECT_EQ(line.play.maxMissionSeconds, 90.5);
    EXPECT_EQ(line.play.startTime, "2026-01-01T03:00:00+03:00");
    // With the options left out, the mission count stays unset while the two time limits have
    // fixed defaults.
    const auto plain = ParseCommandLine({"play", "--autoplay"});
    EXPECT_EQ(plain.play.missions, std::nullopt) << "to the end of the campaign";
    EXPECT_EQ(plain.play.maxMissionSeconds, 600.0);
    EXPECT_EQ(plain.play.maxStageSeconds, 120.0);
    EXPECT_EQ(ParseCommandLine({"play", "--autoplay", "--max-stage-seconds", "7.5"}).play.maxStageSeconds, 7.5);
    EXPECT_FALSE(ParseCommandLine({"play"}).play.autoplay);
    EXPECT_EQ(plain.play.purchases, 0) << "no paid purchase without --buy";
    EXPECT_EQ(ParseCommandLine({"play", "--autoplay", "--buy", "2"}).play.purchases, 2);
}

TEST(CommandLine, SceneMustBeOneTheGameKnowsAndTheRefusalListsThem) {
    // The scene names come from the caller as the second argument, so the test can use a short
    // list of its own.
    const std::vector<std::string> scenes{"Hub", "Battle_Test_Scene"};
    const auto chosen = ParseCommandLine({"play", "--scene", "Battle_Test_Scene", "--real-network"}, scenes);
    ASSERT_FALSE(chosen.exit) << chosen.errors;
    EXPECT_EQ(chosen.play.scene, "Battle_Test_Scene");
    EXPECT_TRUE(chosen.play.realNetwork);
    EXPECT_FALSE(ParseCommandLine({"play"}, scenes).play.realNetwork) << "the simulated internet by default";

    const auto unknown = ParseCommandLine({"play", "--scene", "Moon"}, scenes);
    EXPECT_TRUE(unknown.exit);
    EXPECT_NE(unknown.exitCode, 0);
    // The message lists the scenes in the order in which they were passed.
    EXPECT_NE(unknown.errors.find("unknown scene: Moon (scenes: Hub, Battle_Test_Scene)"), std::string::npos)
        << unknown.errors;
}

class DataFolder : public ::testing::Test {
protected:
    DataFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "heli-app-XXXXXX").string();
        // ASSERT macros cannot be used in a constructor, and going on would leave the tests
        // working on a folder that does not exist.
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
    }
    ~DataFolder() override {
        std::error_code ec;
        // Access is given back before the removal, which may need it. The error codes are ignored
        // because most tests have no "locked" folder and a destructor must not throw.
        std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

TEST_F(DataFolder, AFolderThatCannotHoldFilesIsRefused) {
    std::ofstream(root / "file") << "x";
    // PrepareDataFolder returns an empty text on success and the problem otherwise. The three
    // paths here are a plain file, a path that runs through a plain file, and a device.
    EXPECT_NE(heli_app::PrepareDataFolder(root / "file"), "");
    EXPECT_NE(heli_app::PrepareDataFolder(root / "file" / "below"), "");
    EXPECT_NE(heli_app::PrepareDataFolder("/dev/null"), "");
    if (::geteuid() != 0) {  // the super-user writes anywhere
        std::filesystem::create_directory(root / "locked");
        // Read and execute without write: the folder can be listed and entered, but no file can be
        // created in it.
        std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_NE(heli_app::PrepareDataFolder(root / "locked"), "");
    }
}

TEST_F(DataFolder, AMissingFolderIsCreatedAndLeftEmpty) {
    // Both "new" and "heli" are missing, so the parent has to be created as well.
    EXPECT_EQ(heli_app::PrepareDataFolder(root / "new" / "heli"), "");
    EXPECT_TRUE(std::filesystem::is_directory(root / "new" / "heli"));
    // Whatever is done to find out if the folder can be written must leave nothing behind.
    EXPECT_TRUE(std::filesystem::is_empty(root / "new" / "heli"));
}

}  // namespace
