/*
 * Keeps the behaviours of one per-frame hook in creation order while they come and go, even during
 * a run. Join queues newcomers in _joined, and Merge folds them into the sorted _items. The hook's
 * bit in _listed prevents double entry. The lists hold raw pointers, so Forget has to come before
 * a behaviour is freed.
 */
#include "engine/core/HookList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookListRun.h"

namespace engine {

// Creation order: the component sequence.
uint64_t HookList::Order(const Behaviour& b) { return b._sequence; }
bool HookList::Earlier(const Behaviour* a, const Behaviour* b) { return Order(*a) < Order(*b); }
bool HookList::Later(const Behaviour* a, const Behaviour* b) { return Earlier(b, a); }

HookList::HookList(Hook hook) : _hook(hook), _bit(Bit(hook)) {
    _items.reserve(1024);
    _joined.reserve(256);
    _late.reserve(64);
    _merge.reserve(1024);
}

void HookList::Join(Behaviour& b) {
    if (!(b._overrides & _bit) || (b._listed & _bit)) return;
    b._listed |= _bit;
    _joined.push_back(&b);
    // With the cursor at 5, a joiner with sequence 8 also enters the heap, while 3 waits in
    // _joined alone.
    if (_running && Order(b) > _cursor) {
        _late.push_back(&b);
        std::push_heap(_late.begin(), _late.end(), Later);
    }
}

void HookList::Forget(Behaviour& b) {
    if (!(b._listed & _bit)) return;
    b._listed &= static_cast<uint8_t>(~_bit);
    const uint32_t slot = b._hookSlots[_hook];
    // A behaviour still waiting in _joined has no current slot, so the pointer is checked too.
    if (slot < _items.size() && _items[slot] == &b) {
        // Erasing instead would shift later entries and invalidate their stored slots.
        _items[slot] = nullptr;
        _holes = true;
    }
    std::replace(_joined.begin(), _joined.end(), &b, static_cast<Behaviour*>(nullptr));
    if (auto it = std::find(_late.begin(), _late.end(), &b); it != _late.end()) {
        _late.erase(it);
        std::make_heap(_late.begin(), _late.end(), Later);
    }
}

// Leaves the list: found disabled by a run. It is in _items (being compacted) or _joined.
void HookList::Drop(Behaviour& b) {
    b._listed &= static_cast<uint8_t>(~_bit);
    std::replace(_joined.begin(), _joined.end(), &b, static_cast<Behaviour*>(nullptr));
}

void HookList::Merge() {
    if (_joined.empty() && !_holes) return;
    std::erase(_joined, nullptr);
    std::sort(_joined.begin(), _joined.end(), Earlier);
    _merge.clear();
    size_t i = 0, j = 0;
    // Items [2, null, 7] with joined [4, 5, 9] give [2, 4, 5, 7, 9]; 7 moves from slot 2 to 3, so
    // slots are rewritten.
    while (i < _items.size() || j < _joined.size()) {
        Behaviour* next;
        if (i < _items.size() && !_items[i]) {
            ++i;
            continue;
        }
        if (j >= _joined.size() || (i < _items.size() && Earlier(_items[i], _joined[j]))) next = _items[i++];
        else next = _joined[j++];
        next->_hookSlots[_hook] = static_cast<uint32_t>(_merge.size());
        _merge.push_back(next);
    }
    _items.swap(_merge);
    _joined.clear();
    _holes = false;
}

}  // namespace engine
