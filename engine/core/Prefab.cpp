#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

const std::string& Prefab::name() const {
    static const std::string none;
    return _state ? _state->name : none;
}

GameObject* Prefab::BuildInactive() const {
    if (!*this) return nullptr;
    Runtime::ConstructionScope scope;
    return _state->build();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the prefab is empty");
        return nullptr;
    }
    GameObject* root = prefab.BuildInactive();
    if (!root) return nullptr;
    if (parent) root->transform()->SetParent(parent, false);
    Runtime::Current().Awaken({root});
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the prefab is empty");
        return nullptr;
    }
    GameObject* root = prefab.BuildInactive();
    if (!root) return nullptr;
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPositionAndRotation(position, rotation);
    Runtime::Current().Awaken({root});
    return root;
}

}  // namespace engine
