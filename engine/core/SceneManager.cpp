/*
 * Turns scene names into builders and hands them to the current Runtime, which does the unloading
 * and building. Both load calls resolve the name first, so a refused name never reaches the unload
 * step. The builders and the source pointer live in one process-wide registry, which takes no
 * lock.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
// std::less<> lets the map be searched with a string_view without making a std::string.
struct Registry {
    std::map<std::string, SceneBuilder, std::less<>> builders;
    ISceneSource* source = nullptr;
};
// Built on first use, so registration also works from static initialisers in other files.
Registry& Reg() {
    static Registry r;
    return r;
}

std::optional<SceneBuilder> Find(std::string_view name, std::string& error) {
    auto& r = Reg();
    // Returns a copy, so a pending load still works after its name is unregistered.
    if (auto it = r.builders.find(name); it != r.builders.end()) return it->second;
    if (r.source) return r.source->Prepare(name, error);
    error = fmt::format("Scene '{}' couldn't be loaded because it is not registered", name);
    return std::nullopt;
}

// In-code builders first, then the scene source. A refusal is logged and `error` always says why.
std::optional<SceneBuilder> Resolve(std::string_view name, std::string& error) {
    auto builder = Find(name, error);
    if (!builder) {
        if (error.empty()) error = fmt::format("Scene '{}' couldn't be loaded", name);
        Log::Error(error);
    }
    return builder;
}
}  // namespace

void SceneManager::Register(std::string name, SceneBuilder builder) { Reg().builders[std::move(name)] = std::move(builder); }

void SceneManager::Unregister(std::string_view name) {
    auto& b = Reg().builders;
    if (auto it = b.find(name); it != b.end()) b.erase(it);
}

void SceneManager::SetSource(ISceneSource* source) { Reg().source = source; }

bool SceneManager::Exists(std::string_view name) {
    auto& r = Reg();
    return r.builders.find(name) != r.builders.end() || (r.source && r.source->Has(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    std::string error;
    auto builder = Resolve(name, error);
    // Resolve has already logged the error; the null builder makes the Runtime return an operation
    // that is finished and failed.
    if (!builder) return Runtime::Current().RequestSceneLoad(std::string(name), nullptr, std::move(error));
    return Runtime::Current().RequestSceneLoad(std::string(name), std::move(*builder));
}

bool SceneManager::LoadScene(std::string_view name) {
    std::string error;
    auto builder = Resolve(name, error);
    if (!builder) return false;
    // Also false when the builder throws, but by then the previous scenes are already unloaded.
    return Runtime::Current().LoadSceneNow(std::string(name), *builder);
}

Scene& SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }

const std::string& SceneManager::ActiveSceneName() { return Runtime::Current().ActiveScene().name(); }

}  // namespace engine
