#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;

// A part of a game object. Owned by its game object; keep Ref<T> handles across frames.
class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> bool TryGetComponent(T*& out) const;

    // Editor fields, declared once beside the class: v("_speed", _speed); ...
    virtual void Fields(FieldVisitor&) {}

    // The name of the registered component type (for logs and files); the class name by default.
    std::string TypeName() const;

protected:
    Component() = default;
    // Creation hook: runs once, the first time the object is active after construction.
    virtual void Awake() {}
    virtual void OnDestroy() {}

    const std::string& NameStorage() const override;
    void SetNameStorage(std::string name) override;

private:
    friend class Runtime;
    friend class GameObject;
    friend struct HookAccess;
    friend class HookList;
    friend class Behaviour;
    GameObject* _gameObject = nullptr;
    uint64_t _sequence = 0;      // creation order, for stable phase order
    bool _awakened = false;      // Awake completed
    bool _destroyed = false;     // OnDestroy delivered or skipped for good
    bool _destroyQueued = false; // Destroy(component) called; removed at the end of the frame
    bool _isBehaviour = false;   // set by Behaviour: the runtime's hot paths need no dynamic_cast
};

}  // namespace engine
