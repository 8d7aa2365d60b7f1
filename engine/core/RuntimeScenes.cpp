// Scenes: loading, unloading, the scene that survives loads.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

using runtime_detail::Guard;
using runtime_detail::GuardSystem;

// ---------------------------------------------------------------------------------------------
// Scenes

Scene& Runtime::ActiveScene() { return *_activeScene; }

// Searches slot 0 too. The pointer belongs to _scenes and dies with its scene at the next unload;
// keep the handle across frames and look it up again.
Scene* Runtime::FindScene(int handle) {
    for (auto& s : _scenes)
        if (s->_handle == handle) return s.get();
    return nullptr;
}

// Slot 0, the scene that survives loads, goes last: with _scenes holding S0, S1 the result is S1,
// S0.
std::vector<Scene*> Runtime::LoadedScenes() {
    std::vector<Scene*> out;
    for (size_t i = 1; i < _scenes.size(); ++i) out.push_back(_scenes[i].get());
    out.push_back(_scenes[0].get());
    return out;
}

std::shared_ptr<AsyncOperation> Runtime::RequestSceneLoad(std::string name, SceneBuilder builder, std::string error) {
    auto op = std::make_shared<AsyncOperation>();
    // An empty builder is how a refused load arrives. The operation is finished before it is
    // returned, and a load already pending stays in place.
    if (!builder) {
        op->_done = true;
        op->_error = error.empty() ? fmt::format("Scene '{}' couldn't be loaded", name) : std::move(error);
        return op;
    }
    // There is one pending slot. The replaced operation must be completed here, otherwise code
    // polling IsDone() on it would wait forever.
    if (_pendingLoad) {
        Log::Warningf("Scene load of '{}' replaces the load of '{}' asked for earlier in this frame; only '{}' is loaded",
                      name, _pendingLoad->name, name);
        _pendingLoad->op->_done = true;
        _pendingLoad->op->_error = fmt::format("load of '{}' replaced by a later load", _pendingLoad->name);
    }
    _pendingLoad = PendingLoad{std::move(name), std::move(builder), op};
    return op;
}

// Empties and drops every scene except slot 0. Systems are told first, while the objects still
// exist.
void Runtime::UnloadAllButSurvivors() {
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("scene unloading", [&] { _systems[i].second->OnSceneUnloading(); });
    for (size_t i = 1; i < _scenes.size(); ++i) {
        // Handles, not pointers: one root's hooks may destroy another at once.
        std::vector<std::shared_ptr<LifeToken>> roots;
        for (Transform* t : _scenes[i]->_roots) roots.push_back(t->gameObject()->Token());
        // A token whose object died in an earlier root's hooks is skipped, so nothing is destroyed
        // twice.
        for (auto& tok : roots)
            if (tok->alive) DestroyObjectNow(*static_cast<GameObject*>(tok->object));
    }
    // Whatever unload hooks created in the dying scenes goes too.
    for (size_t i = 1; i < _scenes.size(); ++i)
        while (!_scenes[i]->_roots.empty()) DestroyObjectNow(*_scenes[i]->_roots.back()->gameObject());
    // The active scene is null from here until BuildScene sets a new one, so ActiveScene() must
    // not be called in between.
    _scenes.resize(1);
    _activeScene = nullptr;
}

// The old scenes are gone before the builder runs, so a builder that throws cannot bring them
// back.
bool Runtime::LoadSceneNow(std::string name, const SceneBuilder& builder) {
    UnloadAllButSurvivors();
    return BuildScene(name, builder);
}

bool Runtime::BuildScene(const std::string& name, const SceneBuilder& builder) {
    auto scene = std::make_unique<Scene>();
    scene->_name = name;
    scene->_handle = _nextSceneHandle++;
    scene->_loaded = true;
    // Taken before the move; moving the unique_ptr leaves the Scene at the same address.
    Scene* s = scene.get();
    _scenes.push_back(std::move(scene));
    _activeScene = s;
    bool ok = true;
    {
        ConstructionScope scope;
        try {
            builder();
        } catch (...) {
            Log::CurrentException(fmt::format("building scene '{}'", name));
            // Objects created before the throw stay: they are still awakened and sceneLoaded still
            // fires. Only the return value tells the caller.
            ok = false;
        }
    }
    // Runs once the construction scope has closed, so hooks see the whole scene rather than a
    // half-built one.
    Awaken(s->GetRootGameObjects());
    SceneManager::sceneLoaded.Invoke(*s);
    return ok;
}

}  // namespace engine
