#pragma once
// An object-tree template. Instantiate builds the tree with hooks held back, places it, then
// runs creation and enable hooks object by object in tree order.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Types.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    // `build` makes the root object (GameObject::Create) and everything under it.
    using Builder = std::function<GameObject*()>;

    Prefab() = default;
    Prefab(std::string name, Builder build)
        : _state(std::make_shared<State>(State{std::move(name), std::move(build)})) {}

    explicit operator bool() const { return _state && _state->build; }
    const std::string& name() const;
    // Builds the tree without running hooks; the caller must hand it to Runtime::Awaken.
    GameObject* BuildInactive() const;

    friend bool operator==(const Prefab& a, const Prefab& b) { return a._state == b._state; }
    const void* Key() const { return _state.get(); }

private:
    struct State {
        std::string name;
        Builder build;
    };
    std::shared_ptr<State> _state;
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
