#pragma once
// The engine's pause, focus and frame callbacks as static events for the kit. The component
// that forwards them is created on the first subscription and lives for the whole run.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace quorvel {

class EngineEvents final : public engine::Behaviour {
public:
    // Subscribing makes sure the forwarding component exists; unsubscribing never creates it.
    template <class... A>
    class Public {
    public:
        explicit Public(engine::Event<A...>& inner) : _inner(inner) {}
        void Add(engine::Delegate<A...> handler) {
            CheckInstance();
            _inner.Add(std::move(handler));
        }
        bool Remove(const engine::Delegate<A...>& handler) { return _inner.Remove(handler); }

    private:
        engine::Event<A...>& _inner;
    };

    static inline engine::Ref<EngineEvents> instance;
    static inline engine::Event<bool> onPause;   // true on pause, false on resume
    static inline engine::Event<bool> onFocus;
    static inline engine::Event<float> onUpdate;  // the frame's scaled delta time

    static inline Public<bool> OnPause{onPause};
    static inline Public<bool> OnFocus{onFocus};
    static inline Public<float> OnUpdate{onUpdate};

    static void CheckInstance();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

}  // namespace quorvel
