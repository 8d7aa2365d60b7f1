#pragma once
// Fluent helpers on any value: run an action on it, optionally under a condition, and hand
// the value back. A missing action or condition does nothing.
#include <concepts>
#include <functional>
#include <type_traits>

namespace game {

struct Extensions {
    template <class T>
    using Setter = std::type_identity_t<std::function<void(T&)>>;

    template <class T>
    static T& With(T& self, const Setter<T>& set) {
        if (set) set(self);
        return self;
    }
    template <class T>
    static T& With(T& self, const Setter<T>& set, const std::function<bool()>& when) {
        if (set && when && when()) set(self);
        return self;
    }
    // Exactly a bool: a captureless lambda would otherwise convert to one.
    template <class T, std::same_as<bool> B>
    static T& With(T& self, const Setter<T>& set, B when) {
        if (set && when) set(self);
        return self;
    }
};

}  // namespace game
