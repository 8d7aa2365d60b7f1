#pragma once
// Whole-record saves: one JSON file per key under "<folder>/saves/<key>.json", each
// written atomically. Records describe themselves with a Serialize template (see
// JsonArchive.h).
//
//   SaveStore store(Application::DataPath());
//   store.Save("Helicopter", data);
//   auto loaded = store.Load<SaveData>("Helicopter");
//   if (loaded.Loaded()) data = std::move(*loaded.value);
//
// A file that cannot be read or does not fit the record is moved aside (never overwritten)
// and reported as Unreadable. If it could not even be moved, the store refuses to write that
// key for the rest of its life so the evidence survives.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/AtomicFile.h"
#include "engine/store/JsonArchive.h"

namespace engine {

enum class LoadStatus { Absent, Loaded, Unreadable };

template <class T>
struct LoadResult {
    LoadStatus status = LoadStatus::Absent;
    std::optional<T> value;  // set when Loaded
    std::string message;     // Unreadable: what was wrong (names the member when it was the content)
    std::filesystem::path movedTo;
    bool movedAside = false;  // Unreadable: false means the bad file could not be moved

    bool Absent() const { return status == LoadStatus::Absent; }
    bool Loaded() const { return status == LoadStatus::Loaded; }
    bool Unreadable() const { return status == LoadStatus::Unreadable; }
};

class SaveStore {
public:
    explicit SaveStore(std::filesystem::path folder);

    // A key names one file inside the saves folder and can never reach outside it: not empty,
    // at most 128 bytes, no '/', '\\', "..", control characters or leading '.'.
    static bool IsValidKey(std::string_view key);

    const std::filesystem::path& Folder() const { return _savesFolder; }
    // The saves folder of a data folder.
    static std::filesystem::path FolderIn(const std::filesystem::path& dataFolder) { return dataFolder / "saves"; }
    // The file of a valid key (empty path for an invalid one).
    std::filesystem::path PathFor(std::string_view key) const;

    // Writes the whole record atomically. False (with a logged error naming the file) when the
    // key is invalid, the key is blocked by an unmovable bad file, or the write failed.
    template <class T>
    bool Save(std::string_view key, const T& record) {
        return SaveDocument(key, ToJson(record));
    }

    template <class T>
    LoadResult<T> Load(std::string_view key) {
        LoadResult<OrderedJson> document = LoadDocument(key);
        LoadResult<T> result;
        result.status = document.status;
        result.message = std::move(document.message);
        result.movedTo = std::move(document.movedTo);
        result.movedAside = document.movedAside;
        if (!document.Loaded()) return result;
        T record{};
        try {
            FromJson(*document.value, record);
        } catch (const JsonArchiveError& e) {
            return Reject<T>(key, e.what());
        }
        result.value = std::move(record);
        return result;
    }

    // Why the last failed write failed (what its error line said after the file's name); empty
    // before any failure.
    const std::string& LastError() const { return _lastError; }

    bool Exists(std::string_view key) const;
    // True when the file is gone afterwards (also when there was none).
    bool Delete(std::string_view key);

    // The untyped layer under Save and Load.
    bool SaveDocument(std::string_view key, const OrderedJson& document);
    LoadResult<OrderedJson> LoadDocument(std::string_view key);

private:
    // Moves the key's file aside as not fitting, and blocks the key if that fails.
    template <class T>
    LoadResult<T> Reject(std::string_view key, std::string_view reason) {
        const FileReadResult file = RejectFile(key, reason);
        LoadResult<T> result;
        result.status = LoadStatus::Unreadable;
        result.message = file.message;
        result.movedTo = file.movedTo;
        result.movedAside = file.movedAside;
        return result;
    }
    FileReadResult RejectFile(std::string_view key, std::string_view reason);

    std::filesystem::path _savesFolder;
    std::set<std::string, std::less<>> _blocked;  // keys whose bad file could not be moved aside
    std::string _lastError;
};

}  // namespace engine
