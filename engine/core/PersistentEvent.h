#pragma once
// The event of a UI control (a button's click, a toggle's change): persistent calls bound in
// scene or prefab files run first, then listeners added by code. Code's RemoveAllListeners
// leaves the persistent calls in place.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <class... A>
class PersistentEvent {
public:
    struct PersistentCall {
        std::string description;  // "Component.Method" as written in the file, for tools
        std::function<void(A...)> call;
    };

    void AddListener(Delegate<A...> d) { _runtime.Add(std::move(d)); }
    template <class T, class M>
    void AddListener(T* obj, void (M::*m)(A...)) { _runtime.Add(obj, m); }
    bool RemoveListener(const Delegate<A...>& d) { return _runtime.Remove(d); }
    template <class T, class M>
    bool RemoveListener(T* obj, void (M::*m)(A...)) { return _runtime.Remove(obj, m); }
    void RemoveAllListeners() { _runtime.Clear(); }

    void AddPersistent(std::string description, std::function<void(A...)> call) {
        _persistent.push_back({std::move(description), std::move(call)});
    }
    const std::vector<PersistentCall>& Persistent() const { return _persistent; }
    size_t ListenerCount() const { return _runtime.Count(); }

    void Invoke(A... a) const {
        // Copy so a call that rebinds the control does not disturb this raise.
        std::vector<PersistentCall> persistent = _persistent;
        for (const auto& p : persistent) {
            try {
                if (p.call) p.call(a...);
            } catch (...) {
                detail::LogHandlerException("persistent call");
            }
        }
        _runtime.Invoke(a...);
    }

private:
    std::vector<PersistentCall> _persistent;
    Event<A...> _runtime;
};

}  // namespace engine
