#pragma once
// Whole-file writes that a crash cannot tear, and reads that never lose a bad file.
//
// Write: temporary file beside the target, write, fsync, rename over the target, fsync
// the folder. A reader therefore sees either the old or the new contents, never a mix.
// A stored file that cannot be read (or that its owner cannot parse) is moved aside to
// "<name>.corrupt-<UTC stamp>" and an error naming it is logged; it is never overwritten
// or deleted.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct FileReadResult {
    enum class Status { Absent, Ok, Unreadable };

    Status status = Status::Absent;
    std::string bytes;    // Ok: the whole file
    std::string message;  // Unreadable: what was wrong
    // Unreadable: where the bad file went. When it could not be moved, movedAside is false
    // and the bad file still sits at the original name: the owner must stop writing it.
    std::filesystem::path movedTo;
    bool movedAside = false;

    bool Absent() const { return status == Status::Absent; }
    bool Ok() const { return status == Status::Ok; }
    bool Unreadable() const { return status == Status::Unreadable; }
};

struct QuarantineResult {
    bool moved = false;
    std::filesystem::path movedTo;
    std::string error;  // why the move failed
};

class AtomicFile {
public:
    // Creates missing parent folders. On failure returns false, leaves the old file as it
    // was and, when given, fills `error` (no log: the caller knows what the file is for).
    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      std::string* error = nullptr);

    // Stored files are far smaller than this; a bigger one is damaged and unreadable.
    static constexpr std::uintmax_t MaxReadBytes = std::uintmax_t{16} << 20;

    // Absent when nothing is there; a file that exists but cannot be read (not a regular file,
    // larger than MaxReadBytes, an I/O error) is moved aside.
    static FileReadResult Read(const std::filesystem::path& target);

    // For an owner that read the bytes but could not make sense of them: moves the file
    // aside, logs an error naming it and the reason, and returns the Unreadable result.
    static FileReadResult Reject(const std::filesystem::path& target, std::string_view reason);

    // Moves the file to the first free "<name>.corrupt-<stamp>[-<n>]" name in its folder.
    static QuarantineResult MoveAside(const std::filesystem::path& target);

    // "20261227T150322Z" for the engine's current UTC time.
    static std::string CorruptStamp();

    // Removes temporary files left in `folder` by writers that died mid-write.
    static void RemoveStaleTemporaries(const std::filesystem::path& folder);

    static bool IsTemporaryName(std::string_view fileName);
};

}  // namespace engine
