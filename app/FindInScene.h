#pragma once
// The first T in a scene, root by root, for the runner's players.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace heli_app {

template <class T>
T* FindInScene(const engine::Scene& scene, bool includeInactive = false) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
T* FindInActiveScene(bool includeInactive = false) {
    return FindInScene<T>(engine::SceneManager::GetActiveScene(), includeInactive);
}

}  // namespace heli_app
