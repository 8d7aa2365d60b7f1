// `heli play --autoplay` run as a program: the first four missions of the campaign with their
// lines, the hub purchases and the save they leave, two seeded runs compared byte for byte, the refusal of the
// player's own data folder and a stuck mission's timeout.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* StartTime = "2026-03-01T09:30:00Z";

struct HeliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Matching(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (const std::string& line : Lines(text))
        if (std::regex_match(line, re)) found.push_back(line);
    return found;
}

class AutoplayTest : public ::testing::Test {
protected:
    // Runs heli with `args` (shell words), `env` put before it ("NAME=value ...").
    HeliRun Heli(const std::string& args, const std::string& env = "") {
        const fs::path out = outputs / "stdout", err = outputs / "stderr";
        const char* src = std::getenv("HELI_SOURCE_DIR");
        const std::string command = env + " HELI_SOURCE_DIR='" + std::string(src ? src : ".") + "' '" + HELI_PROGRAM +
                                    "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        HeliRun r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }

    heli::test::TempDir outputs{"heli-autoplay-test"};
};

TEST_F(AutoplayTest, TheFirstFourMissionsArePlayedWithTheirLinesAndTheSaveAddsUp) {
    heli::test::TempDir data("heli-autoplay-data");
    const HeliRun r = Heli("play --autoplay --missions 4 --seed 3 --start-time " + std::string(StartTime) + " --data-dir '" +
                       data.path().string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    EXPECT_EQ(Lines(r.out).front(), "scene Startup loaded at 0.00 s");
    const auto starts = Matching(r.out, R"(mission \S+ cycle \d+ started)");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.front(), "mission Tutorial_01 cycle 0 started");
    EXPECT_FALSE(Matching(r.out, R"(helicopter MH6_Little_Bird loaded at .*)").empty());
    EXPECT_FALSE(Matching(r.out, R"(enemies registered: \d+)").empty());
    EXPECT_FALSE(Matching(r.out, R"(enemy \w+ died at \d+\.\d\d s)").empty()) << "the bot fights";
    EXPECT_FALSE(Matching(r.out, R"(screen (Win|Lose) shown: .*)").empty()) << "it went through the result screens";

    // Every end with its reward; the save holds their sum and the wins.
    const auto ends = Matching(r.out, R"(mission \S+ cycle \d+: (Win|Lose_\w+) in \d+\.\d\d s, reward -?\d+)");
    ASSERT_EQ(ends.size(), 4u) << r.out;
    int wins = 0;
    long rewards = 0;
    for (const std::string& end : ends) {
        wins += end.find(": Win in ") != std::string::npos;
        rewards += std::stol(end.substr(end.rfind(' ') + 1));
    }
    std::vector<std::string> order;
    for (const std::string& end : ends) order.push_back(end.substr(8, end.find(' ', 8) - 8));
    EXPECT_EQ(order.front(), "Tutorial_01");

    EXPECT_EQ(Matching(r.out, R"(ran \d+ frames, \d+\.\d\d s of game time)").size(), 1u);
    EXPECT_EQ(Matching(r.out, R"(shots: MachineGun \d+, Rocket \d+, AutoAimRocket \d+)").size(), 1u);
    EXPECT_EQ(Matching(r.out, "battles: 4, wins: " + std::to_string(wins) + ", losses: " + std::to_string(4 - wins) +
                                  R"(, win rate: \d+\.\d%)")
                  .size(),
              1u)
        << r.out;
    for (const char* line : {R"(battle time: average \d+\.\d s, min \d+\.\d s, max \d+\.\d s)",
                             R"(end health: average \d+\.\d%)", R"(end fuel: average \d+\.\d%)",
                             R"(enemies left on losses: average \d+\.\d%)", R"(shots per weapon: .*\(\d+\.\d per battle\).*)"})
        EXPECT_EQ(Matching(r.out, line).size(), 1u) << line;
    EXPECT_EQ(Matching(r.err, R"(campaign: 4 missions, \d+\.\d\d s of game time in \d+\.\d\d s \(\d+x real time\))").size(), 1u)
        << r.err;

    // The hub spends what the missions brought: each purchase with its price and the balance left.
    const auto bought = Matching(r.out, R"(hub: bought (Helicopter \w+( level \d+)?|Weapon \w+( level \d+)?) for \d+, balance \d+)");
    EXPECT_FALSE(bought.empty()) << "the first rewards buy something in the hub\n" << r.out;
    EXPECT_EQ(bought.size(), Matching(r.out, "hub: .*").size()) << r.out;
    long prices = 0;
    for (const std::string& line : bought) {
        const size_t at = line.rfind(" for ") + 5;
        prices += std::stol(line.substr(at, line.find(',', at) - at));
    }
    // Every balance printed is what was earned before it minus what was spent up to it.
    long earned = 0, spent = 0;
    const std::regex reward(R"(mission \S+ cycle \d+: .* reward (-?\d+))"), purchase(R"(hub: bought .* for (\d+), balance (\d+))");
    for (const std::string& line : Lines(r.out)) {
        std::smatch m;
        if (std::regex_match(line, m, reward)) earned += std::stol(m[1].str());
        if (std::regex_match(line, m, purchase)) {
            spent += std::stol(m[1].str());
            EXPECT_EQ(std::stol(m[2].str()), earned - spent) << line;
        }
    }

    const nlohmann::json save = nlohmann::json::parse(Read(data / "saves" / "Helicopter.tarnwick.json"));
    EXPECT_EQ(save["Missions"]["TotalMissionsCompleted"], wins);
    EXPECT_EQ(save["Resources"]["Resources"]["Soft"], rewards - prices);
}

TEST_F(AutoplayTest, InterstitialsComeOnlyAfterTheTutorialsAndTheSaveCountsEachAnswer) {
    heli::test::TempDir data("heli-autoplay-ads");
    const HeliRun r = Heli("play --autoplay --missions 5 --seed 3 --start-time " + std::string(StartTime) + " --data-dir '" +
                       data.path().string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    const auto firstMission = std::find(lines.begin(), lines.end(), "mission Mission_001 cycle 0 started");
    ASSERT_NE(firstMission, lines.end()) << r.out;
    const std::regex ad(R"(ad interstitial (OnExitPause|OnGoToHub|OnSwitchHubCategory|AFK|OnRestart): (shown|not shown))");
    for (auto line = lines.begin(); line != firstMission; ++line)
        EXPECT_EQ(line->rfind("ad ", 0), std::string::npos) << "during the tutorials: " << *line;
    const auto answers = Matching(r.out, "ad interstitial .*");
    ASSERT_FALSE(answers.empty()) << "continue on a won mission's screen asks for one\n" << r.out;
    for (const std::string& line : answers) EXPECT_TRUE(std::regex_match(line, ad)) << line;

    const nlohmann::json save = nlohmann::json::parse(Read(data / "saves" / "Helicopter.tarnwick.json"));
    int counted = 0;
    for (const auto& [placement, count] : save["Analytics"]["Interstitials"].items()) counted += count.get<int>();
    EXPECT_EQ(counted, static_cast<int>(answers.size())) << save["Analytics"].dump();
}

TEST_F(AutoplayTest, TwoSeededRunsAreTheSameByteForByte) {
    heli::test::TempDir a("heli-autoplay-a"), b("heli-autoplay-b");
    // Four mission ends reach the hub: its purchases are part of the comparison.
    const std::string args = "play --autoplay --missions 4 --seed 11 --start-time " + std::string(StartTime) + " --data-dir ";
    const HeliRun first = Heli(args + "'" + a.path().string() + "'");
    const HeliRun second = Heli(args + "'" + b.path().string() + "'");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(Matching(first.out, R"(mission \S+ cycle \d+: .* reward .*)").size(), 4u) << first.out;
    EXPECT_FALSE(Matching(first.out, "hub: bought .*").empty()) << first.out;
    EXPECT_EQ(first.out, second.out);
    for (const char* file : {"saves/Helicopter.tarnwick.json", "prefs.json"}) {
        SCOPED_TRACE(file);
        const std::string one = Read(a / file);
        EXPECT_FALSE(one.empty());
        EXPECT_EQ(one, Read(b / file));
    }
    // The clock of the run is the one given, moving with the simulated time.
    EXPECT_NE(Read(a / "saves/Helicopter.tarnwick.json").find("\"2026-03-01T09:3"), std::string::npos);
}

TEST_F(AutoplayTest, ThePlayersOwnDataFolderIsRefusedAndNeverWritten) {
    heli::test::TempDir home("heli-autoplay-home");
    const fs::path player = home / "heli";
    const HeliRun r = Heli("play --autoplay --missions 1 --data-dir '" + player.string() + "'",
                       "XDG_DATA_HOME='" + home.path().string() + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("refuses the player's data folder"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(fs::exists(player)) << "nothing was created there";
}

TEST_F(AutoplayTest, AStuckMissionEndsTheRunAsATimeoutInAScratchFolder) {
    heli::test::TempDir home("heli-autoplay-home");
    const HeliRun r = Heli("play --autoplay --scene Battle_Test_Scene --max-mission-seconds 4 --seed 5",
                       "XDG_DATA_HOME='" + home.path().string() + "'");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(Matching(r.out, R"(mission Tutorial_01 cycle 0: timeout after 4 s)").size(), 1u) << r.out;
    EXPECT_EQ(Matching(r.out, R"(battles: 0, wins: 0, losses: 0, win rate: 0\.0%)").size(), 1u) << r.out;
    EXPECT_EQ(Matching(r.err, R"(campaign: 0 missions, .*)").size(), 1u) << r.err;
    EXPECT_FALSE(fs::exists(home / "heli")) << "the player's folder stays untouched";
    // Without --data-dir: a fresh scratch folder, named on stderr, holds the run's data.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex("autoplaying in the scratch folder (\\S+)"))) << r.err;
    const fs::path scratch = m[1].str();
    EXPECT_TRUE(fs::exists(scratch / "prefs.json"));
    fs::remove_all(scratch);
}

}  // namespace
