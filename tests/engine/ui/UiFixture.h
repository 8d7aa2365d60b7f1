#pragma once
// A UI test scene: an event system and an overlay canvas (with its raycaster) on the default
// 1920x1080 screen, helpers that add rectangles, and a handler that journals what it gets.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace heli::test {

inline std::vector<std::string>& UiJournal() {
    static std::vector<std::string> j;
    return j;
}

// Receives every pointer event and writes "name:Event" into the journal.
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
public:
    std::vector<engine::PointerEventData> drags;
    engine::PointerEventData lastClick;

    void OnPointerDown(engine::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(engine::PointerEventData& e) override {
        lastClick = e;
        Note("Click");
    }
    void OnBeginDrag(engine::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(engine::PointerEventData& e) override {
        drags.push_back(e);
        Note("Drag");
    }
    void OnEndDrag(engine::PointerEventData&) override { Note("EndDrag"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("Exit"); }

private:
    void Note(const char* what) { UiJournal().push_back(gameObject()->name() + ":" + what); }
};

class UiTest : public EngineTest {
protected:
    UiTest() {
        UiJournal().clear();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = MakeCanvas("Canvas");
    }

    engine::Canvas* MakeCanvas(const char* name, int sortingOrder = 0) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<engine::Canvas>();
        c->SetSortingOrder(sortingOrder);
        go->AddComponent<engine::GraphicRaycaster>();
        return c;
    }

    // A centred rectangle at `position` (canvas units from the parent's centre).
    engine::RectTransform* Rect(const char* name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size, bool image = true) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        if (image) go->AddComponent<engine::Image>();
        return rt;
    }
    engine::RectTransform* Rect(const char* name, engine::Vector2 position, engine::Vector2 size, bool image = true) {
        return Rect(name, canvas->transform(), position, size, image);
    }

    // Screen pixels of a canvas position (the canvas centre is the screen centre).
    static engine::Vector2 Screen(float x, float y) { return {960.0f + x, 540.0f + y}; }

    engine::Canvas* canvas = nullptr;
};

}  // namespace heli::test
