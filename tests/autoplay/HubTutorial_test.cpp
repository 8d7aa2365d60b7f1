// `heli play --autoplay` run as a program from a record as the battle tutorials leave it: the
// hub opens on its tutorial, the autoplayer passes it (both upgrades paid out of the top-up),
// presses the real Play and flies the first mission; the record then has the hub tutorial done.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/autoplay/HeliRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using heli::test::MatchingLines;
using heli::test::ReadFile;

// The battle tutorials won, the hub's still to come, 120 soft currency on the first helicopter
// with the machine gun and the rocket the last battle tutorial hands out.
nlohmann::json AfterTheBattleTutorials() {
    const nlohmann::json owned = {{"SelectedModelId", 0}, {"Models", {{"0", {{"IsOpen", true}, {"Level", 0}}}}}};
    nlohmann::json missions = nlohmann::json::array();
    for (const char* id : {"Tutorial_01", "Tutorial_02", "Tutorial_03"})
        missions.push_back({{"MissionId", id}, {"CompletedOnce", true}, {"TimesCompleted", 1}});
    return {
        {"Tutorial", {{"IsBattleTutorialCompleted", true}, {"IsHubTutorialCompleted", false}}},
        {"Resources", {{"Resources", {{"Soft", 120}, {"Hard", 0}}}}},
        {"Helicopters",
         {{"ActiveHelicopter", "MH6_Little_Bird"},
          {"Helicopters", {{"MH6_Little_Bird", {{"IsOpen", true}, {"Weapons", {{"MachineGun", owned}, {"Rocket", owned}}}}}}}}},
        {"Missions", {{"Missions", missions}, {"TotalMissionsCompleted", 3}}},
    };
}

TEST(HubTutorialRun, TheAutoplayerPassesTheHubTutorialPressesPlayAndTheRecordHasItDone) {
    heli::test::TempDir data("heli-hubtutorial-data"), outputs("heli-hubtutorial-out");
    fs::create_directories(data / "saves");
    std::ofstream(data / "saves" / "Helicopter.tarnwick.json") << AfterTheBattleTutorials().dump(2);

    const char* src = std::getenv("HELI_SOURCE_DIR");
    const fs::path out = outputs / "stdout", err = outputs / "stderr";
    const std::string command = "HELI_SOURCE_DIR='" + std::string(src ? src : ".") + "' '" + HELI_PROGRAM +
                                "' play --autoplay --missions 1 --seed 7 --data-dir '" + data.path().string() + "' >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    const std::string stdoutText = ReadFile(out), stderrText = ReadFile(err);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << stdoutText << stderrText;

    // The hub first, then the first mission, with the tutorial's two upgrades in between: each
    // stage tops the 120 up to its amount before the 290 is paid.
    const auto walk = MatchingLines(stdoutText, R"((scene \w+ loaded at .*|hub: .*))");
    ASSERT_EQ(walk.size(), 5u) << stdoutText;
    EXPECT_EQ(walk[0], "scene Startup loaded at 0.00 s");
    EXPECT_EQ(walk[1].rfind("scene Hub loaded at ", 0), 0u) << walk[1];
    EXPECT_EQ(walk[2], "hub: bought Helicopter MH6_Little_Bird level 1 for 290, balance 210");
    EXPECT_EQ(walk[3], "hub: bought Weapon Rocket_0 level 1 for 290, balance 210");
    EXPECT_EQ(walk[4].rfind("scene Mission_001 loaded at ", 0), 0u) << walk[4];
    // Each stage of the hub list, in order, from the program's own stage lines.
    const char* codes[] = {"Hub_OpenHelicopters", "Hub_UpgradeHelicopter", "Hub_OpenWeapons", "Hub_ChooseRockets",
                           "Hub_UpgradeWeapon",   "Hub_GoHome",            "Hub_TapPlay"};
    const auto stages = MatchingLines(stdoutText, R"(tutorial \w+ stage \d+ \w+ completed at \d+\.\d\d s)");
    ASSERT_EQ(stages.size(), std::size(codes)) << stdoutText;
    for (size_t i = 0; i < stages.size(); ++i)
        EXPECT_EQ(stages[i].rfind("tutorial Hub stage " + std::to_string(i) + " " + codes[i] + " completed at ", 0), 0u)
            << stages[i];
    const auto ends = MatchingLines(stdoutText, R"(mission Mission_001 cycle 0: (Win|Lose_\w+) in \d+\.\d\d s, reward -?\d+)");
    ASSERT_EQ(ends.size(), 1u) << stdoutText;
    const long reward = std::stol(ends[0].substr(ends[0].rfind(' ') + 1));

    const nlohmann::json save = nlohmann::json::parse(ReadFile(data / "saves" / "Helicopter.tarnwick.json"));
    EXPECT_EQ(save["Tutorial"]["IsBattleTutorialCompleted"], true);
    EXPECT_EQ(save["Tutorial"]["IsHubTutorialCompleted"], true);
    const nlohmann::json& helicopter = save["Helicopters"]["Helicopters"]["MH6_Little_Bird"];
    EXPECT_EQ(helicopter["Upgrades"]["Upgrades"]["General"], 1);
    EXPECT_EQ(helicopter["Weapons"]["Rocket"]["Models"]["0"]["Level"], 1);
    EXPECT_EQ(save["Resources"]["Resources"]["Soft"], 210 + reward);
}

}  // namespace
