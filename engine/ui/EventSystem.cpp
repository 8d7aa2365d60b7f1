/*
 * Turns a frame's touches or mouse state into handler calls, keeping each pointer's state in
 * _pointers between frames. Process picks the input source; a raycast finds the object under the
 * pointer, then press and release, enter and exit, and drag are handled in that order on one
 * shared PointerEventData. Handlers may destroy objects or disable this system midway, so targets
 * are held as Ref and resolved again after calls, and the enabled state is tested between
 * pointers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_COMPONENT(EventSystem);

void EventSystem::Fields(FieldVisitor& v) {
    v("pixelDragThreshold", _dragThreshold);
}
namespace {

constexpr int kMouseLeft = -1, kMouseRight = -2, kMouseMiddle = -3;

// Where an object sits in the drawing order: scene, then sibling indices from the root.
std::vector<int> HierarchyPath(GameObject* go) {
    std::vector<int> path;
    for (Transform* t = go->transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    const auto scenes = Runtime::Current().LoadedScenes();
    const auto it = std::find(scenes.begin(), scenes.end(), go->scene());
    // A scene not in the list gets the index past the last one, and so sorts after the loaded
    // scenes.
    path.push_back(static_cast<int>(it - scenes.begin()));
    // Root first, so comparing two paths as vectors follows drawing order: a child {0, 2, 1} comes
    // after its parent {0, 2}, and the next sibling {0, 3} after both.
    std::reverse(path.begin(), path.end());
    return path;
}

void SetPointerPress(PointerEventData& d, GameObject* go) {
    // A null `go` also matches a reference whose object is gone; that one is still assigned and
    // must be cleared, so only an unassigned one returns here.
    if (d.pointerPress.TryGet() == go && (go || !d.pointerPress.Assigned())) return;
    d.lastPress = d.pointerPress;
    d.pointerPress = go;
}

template <class H, class F>
void Send(const Ref<GameObject>& target, std::string_view hook, F&& f) {
    ExecuteEvents::Execute<H>(target.TryGet(), hook, std::forward<F>(f));
}

}  // namespace

EventSystem* EventSystem::current() {
    const auto& list = UISystem::Get().eventSystems();
    return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() { UISystem::Get().Add(this); }

void EventSystem::OnDisable() {
    UISystem::Get().Remove(this);
    // Only a flag is set because a handler may disable this object while routing still holds a
    // reference into _pointers; Process clears the map before it takes any.
    _stale = true;  // pointers held now are forgotten when routing resumes
}

// `created` tells the caller that the entry has no previous position, so no delta can be taken
// from it.
PointerEventData& EventSystem::PointerData(int id, bool& created) {
    auto it = _pointers.find(id);
    created = it == _pointers.end();
    if (created) {
        it = _pointers.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
    }
    return it->second;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter.IsAlive();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const {
    std::vector<RaycastResult> hits;
    const std::vector<GraphicRaycaster*> raycasters = UISystem::Get().raycasters();
    for (GraphicRaycaster* r : raycasters) r->Raycast(eventData, hits);
    if (hits.size() > 1) {
        // The path is built once per hit instead of in each comparison. `hit` points into `hits`,
        // which must not be resized until the sorted copy is made.
        struct Keyed {
            RaycastResult* hit;
            std::vector<int> path;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(hits.size());
        for (RaycastResult& h : hits) keyed.push_back({&h, HierarchyPath(h.gameObject.Get())});
        // Stable, so hits equal in every key keep the order in which the raycasters reported them.
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            const bool ao = !a.hit->eventCamera.Assigned(), bo = !b.hit->eventCamera.Assigned();
            if (ao != bo) return ao;  // overlay canvases draw over the others
            if (a.hit->sortingOrder != b.hit->sortingOrder) return a.hit->sortingOrder > b.hit->sortingOrder;
            if (a.path != b.path) return a.path > b.path;  // drawn later is on top
            return a.hit->distance < b.hit->distance;
        });
        std::vector<RaycastResult> sorted;
        sorted.reserve(hits.size());
        for (Keyed& k : keyed) sorted.push_back(std::move(*k.hit));
        hits = std::move(sorted);
    }
    // Numbered after sorting, so index 0 is the topmost hit.
    for (size_t i = 0; i < hits.size(); ++i) hits[i].index = static_cast<int>(i);
    return hits;
}

RaycastResult EventSystem::TopHit(const PointerEventData& d) const {
    std::vector<RaycastResult> hits = RaycastAll(d);
    if (!hits.empty()) return hits.front();
    // With no object in the result, the pointer counts as over nothing, and ProcessMove exits
    // whatever was entered.
    RaycastResult none;
    none.screenPosition = d.position;
    return none;
}

void EventSystem::Process() {
    if (_stale) {
        _pointers.clear();
        _stale = false;
    }
    const InputState& in = UISystem::Get().input;
    if (!in.touches().empty()) {
        // The loop runs over its own copy, so handlers that change the input state do not disturb
        // it.
        const std::vector<Touch> touches = in.touches();
        for (const Touch& t : touches) {
            if (!isActiveAndEnabled()) return;  // a handler switched routing off
            ProcessTouch(t);
        }
    } else if (in.mousePresent()) {
        ProcessMouse();
    }
}

void EventSystem::ProcessTouch(const Touch& touch) {
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    bool created = false;
    PointerEventData& d = PointerData(touch.fingerId, created);
    d.Reset();
    d.button = PointerEventData::InputButton::Left;
    if (created) d.position = touch.position;
    // Must come before the position is overwritten, since it measures from last frame's position.
    d.delta = pressed ? Vector2(0.0f) : touch.position - d.position;
    d.position = touch.position;
    d.scrollDelta = Vector2(0.0f);
    d.pointerCurrentRaycast = TopHit(d);

    ProcessPress(d, pressed, released, true);
    if (!released) {
        ProcessMove(d);
        ProcessDrag(d);
    } else {
        // Comes last because `d` refers to the entry being erased. Move and drag are skipped on
        // release, as ProcessPress has already ended both.
        _pointers.erase(touch.fingerId);
    }
}

void EventSystem::ProcessMouse() {
    const InputState& in = UISystem::Get().input;
    bool created = false;
    PointerEventData& left = PointerData(kMouseLeft, created);
    const Vector2 pos = in.mousePosition();
    left.Reset();
    left.delta = created ? Vector2(0.0f) : pos - left.position;
    left.position = pos;
    left.scrollDelta = in.scrollDelta();
    left.button = PointerEventData::InputButton::Left;
    left.pointerCurrentRaycast = TopHit(left);

    // Indexed by mouse button; the cast to InputButton below relies on the same numbering.
    const int ids[3] = {kMouseLeft, kMouseRight, kMouseMiddle};
    for (int b = 0; b < InputState::MouseButtons; ++b) {
        PointerEventData& d = PointerData(ids[b], created);
        if (b > 0) {
            // The three buttons share one position, so the left entry's raycast is reused instead
            // of being repeated.
            const PointerEventData& l = _pointers.at(kMouseLeft);
            d.Reset();
            d.position = l.position;
            d.delta = l.delta;
            d.scrollDelta = l.scrollDelta;
            d.pointerCurrentRaycast = l.pointerCurrentRaycast;
            d.button = static_cast<PointerEventData::InputButton>(b);
        }
        ProcessPress(d, in.MouseDown(b), in.MouseUp(b), false);
        // Only the left pointer tracks hovering; otherwise an object would be entered once per
        // button.
        if (b == 0) ProcessMove(d);
        ProcessDrag(d);
        if (!isActiveAndEnabled()) return;
    }
}

// A mouse button can go down and up within one frame. The press is handled first, so such a quick
// click still completes.
void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released, bool touch) {
    // Read afresh after every handler call: a handler may destroy the object at once.
    const Ref<GameObject> overRef = d.pointerCurrentRaycast.gameObject;
    const auto over = [&overRef] { return overRef.TryGet(); };
    if (pressed) {
        d.eligibleForClick = true;
        d.delta = Vector2(0.0f);
        d.dragging = false;
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // A finger has no hover before it lands, so enter is sent ahead of the down. For the
        // mouse, ProcessMove does this after the press.
        if (touch && d.pointerEnter.TryGet() != over()) HandleEnterExit(d, over());

        GameObject* pressedGo = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over(), "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // Recording the click handler lets an object that handles only clicks match at release.
        if (!pressedGo) pressedGo = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over());

        const float now = Time::unscaledTime();
        // Must read lastPress before SetPointerPress below replaces it. Each gap runs from the
        // previous press: presses on one object at 1.0, 1.2 and 1.6 s count 1, 2, 1, as the last
        // gap of 0.4 s is too long.
        if (pressedGo && pressedGo == d.lastPress.TryGet() && now - d.clickTime < DoubleClickTime) ++d.clickCount;
        else d.clickCount = 1;
        d.clickTime = now;

        SetPointerPress(d, pressedGo);
        d.rawPointerPress = over();
        // Chosen apart from pointerPress and often a different object, such as a scrolling area
        // around a button.
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over());
    }
    if (released) {
        Send<IPointerUpHandler>(d.pointerPress, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // Looked up after OnPointerUp, which may have destroyed objects. The click needs this to
        // be the very object that took the press: a down handler on a child and a click handler on
        // its parent do not make a click.
        GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over());
        GameObject* pressedGo = d.pointerPress.TryGet();
        if (pressedGo && pressedGo == clickTarget && d.eligibleForClick)
            Send<IPointerClickHandler>(d.pointerPress, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        d.eligibleForClick = false;
        SetPointerPress(d, nullptr);
        d.rawPointerPress.Reset();
        // The end of a drag follows up and click, and its handler still sees `dragging` as true.
        if (d.pointerDrag && d.dragging)
            Send<IEndDragHandler>(d.pointerDrag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        d.dragging = false;
        d.pointerDrag.Reset();
        if (touch) {
            HandleEnterExit(d, nullptr);
        } else if (d.button == PointerEventData::InputButton::Left && over() != d.pointerEnter.TryGet()) {
            // The pointer is over something other than what it last entered: leave the whole chain
            // and enter the new one. The ProcessMove that follows then finds the target already
            // entered.
            HandleEnterExit(d, nullptr);
            HandleEnterExit(d, over());
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& d) { HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.TryGet()); }

void EventSystem::ProcessDrag(PointerEventData& d) {
    // The drag target is set at press time, so moving without a button held ends here.
    if (!d.IsPointerMoving() || !d.pointerDrag) return;
    if (!d.dragging) {
        const float threshold = static_cast<float>(_dragThreshold);
        // Squared lengths save a square root: with a threshold of 10, a move of (6, 8) gives 100
        // >= 100 and starts the drag. A handler that clears useDragThreshold makes the first
        // movement enough.
        if (!d.useDragThreshold || SqrMagnitude(d.pressPosition - d.position) >= threshold * threshold) {
            Send<IBeginDragHandler>(d.pointerDrag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // Set after the call, so OnBeginDrag sees `dragging` as false; the first OnDrag
            // follows in this same pass.
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Once a drag is under way, the press is no longer a click on another object.
    if (d.pointerPress.TryGet() != d.pointerDrag.TryGet()) {
        // An object that is both pressed and dragged skips this, keeps its press and can still be
        // clicked at release.
        Send<IPointerUpHandler>(d.pointerPress, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        SetPointerPress(d, nullptr);
        d.rawPointerPress.Reset();
    }
    Send<IDragHandler>(d.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
}

// Moves the hover from the old target to the new one, exiting and entering only where their parent
// chains differ: going from Panel/A to Panel/B exits A and enters B, while Panel hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    auto exit = [&](GameObject* go) {
        ExecuteEvents::Execute<IPointerExitHandler>(go, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    };
    auto enter = [&](GameObject* go) {
        ExecuteEvents::Execute<IPointerEnterHandler>(go, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    };
    GameObject* old = d.pointerEnter.TryGet();
    // Kept as a Ref because the raw pointer cannot show that an exit handler destroyed the object.
    const Ref<GameObject> newRef(newEnter);
    // `old` is also null when the entered object was destroyed. Its surviving ancestors are still
    // in `hovered`, so they are exited here before the new chain is entered from scratch.
    if (!newEnter || !old) {
        const std::vector<Ref<GameObject>> hovered = std::move(d.hovered);
        // A moved-from vector has unspecified contents, so it is emptied explicitly before
        // handlers can see it.
        d.hovered.clear();
        for (const auto& h : hovered) exit(h.TryGet());
        if (!newEnter) {
            d.pointerEnter.Reset();
            return;
        }
    }
    if (old == newEnter && newEnter) return;
    // The exit handlers above may have destroyed the new target at once.
    if (!newRef) {
        d.pointerEnter.Reset();
        return;
    }

    // Objects above both the old and the new target stay entered.
    GameObject* common = nullptr;
    if (old)
        for (Transform* a = old->transform(); a && !common; a = a->parent())
            if (newEnter->transform()->IsChildOf(a)) common = a->gameObject();

    // Both chains are taken before any handler runs: handlers may reparent or destroy objects.
    std::vector<Ref<GameObject>> leaving, entering;
    if (old)
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (common && t == common->transform()) break;
            leaving.emplace_back(t->gameObject());
        }
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) entering.emplace_back(t->gameObject());

    for (const Ref<GameObject>& g : leaving) {
        exit(g.TryGet());
        // Drops the exited object and, in passing, entries whose object is gone.
        std::erase_if(d.hovered, [&](const Ref<GameObject>& h) { return h == g || !h; });
    }
    // Changed between the two loops: exit handlers still see the old target, enter handlers the
    // new one.
    d.pointerEnter = newRef;
    for (const Ref<GameObject>& g : entering) {
        // An earlier handler may have destroyed this object.
        if (!g) continue;
        enter(g.TryGet());
        d.hovered.push_back(g);
    }
}

}  // namespace engine
