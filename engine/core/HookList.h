#pragma once
// The behaviours that receive one per-frame hook (FixedUpdate, Update or LateUpdate): those
// whose class overrides it, once they are enabled and started. Run calls them in creation order,
// so a disabled behaviour, an inactive pooled object or a hook left empty costs nothing per frame.
//
// A behaviour joins when it is enabled after its start (or starts while enabled) and leaves
// lazily, the first time a run finds it disabled. One that joins during a run is called in that
// run when it comes after the behaviour being called, as a walk over all behaviours would.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

class HookList {
public:
    enum Hook : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2 };
    static constexpr uint8_t Bit(Hook h) { return static_cast<uint8_t>(1u << h); }

    explicit HookList(Hook hook);

    void Join(Behaviour& b);    // when b overrides the hook; nothing when it is in already
    void Forget(Behaviour& b);  // b is about to be freed
    size_t Size() const { return _items.size() + _joined.size(); }

    // Calls call(b) for each member that is enabled, started and not being destroyed at its
    // turn. Defined in HookListRun.h (the runtime's frame loop is its one user).
    template <class F>
    void Run(F&& call);

private:
    static uint64_t Order(const Behaviour& b);
    static bool Earlier(const Behaviour* a, const Behaviour* b);
    static bool Later(const Behaviour* a, const Behaviour* b);  // for a min-heap
    static bool Wanted(const Behaviour& b);
    static bool Runnable(const Behaviour& b);
    void Merge();
    void Drop(Behaviour& b);
    template <class F>
    void Visit(Behaviour& b, F& call);
    template <class F>
    void RunLate(uint64_t before, F& call);

    Hook _hook;
    uint8_t _bit;
    std::vector<Behaviour*> _items;   // by creation sequence; nullptr where forgotten
    std::vector<Behaviour*> _joined;  // joined since the last merge, any order
    std::vector<Behaviour*> _late;    // joined during a run after its cursor: a min-heap by sequence
    std::vector<Behaviour*> _merge;   // scratch for merging
    bool _running = false;
    bool _holes = false;
    uint64_t _cursor = 0;  // sequence of the behaviour being called
};

}  // namespace engine
