// `heli play --autoplay` run as a program: the first four missions of the campaign with their
// lines, the hub purchases, the save and the analytics events they leave, two seeded runs compared byte
// for byte, the refusal of the player's own data folder and of a saves folder that cannot be written, a save
// that fails mid-run, and a stuck mission's timeout.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <nlohmann/json.hpp>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Passed to the runs so that the game's clock does not depend on the day of the test. The
// comparison of two seeded runs looks for the beginning of this time in the save, so the two must
// be changed together.
constexpr const char* StartTime = "2026-03-01T09:30:00Z";

// A status of -1 means that the program did not exit by itself: it was killed by a signal or could
// not be forked.
struct HeliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the file byte for byte. A file that cannot be opened gives an empty text, so tests that
// compare two files also check that the text is not empty.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Line ends are dropped, and a line break at the end of the text does not add an empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The pattern has to match the whole line: "hub: .*" finds lines that begin with "hub: ", not
// lines that merely contain it.
std::vector<std::string> Matching(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (const std::string& line : Lines(text))
        if (std::regex_match(line, re)) found.push_back(line);
    return found;
}

// Makes a folder that nobody, not even the super-user, can create files in; false where this
// machine cannot (then the folder is left as it was). Undone by Writable.
bool MakeUnwritable(const fs::path& folder) {
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        return true;
    }
    // The super-user writes anywhere but into an immutable folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    // The present flags are read first and the immutable bit is added to them, so the folder keeps
    // its other attributes. If they cannot be read, as on a file system without such flags,
    // nothing is set and the result is false.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags |= FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}
// Undoes either way of locking and may also be called on a folder that was never locked, or on a
// plain file, where the O_DIRECTORY open fails and the flag step is skipped.
void Writable(const fs::path& folder) {
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        int flags = 0;
        // The immutable flag has to go first, since the permissions of an immutable folder cannot
        // be changed.
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, ec);
}

// Runs the real program through the shell and collects its exit status and both output streams.
// The streams go to files in a folder apart from the run's data, and each run of a test overwrites
// those of the one before; the returned HeliRun holds its own copies.
class AutoplayTest : public ::testing::Test {
protected:
    // Runs heli with `args` (shell words), `env` put before it ("NAME=value ...").
    HeliRun Heli(const std::string& args, const std::string& env = "") { return Heli(args, env, {}); }

