#pragma once
// Ref<T>: the handle that game code keeps to a scene object, component or interface.
// It tells "was a reference ever stored" (Assigned) from "is the object still alive" (bool).
#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
template <class T>
Object* OwningObject(T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return const_cast<Object*>(static_cast<const Object*>(p));
    } else {
        static_assert(std::is_polymorphic_v<T>, "Ref<T> of an interface needs a polymorphic T");
        return dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
    }
}
[[noreturn]] void ThrowMissingReference(const char* what);
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p) {
        if (Object* o = detail::OwningObject(p)) _token = o->Token();
        else _ptr = nullptr;
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
        requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
    Ref(const Ref<U>& o) : _token(o._token), _ptr(o._ptr) {}

    // A reference was stored (even if its object has since been destroyed).
    bool Assigned() const { return _token != nullptr; }
    // The object is alive.
    explicit operator bool() const { return _token && _token->alive; }
    bool IsAlive() const { return static_cast<bool>(*this); }

    T* Get() const {
        if (!_token) detail::ThrowMissingReference("reference is not set");
        if (!_token->alive) detail::ThrowMissingReference("the object of this reference has been destroyed");
        return _ptr;
    }
    T* TryGet() const noexcept { return (_token && _token->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() {
        _token.reset();
        _ptr = nullptr;
    }

    template <class U>
    Ref<U> As() const {
        Ref<U> r;
        if (T* p = TryGet()) {
            if (U* u = dynamic_cast<U*>(p)) {
                r._token = _token;
                r._ptr = u;
            }
        }
        return r;
    }

    // Handles compare by object identity, so they work as dictionary keys.
    friend bool operator==(const Ref& a, const Ref& b) { return a._token == b._token; }
    bool Is(const T* p) const { return _ptr == p && p != nullptr && _token; }
    const void* Key() const { return _token.get(); }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<LifeToken> _token;
    T* _ptr = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>{}(r.Key()); }
};
