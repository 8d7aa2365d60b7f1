#pragma once
// Scene files for SceneManager: the scene "Battle" is assets/scenes/Battle.json. A load first
// checks the whole file (objects, components, fields, references, prefabs and assets it
// uses); a file with problems is refused with all of them in the error and the current
// scene stays. In-code builders registered with SceneManager::Register still come first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/AssetError.h"

namespace engine {

class SceneFiles final : public ISceneSource {
public:
    // Makes scene files the SceneManager's source (the app does it at start-up).
    static void Install();
    static void Uninstall();
    static SceneFiles& Instance();

    static std::string PathOf(std::string_view sceneName) { return "scenes/" + std::string(sceneName) + ".json"; }

    std::optional<SceneBuilder> Prepare(std::string_view name, std::string& error) override;
    bool Has(std::string_view name) const override;

    // The problems of a scene file (empty when it would load).
    static std::vector<AssetError> Check(std::string_view sceneName);
};

}  // namespace engine
