#pragma once
// Delivers one pointer event to handler components. A component takes events while it is
// active and enabled (behaviours) or its object is active (other components). Each handler
// call is guarded: a throwing handler is logged and the others still run.
//
//   ExecuteEvents::Execute<IPointerClickHandler>(go, "OnPointerClick",
//       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
#include <exception>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ExecuteEvents {
public:
    template <class H>
    static bool ShouldSendTo(H* handler) {
        auto* c = dynamic_cast<Component*>(handler);
        if (!c || !c->IsAlive() || !c->gameObject()) return false;
        if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
        return c->gameObject()->activeInHierarchy();
    }

    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go) return false;
        for (H* h : go->GetComponents<H>())
            if (ShouldSendTo(h)) return true;
        return false;
    }

    // The object itself or its nearest ancestor that can handle H; nullptr if none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls every handler of kind H on `target`; true if there was at least one.
    template <class H, class F>
    static bool Execute(GameObject* target, std::string_view hook, F&& call) {
        if (!target || !target->IsAlive()) return false;
        // Handles, not pointers: a handler may destroy its siblings (or the object) at once.
        std::vector<Ref<H>> handlers;
        for (H* h : target->GetComponents<H>()) handlers.emplace_back(h);
        bool any = false;
        for (const Ref<H>& r : handlers) {
            H* h = r.TryGet();
            if (!h || !ShouldSendTo(h)) continue;
            any = true;
            Guarded(dynamic_cast<Component*>(h), hook, [&] { call(*h); });
        }
        return any;
    }

    // Execute on the nearest object (itself or an ancestor) that handles H; returns it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, std::string_view hook, F&& call) {
        GameObject* target = GetEventHandler<H>(root);
        if (!target) return nullptr;
        const Ref<GameObject> alive(target);
        Execute<H>(target, hook, call);
        return alive.TryGet();  // null when a handler destroyed it at once
    }

private:
    template <class F>
    static void Guarded(Component* c, std::string_view hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogFault(c, hook, &e);
        } catch (...) {
            LogFault(c, hook, nullptr);
        }
    }
    static void LogFault(Component* c, std::string_view hook, const std::exception* e);
};

}  // namespace engine