    // The same, calling `meanwhile` (in this process) once `appears` exists, while heli runs.
    HeliRun Heli(const std::string& args, const std::string& env, const fs::path& appears,
                 const std::function<void()>& meanwhile = {}) {
        const fs::path out = outputs / "stdout", err = outputs / "stderr";
        const char* src = std::getenv("HELI_SOURCE_DIR");
        // The program and output paths are quoted here, but `args` and `env` go in as they are for
        // the shell to split, so callers must put their own quotes around paths. The variables set
        // in front apply to this one run.
        const std::string command = env + " HELI_SOURCE_DIR='" + std::string(src ? src : ".") + "' '" + HELI_PROGRAM +
                                    "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const pid_t child = ::fork();
        // The child does nothing but start the shell. If that fails it leaves through _exit, which
        // skips the exit handlers and buffered output copied from the test process; 127 is the
        // shell's own status for a command that could not be run.
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Stays -1 if fork fails, which WIFEXITED does not take for a normal exit, so the status
        // below becomes -1 too.
        int raw = -1;
        if (child > 0) {
            // With nothing to call, waitpid simply blocks until heli ends. Otherwise it returns 0
            // while heli runs, and the loop looks for the file every 2 ms; once `meanwhile` has
            // been called, the next wait blocks. If heli ends before the file appears, `meanwhile`
            // is never called.
            bool told = !meanwhile;
            while (::waitpid(child, &raw, told ? 0 : WNOHANG) == 0) {
                if (fs::exists(appears)) {
                    meanwhile();
                    told = true;
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            }
        }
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
        // The comparison adds 1 for a win and 0 for a loss.
        wins += end.find(": Win in ") != std::string::npos;
        // The reward is what follows the last space, and stol keeps a minus sign: "reward -20"
        // adds -20.
        rewards += std::stol(end.substr(end.rfind(' ') + 1));
    }
    std::vector<std::string> order;
    // "mission " is 8 characters long, so the name runs from index 8 to the next space: in
    // "mission Tutorial_01 cycle 0" that space is at 19, which leaves the 11 characters of
    // Tutorial_01.
    for (const std::string& end : ends) order.push_back(end.substr(8, end.find(' ', 8) - 8));
    EXPECT_EQ(order.front(), "Tutorial_01");

    EXPECT_EQ(Matching(r.out, R"(ran \d+ frames, \d+\.\d\d s of game time)").size(), 1u);
    EXPECT_EQ(Matching(r.out, R"(shots: MachineGun \d+, Rocket \d+, AutoAimRocket \d+)").size(), 1u);
    // The expected line is built from the wins counted above, so the summary has to agree with the
    // single mission lines.
    EXPECT_EQ(Matching(r.out, "battles: 4, wins: " + std::to_string(wins) + ", losses: " + std::to_string(4 - wins) +
                                  R"(, win rate: \d+\.\d%)")
                  .size(),
              1u)
        << r.out;
    for (const char* line : {R"(battle time: average \d+\.\d s, min \d+\.\d s, max \d+\.\d s)",
                             R"(end health: average \d+\.\d%)", R"(end fuel: average \d+\.\d%)",
                             R"(enemies left on losses: average \d+\.\d%)", R"(shots per weapon: .*\(\d+\.\d per battle\).*)"})
        EXPECT_EQ(Matching(r.out, line).size(), 1u) << line;
    // This line holds the real time the run took, which differs from run to run. It belongs on
    // stderr, because stdout is compared byte for byte between seeded runs.
    EXPECT_EQ(Matching(r.err, R"(campaign: 4 missions, \d+\.\d\d s of game time in \d+\.\d\d s \(\d+x real time\))").size(), 1u)
        << r.err;

    // The hub spends what the missions brought: each purchase with its price and the balance left.
    const auto bought = Matching(r.out, R"(hub: bought (Helicopter \w+( level \d+)?|Weapon \w+( level \d+)?) for \d+, balance \d+)");
    EXPECT_FALSE(bought.empty()) << "the first rewards buy something in the hub\n" << r.out;
    // The two counts agree only if no line starting with "hub: " has another form, such as an
    // unexpected kind of purchase.
    EXPECT_EQ(bought.size(), Matching(r.out, "hub: .*").size()) << r.out;
    EXPECT_TRUE(Matching(r.out, "(purchase|restored) .*").empty()) << "without --buy no paid purchase is started";
    long prices = 0;
    for (const std::string& line : bought) {
        // " for " is 5 characters long, so `at` is the first digit of the price, which ends at the
        // comma: "for 150, balance 50" gives 150.
        const size_t at = line.rfind(" for ") + 5;
        prices += std::stol(line.substr(at, line.find(',', at) - at));
    }
    // Every balance printed is what was earned before it minus what was spent up to it.
    long earned = 0, spent = 0;
    const std::regex reward(R"(mission \S+ cycle \d+: .* reward (-?\d+))"), purchase(R"(hub: bought .* for (\d+), balance (\d+))");
    for (const std::string& line : Lines(r.out)) {
        std::smatch m;
        // Walks the output in printed order with running totals. After a reward of 300, "for 200,
        // balance 100" fits, as 300 - 200 = 100; a purchase printed ahead of the reward that paid
        // for it would not.
        if (std::regex_match(line, m, reward)) earned += std::stol(m[1].str());
        if (std::regex_match(line, m, purchase)) {
            spent += std::stol(m[1].str());
            EXPECT_EQ(std::stol(m[2].str()), earned - spent) << line;
        }
    }

    const nlohmann::json save = nlohmann::json::parse(Read(data / "saves" / "Helicopter.tarnwick.json"));
    EXPECT_EQ(save["Missions"]["TotalMissionsCompleted"], wins);
    // The stored balance must equal the printed rewards less the printed prices, so money from any
    // other source would show up here.
    EXPECT_EQ(save["Resources"]["Resources"]["Soft"], rewards - prices);
    EXPECT_EQ(Read(data / "heli.log").find("save repaired"), std::string::npos) << "what the game wrote needs no repair";
    EXPECT_TRUE(Matching(r.out, "save failed .*").empty());
    EXPECT_EQ(save["Analytics"]["SessionCount"], 1);
    EXPECT_GT(save["Analytics"]["Playtime"], 0);

    // Each end reached both analytics services, with its try counted per mission; each tutorial
    // step once; the service keys never.
    std::vector<std::string> expectedIds, missionIds, tutorialIds;
    std::map<std::string, int> tries;
    // Captures the mission, the cycle and the bare outcome: the ending of a Lose_ result is
    // matched outside the group, because the event ids carry just Win or Lose.
    const std::regex end(R"(mission (\S+) cycle (\d+): (Win|Lose)_?\w* in .*)");
    for (const std::string& line : ends) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, end)) << line;
        // A first win gives "Missions:ID_Tutorial_01:Cycle_0:Try_1:Win". The count is raised
        // before use, so tries start at 1, and a repeated mission gets Try_2.
        expectedIds.push_back("Missions:ID_" + m[1].str() + ":Cycle_" + m[2].str() + ":Try_" +
                              std::to_string(++tries[m[1].str()]) + ":" + m[3].str());
    }
    int missionEvents = 0, tutorialEvents = 0;
    const std::string events = Read(data / "events.jsonl");
    for (const std::string& text : Lines(events)) {
        // Each line must be a JSON object by itself; parse throws on a broken one and the test
        // fails. "sdk" is read directly and so has to be on every line, while value() supplies an
        // empty text for keys that some lines lack.
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line["sdk"] == "app_analytics" && line.value("name", "") == "Missions") ++missionEvents;
        if (line["sdk"] == "app_analytics" && line.value("name", "") == "Tutorial") ++tutorialEvents;
        if (line["sdk"] != "game_analytics" || line.value("call", "") != "new_design_event") continue;
        // An id that does not begin with "Missions:" is taken for a tutorial step, so a design
        // event of some third kind upsets the count compared below.
        const std::string id = line["event_id"];
        (id.rfind("Missions:", 0) == 0 ? missionIds : tutorialIds).push_back(id);
    }
    // Compares the order as well as the ids: events must be sent in the order in which the
    // missions ended.
    EXPECT_EQ(missionIds, expectedIds);
    EXPECT_EQ(missionEvents, 4);
    EXPECT_FALSE(tutorialIds.empty());
    EXPECT_EQ(static_cast<int>(tutorialIds.size()), tutorialEvents);
    // A set drops repeats, so equal sizes mean that no tutorial step was sent twice.
    EXPECT_EQ(std::set<std::string>(tutorialIds.begin(), tutorialIds.end()).size(), tutorialIds.size());
    EXPECT_EQ(events.find("PLACEHOLDER"), std::string::npos);
}

