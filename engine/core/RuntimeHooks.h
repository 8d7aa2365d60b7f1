#pragma once
// What the runtime's files share: guarded hook calls and the way to the protected hooks.
#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookList.h"
#include "engine/core/Log.h"

namespace engine {
namespace runtime_detail {

inline std::string Where(const char* hook, const Component* c) {
    return fmt::format("{} of {} on '{}'", hook, c->TypeName(), c->gameObject() ? c->gameObject()->name() : "");
}

// Every hook call is caught here: a fault in one component ends only that call.
template <class F>
void Guard(const char* hook, const Component* c, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        Log::CurrentException(Where(hook, c));
    }
}

template <class F>
void GuardSystem(const char* hook, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        Log::CurrentException(hook);
    }
}

}  // namespace runtime_detail

// Hooks are protected in the component classes; the runtime reaches them through these.
struct HookAccess {
    static void Awake(Component& c) { c.Awake(); }
    static void OnDestroy(Component& c) { c.OnDestroy(); }
    static void OnEnable(Behaviour& b) { b.OnEnable(); }
    static void OnDisable(Behaviour& b) { b.OnDisable(); }
    static void Start(Behaviour& b) { b.Start(); }
    static void Update(Behaviour& b) { b.Update(); }
    static void LateUpdate(Behaviour& b) { b.LateUpdate(); }
    static void FixedUpdate(Behaviour& b) { b.FixedUpdate(); }
    static void Pause(Behaviour& b, bool v) { b.OnApplicationPause(v); }
    static void Focus(Behaviour& b, bool v) { b.OnApplicationFocus(v); }

    static Behaviour* AsBehaviour(Component* c) { return c && c->_isBehaviour ? static_cast<Behaviour*>(c) : nullptr; }

    // The per-frame hooks (HookList bits) that the class of `b` overrides.
    static uint8_t Overrides(Behaviour& b) {
#if defined(__GNUC__) && !defined(__clang__)
        // GCC resolves a bound pointer to a virtual member to the function the object would call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
        using Fn = void (*)(Behaviour*);
        struct Plain final : Behaviour {};
        static Plain* const plain = new Plain;  // kept for the program's life: only its hooks are read
        uint8_t bits = 0;
        if (reinterpret_cast<Fn>(b.*(&Behaviour::FixedUpdate)) != reinterpret_cast<Fn>(plain->*(&Behaviour::FixedUpdate)))
            bits |= HookList::Bit(HookList::FixedUpdate);
        if (reinterpret_cast<Fn>(b.*(&Behaviour::Update)) != reinterpret_cast<Fn>(plain->*(&Behaviour::Update)))
            bits |= HookList::Bit(HookList::Update);
        if (reinterpret_cast<Fn>(b.*(&Behaviour::LateUpdate)) != reinterpret_cast<Fn>(plain->*(&Behaviour::LateUpdate)))
            bits |= HookList::Bit(HookList::LateUpdate);
        return bits;
#pragma GCC diagnostic pop
#else
        (void)b;  // no way to tell: every behaviour is called
        return HookList::Bit(HookList::FixedUpdate) | HookList::Bit(HookList::Update) | HookList::Bit(HookList::LateUpdate);
#endif
    }
};

}  // namespace engine
