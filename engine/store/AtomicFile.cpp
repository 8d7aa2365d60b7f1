/*
 * Replaces files by filling a temporary neighbour and renaming it over the target, and reads files
 * whole up to a size limit. Read hands what it cannot use to Reject, which renames it through
 * MoveAside and reports where it went; owners can call Reject themselves for contents they cannot
 * parse. Temporary names carry the writer's process id, by which RemoveStaleTemporaries tells
 * leftovers from files still being written. There is no locking: the state shared between calls is
 * one atomic counter.
 */
#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view TempSuffix = ".tmp";

// Takes the code as an argument so that callers can save errno before another call overwrites it.
std::string ErrnoText(int err) { return std::system_category().message(err); }

// ".<name>.<pid>.<sequence>.tmp": hidden, unique per writer, and recognisable as ours.
fs::path TempPathFor(const fs::path& target) {
    // Atomic, so threads writing at the same time get different names.
    static std::atomic<unsigned long> sequence{0};
    const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                             std::to_string(++sequence) + std::string(TempSuffix);
    // It must be in the target's folder, because a rename cannot cross file systems.
    return target.parent_path() / name;
}

// One write may accept only part of the data: if 4096 of 10000 bytes go out, the loop continues
// with the other 5904. An interrupted call is repeated, and err is set only on failure.
bool WriteAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // some file systems refuse this; the rename itself has already happened
    ::close(fd);
}

// The rename must not replace a file that already carries the candidate name.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    // Only these two codes suggest that the flag is unsupported. Others are final answers, among
    // them EEXIST, on which MoveAside tries its next name.
    if (err != EINVAL && err != ENOSYS) return err;
    // File system without RENAME_NOREPLACE: check first (the game is the only writer here).
    std::error_code ec;
    // Links are not followed, so a dangling link also counts as a taken name, as does a lookup
    // that fails.
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) return EEXIST;
    if (::rename(from.c_str(), to.c_str()) == 0) return 0;
    return errno;
}

// The shift turns bytes into MiB: 16 << 20 shifted back gives 16.
std::string TooLarge() { return "larger than " + std::to_string(AtomicFile::MaxReadBytes >> 20) + " MiB"; }

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

bool AtomicFile::Write(const fs::path& target, std::string_view bytes, std::string* error) {
    auto fail = [&](std::string what) {
        if (error) *error = std::move(what);
        return false;
    };
    std::error_code ec;
    const fs::path folder = target.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return fail("cannot create folder '" + folder.string() + "': " + ec.message());
    }
    const fs::path temp = TempPathFor(target);
    // O_EXCL makes the call fail if the name exists, so another writer's temporary file is never
    // reused.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create '" + temp.string() + "': " + ErrnoText(errno));

    int err = 0;
    bool ok = WriteAll(fd, bytes, err);
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // close stands first in the condition so that it runs even after a failed write; testing ok
    // first would leak the descriptor. The ok test keeps the earlier error from being replaced.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail("cannot write '" + target.string() + "': " + ErrnoText(err));
    }
    SyncFolder(folder);
    return true;
}

