/*
 * Exercises whole-file reads and writes that leave either the old content or the new, and the
 * moving aside of files that cannot be used. A write goes through a temporary file that is renamed
 * over the target, so the tests list the folder afterwards to see that nothing is left over. A
 * read ends as good, absent or unreadable, and an unreadable target is renamed with a time stamp
 * so that its content survives. The fixture fixes the wall clock, which makes those names
 * predictable.
 */
#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using engine::AtomicFile;
using store_test::Names;
using store_test::ReadText;
using store_test::ScratchFolder;
using store_test::WriteText;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::Set(&clock); }
    // The clock is a member of the fixture, so the global pointer has to be cleared before the
    // fixture is destroyed or it would dangle in later tests.
    void TearDown() override { engine::WallClock::Set(nullptr); }

    // This instant appears in moved-aside names as 20261227T150322Z.
    engine::FakeWallClock clock{engine::DateTime(2026, 12, 27, 15, 3, 22, engine::DateTimeKind::Utc)};
    ScratchFolder folder;
};

TEST_F(AtomicFileTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    // Nothing creates the nested folder beforehand, so the write has to do it.
    const auto target = folder / "nested/data.bin";
    // Longer than the second content, so a write in place without truncation would leave a visible
    // tail.
    ASSERT_TRUE(AtomicFile::Write(target, "first version, rather long"));
    // The length is passed explicitly because a string built from the bare literal would end at
    // the NUL.
    ASSERT_TRUE(AtomicFile::Write(target, std::string("x\0y", 3)));
    EXPECT_EQ(ReadText(target), std::string("x\0y", 3));
    EXPECT_EQ(Names(folder / "nested"), std::vector<std::string>{"data.bin"});

    const engine::FileReadResult read = AtomicFile::Read(target);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.bytes, std::string("x\0y", 3));
}

TEST_F(AtomicFileTest, MissingFileIsAbsentAndNothingIsLogged) {
    engine::LogCapture log;
    EXPECT_TRUE(AtomicFile::Read(folder / "none.json").Absent());
    // A missing parent folder counts as absent too, not as an error.
    EXPECT_TRUE(AtomicFile::Read(folder / "no-folder/none.json").Absent());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AtomicFileTest, WriteFailureKeepsTheOldFile) {
    const auto target = folder / "data.bin";
    WriteText(target, "old");
    std::string error;
    // A folder where the temporary file should go cannot be created: a file holds its name.
    WriteText(folder / "blocker", "");
    EXPECT_FALSE(AtomicFile::Write(folder / "blocker/data.bin", "new", &error));
    EXPECT_FALSE(error.empty());
    // Renaming over a non-empty folder fails: the temporary file is removed again.
    std::filesystem::create_directories(folder / "dir.bin/inner");
    EXPECT_FALSE(AtomicFile::Write(folder / "dir.bin", "new", &error));
    EXPECT_EQ(ReadText(target), "old");
    // The exact listing also proves that the failed rename left no temporary file behind.
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"blocker", "data.bin", "dir.bin"}));
}

TEST_F(AtomicFileTest, RejectMovesAsideWithStampAndCounterNeverOverwriting) {
    const auto target = folder / "save.json";
    // Takes the name that the fixed clock would produce, so the move has to add a counter and end
    // in -1.
    WriteText(folder / "save.json.corrupt-20261227T150322Z", "earlier evidence");
    WriteText(target, "{broken");

    engine::LogCapture log;
    const engine::FileReadResult r = AtomicFile::Reject(target, "not valid JSON");
    EXPECT_TRUE(r.Unreadable());
    EXPECT_TRUE(r.movedAside);
    EXPECT_EQ(r.movedTo, folder / "save.json.corrupt-20261227T150322Z-1");
    EXPECT_EQ(r.message, "not valid JSON");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, target.string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not valid JSON"));

    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(ReadText(folder / "save.json.corrupt-20261227T150322Z"), "earlier evidence");
    EXPECT_EQ(ReadText(r.movedTo), "{broken");
}

TEST_F(AtomicFileTest, UnreadableTargetIsMovedAsideOnRead) {
    const auto target = folder / "prefs.json";
    // A folder in the file's place can be opened by name but not read as a file, and Read itself
    // moves it aside without a call to Reject.
    std::filesystem::create_directories(target);  // exists, but is no file
    engine::LogCapture log;
    const engine::FileReadResult r = AtomicFile::Read(target);
    EXPECT_TRUE(r.Unreadable());
    EXPECT_TRUE(r.movedAside);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "prefs.json.corrupt-20261227T150322Z"));
    // Exactly one entry, so a single failure is not reported twice on its way out.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(AtomicFileTest, FailedMoveIsReportedAndTheFileStays) {
    // The moved-aside name would exceed the file system's name limit.
    const auto target = folder / std::string(250, 'n');
    // 250 characters fit the usual limit of 255, but the stamp suffix adds 25 and makes 275, so
    // the rename fails while the file itself can exist.
    WriteText(target, "garbage");
    engine::LogCapture log;
    const engine::FileReadResult r = AtomicFile::Reject(target, "bad");
    EXPECT_TRUE(r.Unreadable());
    // The result stays unreadable although the move failed, so a caller must check movedAside
    // before relying on movedTo.
    EXPECT_FALSE(r.movedAside);
    EXPECT_EQ(ReadText(target), "garbage");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be moved aside"));
}

TEST_F(AtomicFileTest, StaleTemporariesOfDeadWritersAreRemoved) {
    // A temporary of a process that has exited, and one of this (live) process.
    const pid_t child = ::fork();
    // Leaves through _exit so that the child runs none of the test program's exit handlers and
    // flushes none of its copied buffers.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now. Until then it would remain as a zombie whose process id
    // still counts as existing.
    const std::string dead = ".save.json." + std::to_string(child) + ".1.tmp";
    // The name carries the id of the running test process, so this file must be kept as a write
    // that may still be under way.
    const std::string live = ".save.json." + std::to_string(::getpid()) + ".1.tmp";
    WriteText(folder / dead, "half");
    WriteText(folder / live, "busy");
    WriteText(folder / "save.json", "{}");
    EXPECT_TRUE(AtomicFile::IsTemporaryName(dead));
    EXPECT_FALSE(AtomicFile::IsTemporaryName("save.json"));

    AtomicFile::RemoveStaleTemporaries(folder.Path());
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{live, "save.json"}));
}

}  // namespace
