#pragma once
// Runs callbacks for chosen pointer events of its object (and of the objects below it that
// have no handler of their own). Being a handler of every pointer event, it also takes
// presses and drags for its subtree, as any handler does.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/PersistentEvent.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

ENGINE_ENUM(EventTriggerType, int, PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4,
            Drag = 5, BeginDrag = 13, EndDrag = 14);

class EventTrigger : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                     public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                     public IPointerEnterHandler, public IPointerExitHandler {
public:
    void Fields(FieldVisitor& v) override;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        PersistentEvent<PointerEventData&> callback;

        void Fields(FieldVisitor& v);
    };

    std::vector<Entry>& triggers() { return _triggers; }
    const std::vector<Entry>& triggers() const { return _triggers; }
    // Adds a listener to the entry for `type`, making the entry if needed.
    void AddListener(EventTriggerType type, Delegate<PointerEventData&> listener);

    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }

private:
    void Run(EventTriggerType type, PointerEventData& e);
    std::vector<Entry> _triggers;
};

}  // namespace engine
