/*
 * Turns a prefab into a live object tree: build it, attach it to the parent, pose it, then hand
 * the root to Runtime::Awaken. Both Instantiate overloads share this path and differ only in the
 * pose step; an empty prefab or a null root returns null before Awaken is reached.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

const std::string& Prefab::name() const {
    // Static because the name is returned by reference and must outlive the call.
    static const std::string none;
    return _state ? _state->name : none;
}

GameObject* Prefab::BuildInactive() const {
    if (!*this) return nullptr;
    // Covers the whole builder call and ends on return, before the tree is posed.
    Runtime::ConstructionScope scope;
    return _state->build();
}

namespace {
// Builds the tree with hooks held back, lets `place` pose it, then runs its hooks in tree order.
template <class Place>
GameObject* Build(const Prefab& prefab, Transform* parent, Place&& place) {
    if (!prefab) {
        Log::Error("Instantiate: the prefab is empty");
        return nullptr;
    }
    GameObject* root = prefab.BuildInactive();
    if (!root) return nullptr;
    if (parent) root->transform()->SetParent(parent, false);
    place(*root->transform());
    Runtime::Current().Awaken({root});
    return root;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab, parent, [](Transform&) {});
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Build(prefab, parent, [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

}  // namespace engine
