/*
 * Dispatches pointer events to callbacks stored in a list of entries, each pairing an event type
 * with its listeners. AddListener fills the list, and the handler methods pass their event type to
 * Run, which invokes the entries that match.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

ENGINE_COMPONENT(EventTrigger);

void EventTrigger::Entry::Fields(FieldVisitor& v) {
    v("eventID", eventID);
    v("callback", callback);
}

void EventTrigger::Fields(FieldVisitor& v) {
    v("triggers", _triggers);
}

void EventTrigger::AddListener(EventTriggerType type, Delegate<PointerEventData&> listener) {
    // Only the first entry of a type receives the listener, though Run invokes every entry of that
    // type.
    for (Entry& e : _triggers) {
        if (e.eventID == type) {
            e.callback.AddListener(std::move(listener));
            return;
        }
    }
    _triggers.emplace_back();
    _triggers.back().eventID = type;
    _triggers.back().callback.AddListener(std::move(listener));
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // A callback may add entries; walk by index over the entries that existed.
    const size_t n = _triggers.size();
    // The second bound covers callbacks that remove entries: if three shrink to one during i = 0,
    // the loop ends at i = 1.
    for (size_t i = 0; i < n && i < _triggers.size(); ++i)
        if (_triggers[i].eventID == type) _triggers[i].callback.Invoke(e);
}

}  // namespace engine
