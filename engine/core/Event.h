#pragma once
// Multicast callbacks. Handlers run in subscription order; the same handler may be added twice
// and then runs twice; Remove takes out the last matching registration; a raise iterates over
// the handler list as it was when the raise started; a throwing handler is logged and the
// others still run.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
void LogHandlerException(const char* where);
uint64_t NextClosureId();
}  // namespace detail

// One callable with an identity: (object, member function), a free function, or a closure
// identified by a token. Member functions and closures are "live" (bound to a target);
// free and static functions are not. A handler bound to an engine object (a member function
// of it, or a closure whose token is it) is skipped once that object has been freed, so a
// raise never calls into an object another handler destroyed.
template <class... A>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(void (*f)(A...)) {
        if (!f) return;
        _fn = f;
        _kind = Kind::Free;
        _target = reinterpret_cast<const void*>(f);
    }

    template <class T, class M>
        requires std::is_base_of_v<M, T>
    Delegate(T* obj, void (M::*m)(A...)) {
        if (!obj || !m) return;
        _fn = [obj, m](A... a) { (static_cast<M*>(obj)->*m)(std::forward<A>(a)...); };
        _kind = Kind::Member;
        _target = static_cast<const void*>(static_cast<M*>(obj));
        if constexpr (std::is_base_of_v<Object, T>) _life = static_cast<const Object*>(obj)->Token();
        _method = &typeid(m);
        static_assert(sizeof(m) <= sizeof(_methodBytes));
        std::memcpy(_methodBytes.data(), &m, sizeof(m));
    }

    // A closure whose identity is `token` (usually the owning object): removing it with another
    // closure of the same token matches.
    template <class F>
    static Delegate Closure(const void* token, F&& f) {
        Delegate d;
        d._fn = std::function<void(A...)>(std::forward<F>(f));
        d._kind = Kind::Closure;
        d._target = token;
        return d;
    }
    template <class T, class F>
        requires std::is_base_of_v<Object, T>
    static Delegate Closure(const T* owner, F&& f) {
        Delegate d = Closure(static_cast<const void*>(owner), std::forward<F>(f));
        if (owner) d._life = owner->Token();
        return d;
    }

    // A lambda or function object: live, and identified by this delegate value (copies match).
    template <class F>
        requires(std::is_invocable_v<F&, A...> && !std::is_pointer_v<std::decay_t<F>> &&
                 !std::is_same_v<std::decay_t<F>, Delegate> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    Delegate(F&& f) : _fn(std::forward<F>(f)), _kind(Kind::Closure) {
        _closureId = detail::NextClosureId();
    }

    explicit operator bool() const { return static_cast<bool>(_fn); }
    bool IsLive() const { return _fn && (_kind == Kind::Member || _kind == Kind::Closure); }

    void operator()(A... a) const {
        if (_fn && (!_life || _life->alive)) _fn(std::forward<A>(a)...);
    }
    // False once the engine object it is bound to has been freed.
    bool TargetAlive() const { return !_life || _life->alive; }

    bool SameAs(const Delegate& o) const {
        if (_kind != o._kind || !_fn || !o._fn) return false;
        switch (_kind) {
            case Kind::None: return false;
            case Kind::Free: return _target == o._target;
            case Kind::Member:
                return _target == o._target && *_method == *o._method && _methodBytes == o._methodBytes;
            case Kind::Closure:
                return _closureId ? _closureId == o._closureId : (_target == o._target && !o._closureId);
        }
        return false;
    }
    const void* Target() const { return _target; }

private:
    enum class Kind : uint8_t { None, Free, Member, Closure };
    std::function<void(A...)> _fn;
    Kind _kind = Kind::None;
    const void* _target = nullptr;
    const std::type_info* _method = nullptr;
    std::array<unsigned char, 16> _methodBytes{};
    uint64_t _closureId = 0;
    std::shared_ptr<const LifeToken> _life;  // the bound engine object, when there is one
};

template <class... A>
class Event {
public:
    using Handler = Delegate<A...>;

    void Add(Handler h) {
        if (!h) return;
        Writable().push_back(std::move(h));
    }
    template <class T, class M>
    void Add(T* obj, void (M::*m)(A...)) { Add(Handler(obj, m)); }

    // Removes the last registration matching `h`; true when one was found.
    bool Remove(const Handler& h) {
        if (!_list) return false;
        for (size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i].SameAs(h)) {
                auto& v = Writable();
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    template <class T, class M>
    bool Remove(T* obj, void (M::*m)(A...)) { return Remove(Handler(obj, m)); }
    // Removes every closure registered with this token and every member handler of this object.
    void RemoveTarget(const void* target) {
        if (!_list) return;
        auto& v = Writable();
        std::erase_if(v, [&](const Handler& h) { return h.Target() == target; });
    }

    Event& operator+=(Handler h) { Add(std::move(h)); return *this; }
    Event& operator-=(const Handler& h) { Remove(h); return *this; }

    void Invoke(A... a) const {
        if (!_list || _list->empty()) return;
        // The snapshot shares the list; Add/Remove during the raise copy it first.
        std::shared_ptr<const std::vector<Handler>> snapshot = _list;
        for (const Handler& h : *snapshot) {
            try {
                h(a...);
            } catch (...) {
                detail::LogHandlerException("event handler");
            }
        }
    }
    void operator()(A... a) const { Invoke(a...); }

    void Clear() { _list.reset(); }
    size_t Count() const { return _list ? _list->size() : 0; }
    bool Empty() const { return Count() == 0; }
    // True when there is at least one handler and every handler is bound to a target.
    bool IsLive() const {
        if (Empty()) return false;
        for (const Handler& h : *_list)
            if (!h.IsLive()) return false;
        return true;
    }

private:
    std::vector<Handler>& Writable() {
        if (!_list) _list = std::make_shared<std::vector<Handler>>();
        else if (_list.use_count() > 1) _list = std::make_shared<std::vector<Handler>>(*_list);
        return *_list;
    }
    std::shared_ptr<std::vector<Handler>> _list;
};

// Parameterless callback used for completion actions.
using Action = Delegate<>;

}  // namespace engine
