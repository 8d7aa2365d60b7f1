#pragma once
// Scenes by name. A scene comes from an in-code builder (tests, tools) or from a scene source
// (scene files). Loading replaces every loaded scene; objects marked to survive remain.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// Builds the objects of a scene with GameObject::Create; hooks run after it returns.
using SceneBuilder = std::function<void()>;

// Where scene files come from; registered by the data layer.
class ISceneSource {
public:
    virtual ~ISceneSource() = default;
    // A builder for the named scene, or nullopt with `error` set (unknown name, bad file, ...).
    // Called before anything is unloaded, so a bad scene leaves the current one in place.
    virtual std::optional<SceneBuilder> Prepare(std::string_view name, std::string& error) = 0;
    virtual bool Has(std::string_view name) const = 0;
};

class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    // Empty unless the load was refused (for example an unknown scene name).
    const std::string& error() const { return _error; }
    bool Failed() const { return !_error.empty(); }

private:
    friend class Runtime;
    bool _done = false;
    std::string _error;
};

class SceneManager {
public:
    static void Register(std::string name, SceneBuilder builder);
    static void Unregister(std::string_view name);
    static void SetSource(ISceneSource* source);  // not owned; nullptr removes it
    static bool Exists(std::string_view name);

    // Loads at the start of the next frame. An unknown name or a bad scene fails at once with
    // the operation's error set and an error logged; nothing is unloaded then.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Loads now (start-up, tests). Returns false with an error logged if refused.
    static bool LoadScene(std::string_view name);

    static Scene& GetActiveScene();
    static const std::string& ActiveSceneName();

    static inline Event<Scene&> sceneLoaded;
};

}  // namespace engine
