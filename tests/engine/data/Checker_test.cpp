/*
 * Runs AssetChecker over whole asset trees, some from the fixtures and some written to a scratch
 * folder, and compares the problems and file counts in its report. The checker gathers problems
 * instead of stopping at the first, so the tests look at order, duplicates, the limit per file and
 * whether the walk goes on past unreadable entries. Scratch trees live on disk only as long as
 * their Tree object, so the check has to run within its scope.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/AssetChecker.h"
#include "engine/data/AssetDatabase.h"
#include "tests/engine/data/DataTestTypes.h"

using namespace engine;

namespace {

class Checker : public ::testing::Test {
protected:
    Checker() { Log::SetStderr(false); }
    LogCapture log;
};

TEST_F(Checker, ReportsEveryProblemOfABrokenTreeWithFileAndField) {
    const AssetCheckReport report = AssetChecker::Check(datatest::Fixtures() / "broken");
    std::string all;
    // Joining the problems into one text lets each expectation be a substring, whatever the order
    // of the report.
    for (const auto& p : report.problems) all += p.ToString() + "\n";
    // An entry may be just the start of a reported line, and problems not listed here do not fail
    // the test. Each prefab on a cycle is reported from its own side: LoopA.json starts its chain
    // at LoopB.json and LoopB.json starts at LoopA.json.
    const char* expected[] = {
        "configs/BadTypes.json: speed: expected a number, got a string \"fast\"",
        "configs/BadTypes.json: count: expected a whole number, got the number 1.5",
        "configs/BadTypes.json: nope: unknown field 'nope' (TestSettings has no such field)",
        "configs/Malformed.json: line 3, column 25: malformed JSON",
        "configs/Rejected.json: speed: must not be negative",
        "configs/Rejected.json: count: at most 100",
        "configs/Unknown.json: type: unknown asset type 'NoSuchType'",
        "localization/Bad.csv: line 3: a quoted cell is never closed",
        "misc/Stray.json: not an engine data file",
        "prefabs/LoopA.json: LoopA.children[0].prefab: prefab instance cycle: prefabs/LoopB.json -> prefabs/LoopA.json -> prefabs/LoopB.json",
        "prefabs/LoopB.json: LoopB.children[0].prefab: prefab instance cycle: prefabs/LoopA.json -> prefabs/LoopB.json -> prefabs/LoopA.json",
        "scenes/Broken.json: A.layer: unknown layer 'Swamp'",
        "scenes/Broken.json: A.components[0].type: unknown component type 'Nope'",
        "scenes/Broken.json: A.Tracer.label: expected a string, got the number 5",
        "scenes/Broken.json: A.Linker._tracer: no object with id 'ghost' in this file",
        "scenes/Broken.json: A.Linker._other: '#a/Tracer' is a Tracer, not a Linker",
        "scenes/Broken.json: A.Health._settings: asset 'configs/Missing.json' not found",
        "scenes/Broken.json: A.ClickSource._onClick[0].method: Linker has no bindable method 'Ping'",
    };
    for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << "missing: " << e << "\nreported:\n" << all;
    EXPECT_FALSE(report.Clean());
    // The valid file in the broken tree must not be blamed for the faults of its neighbours.
    EXPECT_EQ(all.find("Good.json"), std::string::npos) << all;
    // Each problem once, though several files lead to it.
    for (size_t i = 0; i < report.problems.size(); ++i)
        for (size_t j = i + 1; j < report.problems.size(); ++j) EXPECT_NE(report.problems[i], report.problems[j]);
    EXPECT_EQ(report.scenes, 1);
    // The two prefabs of the cycle are counted although neither is valid.
    EXPECT_EQ(report.prefabs, 2);
    EXPECT_EQ(report.sheets, 1);
}

TEST_F(Checker, AGoodTreeAndAnEmptyOneAreClean) {
    const AssetCheckReport good = AssetChecker::Check(datatest::Fixtures() / "good");
    EXPECT_TRUE(good.Clean()) << JoinErrors(good.problems);
    // Guards against a wrong fixture path or a walk that finds nothing, either of which could look
    // like success.
    EXPECT_GT(good.Files(), 10);

    const auto empty = std::filesystem::temp_directory_path() / "heli_data_empty_tree";
    std::filesystem::create_directories(empty);
    // A folder without files is no problem, whereas the same path is one once the folder has been
    // removed.
    EXPECT_TRUE(AssetChecker::Check(empty).Clean());
    std::filesystem::remove_all(empty);

    EXPECT_FALSE(AssetChecker::Check(empty).Clean());  // gone: not a folder
}

// A scratch assets folder with the given files.
struct Tree {
    // The process id keeps test programs that run at the same time apart. Within one process the
    // name is fixed, so two Trees must not be alive together: they would share the folder, and the
    // first to go would delete it for both.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("heli_checker_" + std::to_string(::getpid()));
    explicit Tree(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, text] : files) {
            // Opening an output file does not create its folders, so they have to exist first.
            std::filesystem::create_directories((root / name).parent_path());
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before any check starts.
            std::ofstream(root / name) << text;
        }
    }
    ~Tree() { std::filesystem::remove_all(root); }
};

// Repeats the component n times with commas between the copies and none at the ends, so it fits
// straight into a JSON list. For n of 0 the result is empty.
std::string Components(int n, const std::string& component) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + component;
    return s;
}

TEST_F(Checker, ListsAHundredProblemsPerFileThenSaysHowManyMore) {
    Tree tree({{"scenes/Crowded.json", R"({"objects": [{"name": "A", "components": [)" + Components(250, R"({"type": "Nope"})") + "]}]}"},
               {"scenes/Small.json", R"({"objects": [{"name": "B", "components": [{"type": "Nope"}, {"type": "Gone"}]}]})"}});
    const AssetCheckReport report = AssetChecker::Check(tree.root);
    // The full list is not cut: 250 problems from the first file and 2 from the second.
    EXPECT_EQ(report.problems.size(), 252u);
    const std::vector<AssetError> listed = report.Listed();
    // 100 problems of the crowded file, one line for its remaining 150, and the 2 of the small
    // file make 103.
    ASSERT_EQ(listed.size(), 103u);
    EXPECT_EQ(listed[99].ToString(), "scenes/Crowded.json: A.components[99].type: unknown component type 'Nope'");
    EXPECT_EQ(listed[100].ToString(), "scenes/Crowded.json: and 150 more");
    EXPECT_EQ(listed[101].file, "scenes/Small.json");
    EXPECT_EQ(listed[102].ToString(), "scenes/Small.json: B.components[1].type: unknown component type 'Gone'");
}

TEST_F(Checker, ManyComponentsOfOneTypeAreNumberedInFileOrder) {
    // 300 Tracers, one Linker and one more Tracer. Each Tracer has a number where its label needs
    // a string, which gives 301 problems.
    Tree tree({{"scenes/Many.json", R"({"objects": [{"name": "A", "components": [)" +
                                        Components(300, R"({"type": "Tracer", "fields": {"label": 5}})") +
                                        R"(, {"type": "Linker"}, {"type": "Tracer", "fields": {"label": 6}}]}]})"}});
    const AssetCheckReport report = AssetChecker::Check(tree.root);
    ASSERT_EQ(report.problems.size(), 301u);
    EXPECT_EQ(report.problems[0].path, "A.Tracer.label");
    EXPECT_EQ(report.problems[1].path, "A.Tracer[1].label");
    // The index counts components of the same type, so the Linker in between does not advance it
    // and the last Tracer is 300, not 301. The first one carries no index.
    EXPECT_EQ(report.problems[300].path, "A.Tracer[300].label");
}

// Entries the disk cannot resolve, whoever runs the test: a loop of links and a link to
// nothing. Each is a problem by name, and the files after them are still checked.
TEST_F(Checker, LinksThatCannotBeReadAreProblemsAndTheWalkGoesOn) {
    Tree tree({{"configs/a/Good.json", R"({"type": "TestSettings"})"},
               {"configs/z/Bad.json", R"({"type": "NoSuchType"})"}});
    // A link to itself can never be resolved. The next one points at a name that does not exist.
    std::filesystem::create_symlink(tree.root / "configs/loop", tree.root / "configs/loop");
    std::filesystem::create_symlink(tree.root / "configs/gone", tree.root / "configs/dangling.json");
    const AssetCheckReport report = AssetChecker::Check(tree.root);
    const std::string all = JoinErrors(report.problems);
    EXPECT_NE(all.find("configs/loop: cannot be read ("), std::string::npos) << all;
    EXPECT_NE(all.find("configs/dangling.json: cannot be read ("), std::string::npos) << all;
    EXPECT_NE(all.find("configs/z/Bad.json: type: unknown asset type 'NoSuchType'"), std::string::npos) << all;
    // The two real files count as assets, including the one with the unknown type; the links do
    // not.
    EXPECT_EQ(report.assets, 2);
}

// A folder that cannot be opened (as for a user without the right to read it) is a problem by
// name; its siblings, before and after it, are still walked and checked.
TEST_F(Checker, AFolderThatCannotBeReadIsAProblemAndTheWalkGoesOn) {
    // Fails for one chosen folder and passes every other on to the real lister. This gives the
    // same result for every user, whereas permission bits would not stop a privileged one.
    struct Refusing final : FolderLister {
        std::filesystem::path refused;
        std::vector<Entry> List(const std::filesystem::path& folder, std::vector<Fault>& faults) const override {
            if (folder == refused) {
                // A refusal is passed on through faults and an empty list, not by an exception, so
                // the caller can carry on with the next folder.
                faults.push_back({folder, "Permission denied"});
                return {};
            }
            return FolderLister::List(folder, faults);
        }
    };
    Tree tree({{"configs/a/Good.json", R"({"type": "TestSettings"})"},
               {"configs/m/Hidden.json", R"({"type": "TestSettings"})"},
               {"configs/z/Bad.json", R"({"type": "NoSuchType"})"}});
    Refusing refusing;
    refusing.refused = tree.root / "configs/m";
    const AssetCheckReport report = AssetChecker::Check(tree.root, refusing);
    ASSERT_EQ(report.problems.size(), 2u) << JoinErrors(report.problems);
    EXPECT_EQ(report.problems[0].ToString(), "configs/m: cannot be read (Permission denied)");
    EXPECT_EQ(report.problems[1].ToString(), "configs/z/Bad.json: type: unknown asset type 'NoSuchType'");
    // Hidden.json is never reached, which leaves Good.json and Bad.json.
    EXPECT_EQ(report.assets, 2);
    EXPECT_FALSE(report.Clean());
}

TEST(AssetErrors, AppendUniqueLeavesOutWhatIsThereAndRepeatsInTheAddedList) {
    std::vector<AssetError> to = {{"a.json", "x", "bad"}, {"a.json", "y", "bad"}};
    // Of the four added entries the first is already in the list and the third repeats the second,
    // so two are appended. The last differs in its message alone, which is enough to make it a new
    // problem.
    AppendUnique(to, {{"a.json", "x", "bad"}, {"b.json", "x", "bad"}, {"b.json", "x", "bad"}, {"a.json", "x", "worse"}});
    const std::vector<AssetError> expected = {
        {"a.json", "x", "bad"}, {"a.json", "y", "bad"}, {"b.json", "x", "bad"}, {"a.json", "x", "worse"}};
    EXPECT_EQ(to, expected);
}

}  // namespace
