/*
 * Connects scene names to JSON files for SceneManager. Prepare turns a name into an asset key,
 * fetches the parsed document and checks it, and hands back a builder only when no problem was
 * found; the objects are made later, when that builder runs. Check makes the same inspection and
 * just returns the problems.
 */
#include "engine/data/SceneFiles.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StartupHooks.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/BuiltinAssets.h"
#include "engine/data/SceneLoader.h"

namespace engine {

SceneFiles& SceneFiles::Instance() {
    static SceneFiles instance;
    return instance;
}

void SceneFiles::Install() { SceneManager::SetSource(&Instance()); }
void SceneFiles::Uninstall() { SceneManager::SetSource(nullptr); }

bool SceneFiles::Has(std::string_view name) const { return AssetDatabase::Exists(PathOf(name)); }

std::vector<AssetError> SceneFiles::Check(std::string_view sceneName) {
    RegisterBuiltinAssets();
    const std::string key = AssetDatabase::Normalize(PathOf(sceneName));
    std::vector<AssetError> problems;
    bool found = false;
    auto doc = AssetDatabase::Document(key, problems, &found);
    if (doc) AppendUnique(problems, SceneLoader::CheckScene(*doc, key));
    return problems;
}

std::optional<SceneBuilder> SceneFiles::Prepare(std::string_view name, std::string& error) {
    RegisterBuiltinAssets();
    const std::string key = AssetDatabase::Normalize(PathOf(name));
    std::vector<AssetError> problems;
    bool found = false;
    auto doc = AssetDatabase::Document(key, problems, &found);
    // A missing file gets its own message; a broken one goes on to the list of problems.
    if (!found) {
        error = fmt::format("Scene '{}' couldn't be loaded because it is not registered and {} does not exist", name, key);
        return std::nullopt;
    }
    if (doc) AppendUnique(problems, SceneLoader::CheckScene(*doc, key));
    if (!problems.empty()) {
        error = fmt::format("Scene '{}' couldn't be loaded because its file has {} problem{}:\n{}", name, problems.size(),
                            problems.size() == 1 ? "" : "s", JoinErrors(problems));
        return std::nullopt;
    }
    // The captured document is shared, so it stays alive until the builder has run. Building can
    // still meet problems, such as a component whose construction throws; these are logged, as the
    // error string is out of reach by then.
    return SceneBuilder([doc, key] {
        SceneLoader::Result r = SceneLoader::BuildScene(*doc, key);
        for (const auto& p : r.problems) Log::Error(p.ToString());
    });
}

// The game finds its scenes in files without further set-up.
ENGINE_STARTUP_HOOK(InstallSceneFiles) { SceneFiles::Install(); }

}  // namespace engine