TEST_F(AutoplayTest, InterstitialsComeOnlyAfterTheTutorialsAndTheSaveCountsEachAnswer) {
    heli::test::TempDir data("heli-autoplay-ads");
    // Five missions take the run past the tutorials to Mission_001, whose start line divides the
    // output below.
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
    // The lines were picked by their beginning alone, so a placement or an answer outside the
    // expected ones fails here.
    for (const std::string& line : answers) EXPECT_TRUE(std::regex_match(line, ad)) << line;

    const nlohmann::json save = nlohmann::json::parse(Read(data / "saves" / "Helicopter.tarnwick.json"));
    int counted = 0;
    // The save counts per placement, and the sum is compared with the number of answers whether
    // the ad was shown or not.
    for (const auto& [placement, count] : save["Analytics"]["Interstitials"].items()) counted += count.get<int>();
    EXPECT_EQ(counted, static_cast<int>(answers.size())) << save["Analytics"].dump();
}

TEST_F(AutoplayTest, TwoSeededRunsAreTheSameByteForByte) {
    heli::test::TempDir a("heli-autoplay-a"), b("heli-autoplay-b");
    // Four mission ends reach the hub: its purchases are part of the comparison.
    const std::string args = "play --autoplay --missions 4 --seed 11 --start-time " + std::string(StartTime) + " --data-dir ";
    // Each run gets a fresh folder, so the second one does not continue from the first one's save.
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
        // Two missing files would both read as an empty text and compare equal.
        EXPECT_FALSE(one.empty());
        EXPECT_EQ(one, Read(b / file));
    }
    // The clock of the run is the one given, moving with the simulated time.
    EXPECT_NE(Read(a / "saves/Helicopter.tarnwick.json").find("\"2026-03-01T09:3"), std::string::npos);
}

