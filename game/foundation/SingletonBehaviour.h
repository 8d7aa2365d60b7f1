#pragma once
// Base of the game's global managers: one registered instance per concrete type T.
//
// Registration runs in the creation hook (Awake), never in a constructor, so the whole
// object is built before AfterInit runs. A second instance destroys its whole object there
// and gets no further hooks. The registration only asks whether a reference was ever stored:
// an instance whose object has since been destroyed still blocks new ones until
// ClearInstance forgets it.
//
// Instance() answers the live instance or nullptr: a destroyed registered instance reads as
// none through Instance() while HasInstance() stays true and new instances are still refused.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    // The registered instance while its object is alive; nullptr before registration, after
    // ClearInstance and once the registered object has been destroyed.
    static T* Instance() { return s_instance.TryGet(); }
    // A reference is stored (alive or not): the test that refuses a new instance.
    static bool HasInstance() { return s_instance.Assigned(); }
    // The stored handle itself, for callers that tell "never registered" from "destroyed".
    static const engine::Ref<T>& InstanceRef() { return s_instance; }
    // Forgets the registered instance; its object is not touched.
    static void ClearInstance() { s_instance.Reset(); }

protected:
    SingletonBehaviour() = default;

    // Runs once, right after registration. The base moves the object to the top level of the
    // scene hierarchy.
    virtual void AfterInit() { DetachToTopLevel(); }

    void DetachToTopLevel() {
        if (engine::Transform* t = transform(); t && t->parent()) t->SetParent(nullptr);
    }

    // Registration. Subclasses put their start-up work in AfterInit.
    void Awake() final {
        if (s_instance.Assigned()) {
            // Silent: a duplicate is expected when a boot scene is loaded again.
            Destroy(gameObject());
            return;
        }
        s_instance = engine::Ref<T>(static_cast<T*>(this));
        AfterInit();
    }

private:
    static inline engine::Ref<T> s_instance;
};

}  // namespace game
