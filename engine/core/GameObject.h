#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object in the active scene (or under `parent`). Outside scene or prefab
    // construction its hooks run at once, as for loaded objects.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    // Adds a component; on a live, active object its Awake and OnEnable run before this returns.
    // Adding a Transform subclass replaces the object's transform, keeping pose and hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Transform, T>) ReplaceTransform(std::move(c));
        else Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) {
        Component* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // Lookups match by concrete type or by any base or interface (dynamic_cast); components of
    // the object are searched in the order they were added. Destroyed components are skipped.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Itself first, then its children depth-first in order. Inactive objects are skipped
    // unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Itself first, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Search every loaded scene (roots in order, depth-first), active objects only.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // True between Destroy and the end-of-frame destruction: it gets no further hooks.
    bool IsBeingDestroyed() const { return _destroying; }

    ~GameObject() override;

private:
    friend class Runtime;
    friend class Transform;
    friend class HookList;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* FindInChildren(bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (T* t = child->gameObject()->FindInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        AppendComponents(out);
        for (Transform* child : _transform->children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _constructing = false;  // built by a scene or prefab loader; hooks not yet run
    bool _destroying = false;
    size_t _poolIndex = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (!includeInactive && !g->_activeInHierarchy) continue;
        if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = _transform; t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        if (!includeInactive && !g->_activeInHierarchy) continue;
        g->AppendComponents(out);
    }
    return out;
}

// Component lookups forward to the game object.
template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool i) const { return _gameObject->GetComponentInParent<T>(i); }
template <class T> T* Component::GetComponentInChildren(bool i) const { return _gameObject->GetComponentInChildren<T>(i); }
template <class T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool i) const { return _gameObject->GetComponentsInChildren<T>(i); }
template <class T> bool Component::TryGetComponent(T*& out) const { return _gameObject->TryGetComponent(out); }

}  // namespace engine