TEST_F(AutoplayTest, ThePlayersOwnDataFolderIsRefusedAndNeverWritten) {
    heli::test::TempDir home("heli-autoplay-home");
    // The player's folder is "heli" below XDG_DATA_HOME. Pointing that variable at a temporary
    // folder lets the test name the player's folder without going near the real one.
    const fs::path player = home / "heli";
    const HeliRun r = Heli("play --autoplay --missions 1 --data-dir '" + player.string() + "'",
                       "XDG_DATA_HOME='" + home.path().string() + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("refuses the player's data folder"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(fs::exists(player)) << "nothing was created there";
}

// One way to make the saves folder unusable. A plain function pointer is enough because the
// lambdas in the table capture nothing.
struct UnusableSavesRow {
    const char* name;
    bool (*spoil)(const fs::path& saves);  // false: this machine cannot do it
    const char* problem;
};
void PrintTo(const UnusableSavesRow& row, std::ostream* os) { *os << row.name; }

class UnusableSaves : public AutoplayTest, public ::testing::WithParamInterface<UnusableSavesRow> {};

TEST_P(UnusableSaves, FolderIsRefusedBeforeTheGameStarts) {
    const UnusableSavesRow& row = GetParam();
    heli::test::TempDir data("heli-autoplay-data");
    const fs::path saves = data / "saves";
    if (!row.spoil(saves)) GTEST_SKIP() << "no way to spoil the folder on this machine";
    const HeliRun r = Heli("play --frames 10 --data-dir '" + data.path().string() + "'");
    // Unlocked right after the run and before the checks, since a folder left immutable could not
    // be deleted with the rest of the test's data.
    Writable(saves);
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("heli: the saves folder '" + saves.string() + "' cannot be used: " + row.problem), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(data / "prefs.json")) << "the game did not start";
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableSaves,
                         ::testing::Values(UnusableSavesRow{"ReadOnly",
                                                            [](const fs::path& saves) {
                                                                // The folder must exist before it can be locked, and
                                                                // heli then finds it already there.
                                                                fs::create_directory(saves);
                                                                return MakeUnwritable(saves);
                                                            },
                                                            "files cannot be written in it"},
                                           UnusableSavesRow{"APlainFile",
                                                            [](const fs::path& saves) {
                                                                // A file now has the name that the folder needs. The
                                                                // temporary stream is closed at the end of the
                                                                // statement, so the text is on disk before heli
                                                                // starts.
                                                                std::ofstream(saves) << "in the way";
                                                                return true;
                                                            },
                                                            "it cannot be created"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoplayTest, ASaveThatFailsMidRunEndsTheRunWithItsLineAndAFailure) {
    heli::test::TempDir data("heli-autoplay-data");
    const fs::path saves = data / "saves", file = saves / "Helicopter.tarnwick.json";
    std::string firstSave;
    // Once the start-up write is on disk the folder goes read-only (where this machine cannot
    // lock it, a plain file takes its place): the mission end cannot save.
    const HeliRun r = Heli("play --autoplay --missions 1 --seed 3 --data-dir '" + data.path().string() + "'", "", file, [&] {
        // Runs in the test process, so it can fill a local variable. The copy is taken before the
        // folder is locked and is compared with the stored record at the end.
        firstSave = Read(file);
        if (MakeUnwritable(saves)) return;
        // The folder is moved aside, not deleted, so that the record in it can still be compared.
        // With a plain file at the old path, nothing can be opened below it.
        fs::rename(saves, data / "saves.kept");
        std::ofstream(saves) << "in the way";
    });
    // Comes before the first ASSERT, which could otherwise leave the test with the folder still
    // locked.
    Writable(saves);
    // Exactly 1, not merely non-zero: a crash would give -1 and a program that could not be
    // started 127.
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    // The mission still ends and prints its result; the failed save is reported after it, as the
    // last line.
    EXPECT_EQ(Matching(r.out, R"(mission Tutorial_01 cycle 0: (Win|Lose_\w+) in .*)").size(), 1u) << r.out;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("save failed \\d+ times?: .+"))) << lines.back();
    // The record stored before the failure is still there, whole.
    const fs::path kept = fs::is_directory(saves) ? file : data / "saves.kept" / "Helicopter.tarnwick.json";
    // Still empty if the save file never appeared while heli ran, in which case the comparison
    // below would prove nothing.
    EXPECT_FALSE(firstSave.empty());
    EXPECT_EQ(Read(kept), firstSave);
}

TEST_F(AutoplayTest, AStuckMissionEndsTheRunAsATimeoutInAScratchFolder) {
    heli::test::TempDir home("heli-autoplay-home");
    // Four seconds of game time are too few to finish this mission, so the limit ends it.
    // XDG_DATA_HOME points to an empty folder so that any write to the player's data would be
    // seen.
    const HeliRun r = Heli("play --autoplay --scene Battle_Test_Scene --max-mission-seconds 4 --seed 5",
                       "XDG_DATA_HOME='" + home.path().string() + "'");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(Matching(r.out, R"(mission Tutorial_01 cycle 0: timeout after 4 s)").size(), 1u) << r.out;
    // A timed-out mission is neither a win nor a loss, and with no battles at all the win rate is
    // printed as 0.0%.
    EXPECT_EQ(Matching(r.out, R"(battles: 0, wins: 0, losses: 0, win rate: 0\.0%)").size(), 1u) << r.out;
    EXPECT_EQ(Matching(r.err, R"(campaign: 0 missions, .*)").size(), 1u) << r.err;
    EXPECT_FALSE(fs::exists(home / "heli")) << "the player's folder stays untouched";
    // Without --data-dir: a fresh scratch folder, named on stderr, holds the run's data.
    std::smatch m;
    // The match refers to characters inside r.err, so r has to outlive m. The folder name is taken
    // up to the next white space.
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex("autoplaying in the scratch folder (\\S+)"))) << r.err;
    const fs::path scratch = m[1].str();
    EXPECT_TRUE(fs::exists(scratch / "prefs.json"));
    // The scratch folder outlives the run, so the test removes it itself.
    fs::remove_all(scratch);
}

}  // namespace
