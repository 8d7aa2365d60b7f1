/*
 * Loads data assets, prefabs and JSON documents by normalised path and keeps each result, good or
 * bad, in one of three maps in a single shared State. LoadAsset and LoadPrefab both open with
 * StartLoad, which answers from the cache or fetches the parsed file through Document. Each then
 * publishes its unfinished entry before doing the work that may load other files, so a reference
 * that leads back to the same key finds that entry instead of recursing forever. There is no
 * locking around the maps.
 */
#include "engine/data/AssetDatabase.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/data/BuiltinAssets.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/SceneLoader.h"

namespace engine {

// The loader's way into the protected and private parts of DataAsset.
struct DataAssetAccess {
    static void Place(DataAsset& a, std::string path, std::string name) {
        a._path = std::move(path);
        a._name = std::move(name);
    }
    static void Enable(DataAsset& a) { a.OnEnable(); }
};

namespace {

// Kept for failures too, so a missing or malformed file is read once and gives the same problems
// again until Clear.
struct DocumentEntry {
    std::shared_ptr<const Json> doc;
    bool found = false;
    std::vector<AssetError> problems;
};

// While `loading` is true the asset may be only partly read. Once it is false, either `asset` is
// set and `problems` is empty, or `asset` is null and `problems` says why.
struct AssetEntry {
    std::shared_ptr<DataAsset> asset;
    bool loading = true;
    std::vector<AssetError> problems;
};

// Follows the same pattern as AssetEntry: `checking` stays true until CheckPrefab has returned,
// and a failed entry ends with an empty prefab and its problems.
struct PrefabEntry {
    PrefabRef prefab;
    bool checking = true;
    std::vector<AssetError> problems;
};

struct State {
    std::filesystem::path root;
    bool rootSet = false;
    std::map<std::string, DocumentEntry, std::less<>> documents;
    std::map<std::string, AssetEntry, std::less<>> assets;
    std::map<std::string, PrefabEntry, std::less<>> prefabs;
};

// A function-local static is made on first call, so the database also works when it is used during
// static initialisation.
State& S() {
    static State s;
    return s;
}

std::string Stem(const std::string& key) {
    return std::filesystem::path(key).stem().string();
}

// The opening both loaders share. A path outside the assets folder, a cached entry and a missing
// file each answer the load at once (false: `result` is the answer); otherwise `key`, `problems`
// and `doc` hold the read file. A cached value is shared while it is still being built: an asset
// in a cycle of references is shared as it is, and a prefab that refers to itself (a spawner of
// its own kind) is fine, as it is built later.
template <auto Building, auto Value, auto ResultValue, class Entry, class Result>
bool StartLoad(std::string_view path, std::map<std::string, Entry, std::less<>>& cache, Result& result, std::string& key,
               std::vector<AssetError>& problems, std::shared_ptr<const Json>& doc) {
    RegisterBuiltinAssets();
    key = AssetDatabase::Normalize(path);
    if (key.empty()) {
        result.problems.push_back({std::string(path), {}, "not a path inside the assets folder"});
        return false;
    }
    if (auto it = cache.find(key); it != cache.end()) {
        result.found = true;
        // An entry still being built is handed out whatever its problems; a finished one only if
        // it has none. The member pointers let the same code serve assets and prefabs.
        if (it->second.*Building || it->second.problems.empty()) result.*ResultValue = it->second.*Value;
        result.problems = it->second.problems;
        return false;
    }
    doc = AssetDatabase::Document(key, problems, &result.found);
    if (!result.found) {
        result.problems = std::move(problems);
        return false;
    }
    return true;
}

}  // namespace

void AssetDatabase::SetRoot(const std::filesystem::path& root) {
    auto& s = S();
    // Setting the same root again keeps the caches; only a real change drops them.
    if (s.rootSet && s.root == root) return;
    Clear();
    s.root = root;
    s.rootSet = true;
}

const std::filesystem::path& AssetDatabase::Root() {
    auto& s = S();
    if (!s.rootSet) {
        s.root = DefaultRoot();
        s.rootSet = true;
    }
    return s.root;
}

std::filesystem::path AssetDatabase::DefaultRoot() {
    if (const char* src = std::getenv("HELI_SOURCE_DIR"); src && *src) return std::filesystem::path(src) / "assets";
    return std::filesystem::path("assets");
}

std::string AssetDatabase::Normalize(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    std::filesystem::path norm = std::filesystem::path(p).lexically_normal();
    std::string out = norm.generic_string();
    // The path is normalised first, so "a/../../b" has become "../b" by now and is refused for its
    // leading "..", while "a/../b" is just "b" and passes. Empty, "." and absolute paths are
    // refused as well. Callers treat the empty result as an invalid path.
    if (out.empty() || out == "." || norm.is_absolute() || out.rfind("..", 0) == 0) return {};
    if (!norm.has_extension()) out += ".json";
    return out;
}

std::filesystem::path AssetDatabase::FullPath(std::string_view path) {
    const std::string key = Normalize(path);
    return key.empty() ? std::filesystem::path() : Root() / key;
}

bool AssetDatabase::Exists(std::string_view path) {
    const std::string key = Normalize(path);
    std::error_code ec;
    return !key.empty() && std::filesystem::is_regular_file(Root() / key, ec);
}

std::shared_ptr<const Json> AssetDatabase::Document(std::string_view path, std::vector<AssetError>& problems, bool* found) {
    const std::string key = Normalize(path);
    if (found) *found = false;
    if (key.empty()) {
        problems.push_back({std::string(path), {}, "not a path inside the assets folder"});
        return nullptr;
    }
    auto& s = S();
    auto it = s.documents.find(key);
    // The entry is built in a local and stored only when complete. A file that exists but does not
    // parse ends up with `found` true and a null `doc`, which is how callers tell "bad" from
    // "missing".
    if (it == s.documents.end()) {
        DocumentEntry e;
        std::error_code ec;
        const auto full = Root() / key;
        e.found = std::filesystem::is_regular_file(full, ec);
        if (e.found) {
            if (auto j = ReadJsonFile(full, key, e.problems)) e.doc = std::make_shared<const Json>(std::move(*j));
        } else {
            e.problems.push_back({key, {}, "file not found"});
        }
        it = s.documents.emplace(key, std::move(e)).first;
    }
    if (found) *found = it->second.found;
    // Reported on every call, cached or not, so each caller learns why the document is null.
    AppendUnique(problems, it->second.problems);
    return it->second.doc;
}

AssetDatabase::AssetResult AssetDatabase::LoadAsset(std::string_view path) {
    AssetResult result;
    std::string key;
    std::vector<AssetError> problems;
    std::shared_ptr<const Json> doc;
    auto& s = S();
    if (!StartLoad<&AssetEntry::loading, &AssetEntry::asset, &AssetResult::asset>(path, s.assets, result, key, problems, doc))
        return result;
    // Ends the load as a failure: the entry stays in the cache with its problems and no asset, so
    // later loads of this key get the same answer without reading it again.
    const auto fail = [&](std::vector<AssetError> p) {
        AssetEntry& e = s.assets[key];
        e.loading = false;
        e.asset.reset();
        e.problems = std::move(p);
        result.asset.reset();
        result.problems = e.problems;
        return result;
    };
    // The file exists but could not be parsed; `problems` already holds the reasons from Document.
    if (!doc) return fail(std::move(problems));
    if (KindOfDataFile(*doc) != DataFileKind::Asset) {
        problems.push_back({key, {}, "not a data asset file (it needs \"type\" and \"fields\")"});
        return fail(std::move(problems));
    }
    // An unknown member is noted without stopping, so the field problems further down are reported
    // in the same run. It still makes the load fail at the end.
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            problems.push_back({key, it.key(), fmt::format("unknown member '{}' (a data asset file has type and fields)", it.key())});
    const Json& type = (*doc)["type"];
    if (!type.is_string()) {
        problems.push_back({key, "type", "expected the asset's type name, got " + DescribeJson(type)});
        return fail(std::move(problems));
    }
    const TypeRegistry::AssetType* at = TypeRegistry::FindAsset(type.get<std::string>());
    if (!at) {
        problems.push_back({key, "type", fmt::format("unknown asset type '{}'", type.get<std::string>())});
        return fail(std::move(problems));
    }
    std::shared_ptr<DataAsset> asset;
    try {
        asset = at->create();
    } catch (const std::exception& e) {
        problems.push_back({key, {}, fmt::format("making a {} threw: {}", at->name, e.what())});
        return fail(std::move(problems));
    }
    DataAssetAccess::Place(*asset, key, Stem(key));
    {
        // The entry must be in the cache before the fields are read. If A refers to B and B back
        // to A, reading A's fields loads B, whose lookup of A finds this entry and takes the
        // half-read object.
        AssetEntry& e = s.assets[key];
        e.asset = asset;
        e.loading = true;
    }
    if (auto fields = doc->find("fields"); fields != doc->end()) {
        JsonFieldReader reader(key, problems);
        try {
            reader.Read(*fields, "", at->name, [&](FieldVisitor& v) { asset->Fields(v); });
        } catch (const std::exception& e) {
            problems.push_back({key, {}, fmt::format("reading the fields of {} threw: {}", at->name, e.what())});
        }
    }
    // OnEnable runs only when everything before it went well, so it never sees fields that were
    // rejected. It can refuse the asset by throwing or by leaving entries in Problems().
    if (problems.empty()) {
        try {
            DataAssetAccess::Enable(*asset);
        } catch (const std::exception& e) {
            problems.push_back({key, {}, fmt::format("OnEnable rejected the asset: {}", e.what())});
        }
        for (const auto& p : asset->Problems()) problems.push_back({key, p.field, p.message});
    }
    if (!problems.empty()) return fail(std::move(problems));
    AssetEntry& e = s.assets[key];
    e.loading = false;
    result.asset = asset;
    return result;
}

AssetDatabase::PrefabResult AssetDatabase::LoadPrefab(std::string_view path) {
    PrefabResult result;
    std::string key;
    std::vector<AssetError> problems;
    std::shared_ptr<const Json> doc;
    auto& s = S();
    if (!StartLoad<&PrefabEntry::checking, &PrefabEntry::prefab, &PrefabResult::prefab>(path, s.prefabs, result, key, problems,
                                                                                          doc))
        return result;
    // Creates the entry with `checking` set, which is what a nested load of the same key will
    // find.
    PrefabEntry& entry = s.prefabs[key];
    if (doc && KindOfDataFile(*doc) != DataFileKind::Prefab)
        problems.push_back({key, {}, "not a prefab file (it needs \"root\")"});
    if (doc && problems.empty()) {
        // Stored before CheckPrefab runs, so a prefab that names itself gets this reference. The
        // builder holds its own copies of `doc` and `key` and therefore still works after Clear.
        // It logs the problems of each build and returns the first root, or null when there is
        // none.
        entry.prefab = PrefabRef(key, Prefab(Stem(key), [doc, key]() -> GameObject* {
                                     SceneLoader::Result r = SceneLoader::BuildPrefab(*doc, key);
                                     for (const auto& p : r.problems) Log::Error(p.ToString());
                                     return r.roots.empty() ? nullptr : r.roots.front();
                                 }));
        AppendUnique(problems, SceneLoader::CheckPrefab(*doc, key));
    }
    // Looked up again by key, after CheckPrefab has possibly loaded other prefabs into the map.
    PrefabEntry& done = s.prefabs[key];
    done.checking = false;
    done.problems = problems;
    // A failed check also withdraws the reference from the cache, so later loads get an empty one.
    if (problems.empty()) result.prefab = done.prefab;
    else done.prefab = PrefabRef();
    result.problems = std::move(problems);
    return result;
}

PrefabRef AssetDatabase::LoadPrefabRef(std::string_view path) {
    PrefabResult r = LoadPrefab(path);
    for (const auto& p : r.problems) Log::Error(p.ToString());
    return r.prefab;
}

// The root is left as it is, so the next load reads from the same folder.
void AssetDatabase::Clear() {
    auto& s = S();
    s.documents.clear();
    s.assets.clear();
    s.prefabs.clear();
}

}  // namespace engine
