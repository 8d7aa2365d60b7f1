#pragma once
// HookList::Run, in a header of its own so the hook call is inlined into the pass.
#include <algorithm>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookList.h"

namespace engine {

inline bool HookList::Wanted(const Behaviour& b) { return b._enabledCalled && b._started; }

inline bool HookList::Runnable(const Behaviour& b) {
    return Wanted(b) && !b._destroyQueued && !b._gameObject->_destroying;
}

template <class F>
void HookList::Visit(Behaviour& b, F& call) {
    _cursor = Order(b);
    if (Runnable(b)) call(b);
}

// Calls the late joiners that come before `before` in creation order.
template <class F>
void HookList::RunLate(uint64_t before, F& call) {
    while (!_late.empty()) {
        Behaviour* b = _late.front();
        if (Order(*b) >= before) return;
        std::pop_heap(_late.begin(), _late.end(), Later);
        _late.pop_back();
        if (!Wanted(*b)) {
            Drop(*b);
            continue;
        }
        Visit(*b, call);
    }
}

template <class F>
void HookList::Run(F&& call) {
    if (_running) return;  // a frame stepped from inside a hook does not run this hook again
    Merge();
    _running = true;
    _cursor = 0;
    size_t kept = 0;
    // Hooks may append to _joined and _late (joiners) and null entries (Forget), never grow _items.
    const size_t n = _items.size();
    for (size_t i = 0; i < n; ++i) {
        if (Behaviour* first = _items[i]) RunLate(Order(*first), call);
        Behaviour* b = _items[i];
        if (!b) continue;
        if (!Wanted(*b)) {
            b->_listed &= static_cast<uint8_t>(~_bit);
            continue;
        }
        _items[kept] = b;
        b->_hookSlots[_hook] = static_cast<uint32_t>(kept);
        if (kept != i) _items[i] = nullptr;
        ++kept;
        Visit(*b, call);
    }
    RunLate(UINT64_MAX, call);
    _items.resize(kept);
    _running = false;
}

}  // namespace engine