FileReadResult AtomicFile::Read(const fs::path& target) {
    FileReadResult result;
    // Checked before opening: opening a FIFO would wait for a writer for ever.
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        const int err = errno;
        // ENOTDIR means that a parent in the path is not a folder, so the target cannot exist
        // either.
        if (err == ENOENT || err == ENOTDIR) return result;  // Absent
        return Reject(target, ErrnoText(err));
    }
    if (!S_ISREG(st.st_mode)) return Reject(target, "not a regular file");
    if (static_cast<std::uintmax_t>(st.st_size) > MaxReadBytes) return Reject(target, TooLarge());
    // Non-blocking, in case something else was put there since.
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return result;  // Absent
        return Reject(target, ErrnoText(err));
    }
    // Repeats the check on the opened file itself, since the path may have come to name something
    // else after the first stat. It also refreshes the size used below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Reject(target, "not a regular file");
    }
    std::string bytes;
    // The size is only a hint for the allocation; the loop reads until the end of the file,
    // whatever stat reported.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(st.st_size), MaxReadBytes)));
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return Reject(target, ErrnoText(err));
        }
        if (n == 0) break;
        // Tested before appending, so the buffer never exceeds the limit; a file of exactly
        // MaxReadBytes is still accepted.
        if (bytes.size() + static_cast<std::size_t>(n) > MaxReadBytes) {  // it grew while being read
            ::close(fd);
            return Reject(target, TooLarge());
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = FileReadResult::Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

// The status is Unreadable whether or not the move works; movedAside tells the owner which of the
// two happened.
FileReadResult AtomicFile::Reject(const fs::path& target, std::string_view reason) {
    FileReadResult result;
    result.status = FileReadResult::Status::Unreadable;
    result.message = std::string(reason);
    const QuarantineResult q = MoveAside(target);
    result.movedAside = q.moved;
    result.movedTo = q.movedTo;
    if (q.moved) {
        Log::Errorf("Stored file '{}' is unreadable ({}); moved it to '{}'", target.string(), reason,
                    q.movedTo.string());
    } else {
        Log::Errorf("Stored file '{}' is unreadable ({}) and could not be moved aside ({}); it will not be written",
                    target.string(), reason, q.error);
    }
    return result;
}

QuarantineResult AtomicFile::MoveAside(const fs::path& target) {
    QuarantineResult result;
    const std::string base = target.filename().string() + ".corrupt-" + CorruptStamp();
    // The stamp only resolves seconds, so files rejected within the same second need a suffix: the
    // plain name comes first, then -1 up to -999.
    for (int n = 0; n < 1000; ++n) {
        const fs::path candidate = target.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
        const int err = RenameNoReplace(target, candidate);
        if (err == 0) {
            result.moved = true;
            result.movedTo = candidate;
            SyncFolder(target.parent_path());
            return result;
        }
        // Only a taken name is worth another try; any other error ends the search and is returned.
        if (err != EEXIST && err != ENOTEMPTY) {
            result.error = ErrnoText(err);
            return result;
        }
    }
    result.error = "no free name for the moved file";
    return result;
}

std::string AtomicFile::CorruptStamp() {
    const DateTime now = WallClock::Get().UtcNow();
    return std::to_string(now.Year()) + TwoDigits(now.Month()) + TwoDigits(now.Day()) + "T" +
           TwoDigits(now.Hour()) + TwoDigits(now.Minute()) + TwoDigits(now.Second()) + "Z";
}

// The length test comes first, so front and substr are never applied to a name too short for them.
// ".tmp" alone does not qualify, as something must stand between the leading dot and the suffix.
bool AtomicFile::IsTemporaryName(std::string_view fileName) {
    return fileName.size() > TempSuffix.size() + 1 && fileName.front() == '.' &&
           fileName.substr(fileName.size() - TempSuffix.size()) == TempSuffix;
}

void AtomicFile::RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name)) continue;
        // ".<name>.<pid>.<seq>.tmp": only a writer that no longer runs leaves one behind.
        const std::string_view stem = std::string_view(name).substr(0, name.size() - TempSuffix.size());
        // Searched from the right because the file name may contain dots: ".save.json.4321.7.tmp"
        // gives the stem ".save.json.4321.7" and the pid text "4321".
        const std::size_t seqDot = stem.rfind('.');
        // A dot at position 0 would make seqDot - 1 wrap round in the next search.
        if (seqDot == std::string_view::npos || seqDot == 0) continue;
        const std::size_t pidDot = stem.rfind('.', seqDot - 1);
        if (pidDot == std::string_view::npos) continue;
        const std::string_view pidText = stem.substr(pidDot + 1, seqDot - pidDot - 1);
        long pid = 0;
        const auto [end, parseErr] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
        // The whole text must be a number, so "12a" is skipped. Zero and negative values must not
        // reach kill, where they address groups of processes.
        if (parseErr != std::errc{} || end != pidText.data() + pidText.size() || pid <= 0) continue;
        // This process may be in the middle of a Write on another thread.
        if (pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. Any error but
        // ESRCH, such as a lack of permission, leaves the file alone.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        // The error is not examined: a file that cannot be removed stays for a later call, and the
        // loop goes on.
        fs::remove(entry.path(), ec);
    }
}

}  // namespace engine
