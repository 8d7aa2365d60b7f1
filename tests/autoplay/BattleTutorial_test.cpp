// `heli play --autoplay` from a fresh data folder plays the three battle tutorials stage by stage:
// every stage of each scene's list prints its line, in list order, before that tutorial is won,
// and the save then has the battle tutorial done; with --max-stage-seconds too short for a stage
// the run fails naming it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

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

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path Assets() {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    return fs::path(src ? src : ".") / "assets";
}

// "<scene> stage <index> <code>" for every stage of the scene's shipped list, in order.
std::vector<std::string> ListedStages(const std::string& scene) {
    std::vector<std::string> stages;
    const nlohmann::json list = nlohmann::json::parse(Read(Assets() / "configs/tutorial" / (scene + ".json")));
    int index = 0;
    for (const auto& path : list["fields"]["Stages"]) {
        const nlohmann::json stage = nlohmann::json::parse(Read(Assets() / path.get<std::string>()));
        stages.push_back(scene + " stage " + std::to_string(index++) + " " + stage["fields"]["TutorialStageCode"].get<std::string>());
    }
    return stages;
}

struct HeliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// heli play --autoplay with `options`, in `data`.
HeliRun Autoplay(const std::string& options, const fs::path& data) {
    heli::test::TempDir outputs("heli-battle-tutorial-out");
    const char* src = std::getenv("HELI_SOURCE_DIR");
    const std::string command = "HELI_SOURCE_DIR='" + std::string(src ? src : ".") + "' '" + HELI_PROGRAM +
                                "' play --autoplay " + options + " --start-time 2026-03-01T09:30:00Z --data-dir '" +
                                data.string() + "' >'" + (outputs / "stdout").string() + "' 2>'" +
                                (outputs / "stderr").string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(outputs / "stdout"), Read(outputs / "stderr")};
}

TEST(BattleTutorial, TheAutoplayerPassesTheThreeTutorialsStageByStage) {
    heli::test::TempDir data("heli-battle-tutorial");
    const HeliRun run = Autoplay("--missions 3 --seed 7", data.path());
    const std::string& out = run.out;
    ASSERT_EQ(run.status, 0) << out << run.err;

    // The stage lines and the mission ends, in the order printed.
    std::vector<std::string> seen;
    const std::regex stage(R"(tutorial (\S+ stage \d+ \S+) completed at \d+\.\d\d s)"), end(R"(mission (\S+) cycle 0: (\w+) in .*)");
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, stage)) seen.push_back(m[1].str());
        else if (std::regex_match(line, m, end)) seen.push_back(m[1].str() + " " + m[2].str());
    }
    std::vector<std::string> expected;
    for (const char* scene : {"Tutorial_01", "Tutorial_02", "Tutorial_03"}) {
        const std::vector<std::string> stages = ListedStages(scene);
        EXPECT_FALSE(stages.empty()) << scene;
        expected.insert(expected.end(), stages.begin(), stages.end());
        expected.push_back(std::string(scene) + " Win");
    }
    EXPECT_EQ(seen, expected) << out;

    const nlohmann::json save = nlohmann::json::parse(Read(data / "saves" / "Helicopter.tarnwick.json"));
    EXPECT_EQ(save["Tutorial"]["IsBattleTutorialCompleted"], true);
}

TEST(BattleTutorial, AStageOpenLongerThanAllowedFailsTheRunNamingIt) {
    heli::test::TempDir data("heli-battle-tutorial-short");
    // No stage of the first tutorial is done within a hundredth of a second.
    const HeliRun run = Autoplay("--missions 3 --seed 7 --max-stage-seconds 0.01", data.path());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    std::vector<std::string> timeouts;
    const std::regex timeout(R"(tutorial Tutorial_01 stage \d+ Tutorial_01_\w+: timeout after 0\.01 s)");
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, timeout)) timeouts.push_back(line);
    EXPECT_EQ(timeouts.size(), 1u) << run.out;
}

}  // namespace
