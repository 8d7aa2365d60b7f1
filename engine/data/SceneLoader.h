#pragma once
// Scene and prefab files. An object is
//
//   {"name": "Player", "id": "player", "active": true, "layer": "Player" (or 8), "tag": "Player",
//    "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "rectTransform": {...fields of the registered RectTransform...},       (UI objects)
//    "components": [{"type": "Mover", "enabled": true, "fields": {...}}, ...],
//    "children": [{object}, ...]}
//
// and a prefab instance, in place of an object,
//
//   {"prefab": "prefabs/Enemy.json", "id": "enemy1", "name": "Enemy 1", "transform": {...},
//    "overrides": {"#gun/Weapon": {"_damage": 5}, "#gun": {"active": false}, "/Health": {...}},
//    "components": [...], "children": [...]}         (added to the instance's root)
//
// Override keys name objects and components of the prefab by its own ids ("/Type" is a
// component of its root); the values are read like fields, and references in them point into
// the file that holds the instance. "#enemy1.gun/Weapon" refers into an instance from outside.
//
// Building makes every object and component first, then reads every field (so references
// resolve in either direction), then applies the overrides; hooks run afterwards through
// Runtime::Awaken, object by object in file order. Checking does the same work on
// free-standing components without creating any object, so a bad file can be refused before
// anything is unloaded.
#include <string>
#include <vector>

#include "engine/data/AssetError.h"
#include "engine/data/JsonFile.h"

namespace engine {

class GameObject;

class SceneLoader {
public:
    struct Result {
        std::vector<GameObject*> roots;
        std::vector<AssetError> problems;
    };

    // Every problem of a scene ({"objects": [...]}) or prefab ({"root": {...}}) file.
    static std::vector<AssetError> CheckScene(const Json& doc, const std::string& file);
    static std::vector<AssetError> CheckPrefab(const Json& doc, const std::string& file);

    // Builds the objects with hooks held back: call within a Runtime::ConstructionScope, then
    // hand the roots to Runtime::Awaken (scene loads and Prefab::BuildInactive do both).
    static Result BuildScene(const Json& doc, const std::string& file);
    static Result BuildPrefab(const Json& doc, const std::string& file);
};

}  // namespace engine
