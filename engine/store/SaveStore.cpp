/*
 * Turns a key into one JSON file in the saves folder and reads, writes, tests or deletes that
 * file, checking the key before the disk is touched. The typed Save and Load templates go through
 * SaveDocument and LoadDocument. Loading and writing are linked by _blocked: a load that finds a
 * bad file it cannot move aside adds the key, and later saves and deletes of that key are refused.
 * Entries are never taken out, so a block lasts as long as the store object.
 */
#include "engine/store/SaveStore.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/StoredJson.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A rejected key may hold control characters; the log gets them escaped.
std::string Printable(std::string_view key) {
    std::string out;
    for (const char c : key) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the `< 0x20`
        // test; the cast keeps it as text. A newline comes out as \x0a.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            out += fmt::format("\\x{:02x}", u);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

SaveStore::SaveStore(fs::path folder) : _savesFolder(FolderIn(folder)) {
    AtomicFile::RemoveStaleTemporaries(_savesFolder);
}

bool SaveStore::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 128 || key.front() == '.') return false;
    // Refuses two dots anywhere, so "a..b" fails while "slot.1" passes.
    if (key.find("..") != std::string_view::npos) return false;
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}

fs::path SaveStore::PathFor(std::string_view key) const {
    if (!IsValidKey(key)) return {};
    // The suffix is appended as text, so "slot.1" becomes "slot.1.json" and keeps its own dot.
    return _savesFolder / (std::string(key) + ".json");
}

bool SaveStore::SaveDocument(std::string_view key, const OrderedJson& document) {
    if (!IsValidKey(key)) {
        _lastError = fmt::format("invalid save key '{}'", Printable(key));
        Log::Errorf("Save refused: {}", _lastError);
        return false;
    }
    const fs::path path = PathFor(key);
    if (_blocked.contains(key)) {
        _lastError = fmt::format("'{}' holds an unreadable file that could not be moved aside", path.string());
        Log::Errorf("Save refused: {}", _lastError);
        return false;
    }
    // With `replace`, invalid UTF-8 in a string is written as U+FFFD; the default handler would
    // throw out of Save.
    const std::string text = document.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
    std::string error;
    if (!AtomicFile::Write(path, text, &error)) {
        _lastError = std::move(error);
        Log::Errorf("Could not save '{}': {}", path.string(), _lastError);
        return false;
    }
    return true;
}

LoadResult<OrderedJson> SaveStore::LoadDocument(std::string_view key) {
    LoadResult<OrderedJson> result;
    if (!IsValidKey(key)) {
        Log::Errorf("Load refused: invalid save key '{}'", Printable(key));
        result.status = LoadStatus::Unreadable;
        result.message = "invalid save key";
        return result;
    }
    FileReadResult file = AtomicFile::Read(PathFor(key));
    // The result still has its default status, Absent, so a missing file is not an error.
    if (file.Absent()) return result;
    if (file.Unreadable()) {
        if (!file.movedAside) _blocked.emplace(key);
        result.status = LoadStatus::Unreadable;
        result.message = std::move(file.message);
        result.movedTo = std::move(file.movedTo);
        result.movedAside = file.movedAside;
        return result;
    }
    std::string problem;
    std::optional<OrderedJson> document = ParseStoredJson(file.bytes, problem);
    if (!document) return Reject<OrderedJson>(key, problem);
    result.status = LoadStatus::Loaded;
    result.value = std::move(*document);
    return result;
}

FileReadResult SaveStore::RejectFile(std::string_view key, std::string_view reason) {
    FileReadResult file = AtomicFile::Reject(PathFor(key), reason);
    // Also reached from the Load template, when the JSON parses but does not fit the record.
    if (!file.movedAside) _blocked.emplace(key);
    return file;
}

bool SaveStore::Exists(std::string_view key) const {
    if (!IsValidKey(key)) return false;
    std::error_code ec;
    // The error_code overload does not throw; a failed query, or a directory of that name, gives
    // false.
    return fs::is_regular_file(PathFor(key), ec);
}

bool SaveStore::Delete(std::string_view key) {
    if (!IsValidKey(key)) {
        Log::Errorf("Delete refused: invalid save key '{}'", Printable(key));
        return false;
    }
    const fs::path path = PathFor(key);
    if (_blocked.contains(key)) {
        Log::Errorf("Delete refused: '{}' holds an unreadable file that could not be moved aside", path.string());
        return false;
    }
    std::error_code ec;
    // Removing a missing file leaves ec clear, so that case returns true.
    fs::remove(path, ec);
    if (ec) {
        Log::Errorf("Could not delete '{}': {}", path.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
