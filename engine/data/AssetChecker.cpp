/*
 * Walks an assets folder and loads every data file through the same database, localisation and
 * scene code the game uses, gathering the problems into one report. The database and sheets are
 * process-wide state, so the check points them at the folder, empties them before and after, and
 * puts the previous root back at the end.
 */
#include "engine/data/AssetChecker.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/BuiltinAssets.h"
#include "engine/data/FolderWalk.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneLoader.h"

namespace engine {
namespace {

// The '/' test keeps a sibling such as "scenes2/a.json" from counting as under "scenes"; the
// folder itself does not count either.
bool Under(const std::string& rel, std::string_view folder) {
    return rel.size() > folder.size() && rel.compare(0, folder.size(), folder) == 0 && rel[folder.size()] == '/';
}

}  // namespace

AssetCheckReport AssetChecker::Check(const std::filesystem::path& root, const FolderLister& lister) {
    RegisterBuiltinAssets();
    AssetCheckReport report;
    // Components made while checking may expect an engine runtime, as in the game.
    std::unique_ptr<Runtime> sandbox;
    if (!Runtime::TryCurrent()) sandbox = std::make_unique<Runtime>();

    // A copy, because Root() returns a reference and SetRoot changes the root on the next line.
    const std::filesystem::path previous = AssetDatabase::Root();
    AssetDatabase::SetRoot(root);
    AssetDatabase::Clear();

    for (const auto& c : TypeRegistry::Conflicts()) report.problems.push_back({"(type registry)", {}, c});

    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With `ec` a missing or unreadable root yields false instead of throwing; `files` then stays
    // empty and the clean-up below still runs.
    if (!std::filesystem::is_directory(root, ec)) {
        report.problems.push_back({root.string(), {}, "not a folder"});
    } else {
        FolderFiles listing = ListFolderFiles(root, lister);
        files = std::move(listing.files);
        AppendUnique(report.problems, listing.problems);
    }
    Localization::Clear();

    for (const auto& full : files) {
        const std::string rel = full.lexically_relative(root).generic_string();
        const std::string ext = full.extension().string();
        if (ext == ".csv" && Under(rel, "localization")) {
            std::string text;
            ++report.sheets;
            if (!ReadTextFile(full, text)) {
                report.problems.push_back({rel, {}, "unreadable"});
                continue;
            }
            AppendUnique(report.problems, Localization::LoadSheet(text, rel));
            continue;
        }
        if (ext != ".json" || Under(rel, "settings")) continue;

        std::vector<AssetError> problems;
        auto doc = AssetDatabase::Document(rel, problems);
        DataFileKind kind = doc ? KindOfDataFile(*doc) : DataFileKind::Unknown;
        // The folder outranks the content: a file in scenes/ without "objects", or one that did
        // not parse, still counts as a scene.
        if (Under(rel, "scenes")) kind = DataFileKind::Scene;
        else if (Under(rel, "prefabs")) kind = DataFileKind::Prefab;
        switch (kind) {
            case DataFileKind::Asset:
                ++report.assets;
                if (doc) AppendUnique(problems, AssetDatabase::LoadAsset(rel).problems);
                break;
            case DataFileKind::Prefab:
                ++report.prefabs;
                if (doc) AppendUnique(problems, AssetDatabase::LoadPrefab(rel).problems);
                break;
            case DataFileKind::Scene:
                ++report.scenes;
                if (doc) AppendUnique(problems, SceneLoader::CheckScene(*doc, rel));
                break;
            case DataFileKind::Unknown:
                // A parsed file of no known kind is reported but not counted; an unparsed one
                // counts as an asset, its problems coming from Document.
                if (doc) problems.push_back({rel, {}, "not an engine data file (a data asset has \"type\", a prefab \"root\", a scene \"objects\")"});
                else ++report.assets;
                break;
        }
        // An asset's problems come back with each asset that references it, so repeats are dropped
        // here.
        AppendUnique(report.problems, problems);
    }

    // The game loads its sheets again on first use.
    Localization::Clear();
    AssetDatabase::Clear();
    AssetDatabase::SetRoot(previous);
    return report;
}

}  // namespace engine
