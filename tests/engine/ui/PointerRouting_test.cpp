/*
 * Drives pointers through the whole path from device event to handler: input is queued, a frame is
 * stepped, the event system raycasts the canvases, and the object found gets the calls. Recorder
 * components write each call into a shared journal as object and event name, so the tests compare
 * both who was called and in which order. Rect and Screen use the same offsets, which lets a test
 * aim at an element by the position it was given. The last part destroys or deactivates objects
 * from inside their own handlers and checks that later input still gets through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using heli::test::Recorder;
using heli::test::UiJournal;
using Strings = std::vector<std::string>;

namespace {

class Routing : public heli::test::UiTest {
protected:
    Recorder* Handler(RectTransform* rt) { return rt->gameObject()->AddComponent<Recorder>(); }
    // The listener keeps the clicks pointer, so the counter must live for as long as the button
    // can still be pressed.
    Button* MakeButton(const char* name, Vector2 pos, Vector2 size, int* clicks, Transform* parent = nullptr) {
        RectTransform* rt = Rect(name, parent ? parent : canvas->transform(), pos, size);
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick().AddListener(Delegate<>([clicks] { ++*clicks; }));
        return b;
    }
    // Two steps, since the down and the up of a tap are delivered in separate frames.
    void Tap(Vector2 at, int finger = 0) {
        InputDevice::Tap(finger, at);
        Step(2);
    }
    // Journal entries without enter and exit.
    static Strings Presses() {
        // Touches also enter and leave the objects they press; leaving those entries out lets a
        // test state the press sequence alone.
        Strings out;
        for (const auto& e : UiJournal())
            if (e.find(":Enter") == std::string::npos && e.find(":Exit") == std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(Routing, TopmostGraphicTakesThePressAndClickBubblesToTheNearestHandler) {
    // Back reaches 200 to each side of the centre and Panel 100. Panel is created later and so
    // lies on top; a tap at 150 misses it but still finds Back.
    Handler(Rect("Back", {0, 0}, {400, 400}));
    RectTransform* panel = Rect("Panel", {0, 0}, {200, 200});
    Handler(panel);
    Rect("Icon", panel, {0, 0}, {50, 50});  // no handler of its own: the panel takes it
    Tap(Screen(0, 0));
    EXPECT_EQ(Presses(), (Strings{"Panel:Down", "Panel:Up", "Panel:Click"}));

    // The journal keeps growing over taps, so it is emptied before each new expectation.
    UiJournal().clear();
    Tap(Screen(150, 0));  // outside the panel, inside the back
    EXPECT_EQ(Presses(), (Strings{"Back:Down", "Back:Up", "Back:Click"}));

    UiJournal().clear();
    Tap(Screen(500, 0));  // nothing there
    EXPECT_TRUE(UiJournal().empty());
}

TEST_F(Routing, HigherSortingOrderBeatsLaterHierarchyAndOverlayBeatsCamera) {
    Canvas* top = MakeCanvas("TopCanvas", 5);
    // OnTop is created before Later, so creation order alone would let Later win; it is the canvas
    // order of 5 that decides.
    Handler(Rect("OnTop", top->transform(), {0, 0}, {100, 100}));
    Handler(Rect("Later", {0, 0}, {100, 100}));
    Tap(Screen(0, 0));
    EXPECT_EQ(Presses(), (Strings{"OnTop:Down", "OnTop:Up", "OnTop:Click"}));

    UiJournal().clear();
    // Now the other canvas sorts higher and the result turns round with nothing else changed.
    top->SetSortingOrder(-5);
    Tap(Screen(0, 0));
    EXPECT_EQ(Presses(), (Strings{"Later:Down", "Later:Up", "Later:Click"}));

    // A camera canvas draws under the overlay whatever its order.
    auto* cam = GameObject::Create("UICam")->AddComponent<Camera>();
    top->SetRenderMode(RenderMode::ScreenSpaceCamera);
    top->SetWorldCamera(cam);
    top->SetSortingOrder(100);
    UiJournal().clear();
    Tap(Screen(0, 0));
    EXPECT_EQ(Presses(), (Strings{"Later:Down", "Later:Up", "Later:Click"}));
    // With the overlay gone the same tap reaches OnTop. This shows that the camera canvas could be
    // hit before too, and lost only because it sorts under the overlay.
    Object::DestroyImmediate(canvas->gameObject());
    UiJournal().clear();
    Tap(Screen(0, 0));
    EXPECT_EQ(Presses(), (Strings{"OnTop:Down", "OnTop:Up", "OnTop:Click"}));
}

TEST_F(Routing, DragsAndUpFollowThePressedObjectOutsideItsRect) {
    RectTransform* stickRt = Rect("Stick", {-600, -300}, {200, 200});
    Recorder* stick = Handler(stickRt);
    Handler(Rect("Other", {400, 0}, {200, 200}));
    InputDevice::TouchBegin(3, Screen(-600, -300));
    Step();
    // Five pixels from the press point; a drag starts only once the threshold is passed.
    InputDevice::TouchMove(3, Screen(-595, -300));  // below the 10 px threshold
    Step();
    EXPECT_EQ(Presses(), (Strings{"Stick:Down"}));
    // Twenty pixels from the press point: BeginDrag and the first Drag both come in this frame.
    InputDevice::TouchMove(3, Screen(-580, -300));
    Step();
    InputDevice::TouchMove(3, Screen(400, 0));  // far outside, over another handler
    Step();
    InputDevice::TouchEnd(3);
    Step();
    // Other never appears, although the finger ends on it. The up goes to Stick, but with the
    // release elsewhere there is no click, and EndDrag comes after the up.
    EXPECT_EQ(Presses(), (Strings{"Stick:Down", "Stick:BeginDrag", "Stick:Drag", "Stick:Drag", "Stick:Up", "Stick:EndDrag"}));
    // An ASSERT, since the checks below index the second entry.
    ASSERT_EQ(stick->drags.size(), 2u);
    EXPECT_EQ(stick->drags[1].position, Screen(400, 0));
    // The delta runs from the previous position, (-580, -300) to (400, 0), while pressPosition
    // stays where the finger first went down.
    EXPECT_EQ(stick->drags[1].delta, Vector2(980, 300));
    EXPECT_EQ(stick->drags[1].pressPosition, Screen(-600, -300));
    EXPECT_EQ(stick->drags[1].pointerId, 3);
    // The stick's own handler converts the press with the press camera (none on an overlay).
    EXPECT_EQ(stick->drags[1].pressEventCamera(), nullptr);
}

TEST_F(Routing, ClickNeedsTheUpOnTheObjectThatTookThePress) {
    Handler(Rect("A", {-200, 0}, {100, 100}));
    Handler(Rect("B", {200, 0}, {100, 100}));
    InputDevice::TouchBegin(0, Screen(-200, 0));
    Step();
    InputDevice::TouchMove(0, Screen(-195, 0));  // within the threshold: no drag
    Step();
    // 400 px from the press, so the drag starts here, on A, though the finger is already over B.
    InputDevice::TouchMove(0, Screen(200, 0));
    Step();
    InputDevice::TouchEnd(0);
    Step();
    // The drag began on A, so the up goes to A; nobody clicks.
    EXPECT_EQ(Presses(), (Strings{"A:Down", "A:BeginDrag", "A:Drag", "A:Up", "A:EndDrag"}));

    // A press dragged away from a button by a drag handler above it is no click either.
    UiJournal().clear();
    RectTransform* list = Rect("List", {0, -300}, {600, 200});
    Handler(list);
    int clicks = 0;
    // Row sits at the centre of List, so a touch there presses Row, while List above it is the
    // nearest object that handles drags.
    MakeButton("Row", {0, 0}, {500, 50}, &clicks, list);
    InputDevice::TouchBegin(1, Screen(0, -300));
    Step();
    // 50 px up is beyond Row, which reaches 25 px from its centre, but still inside List.
    InputDevice::TouchMove(1, Screen(0, -250));
    Step();
    InputDevice::TouchEnd(1);
    Step();
    EXPECT_EQ(clicks, 0);
    // List gets only the drag calls: the press was Row's, so List sees no down, up or click.
    EXPECT_EQ(Presses(), (Strings{"List:BeginDrag", "List:Drag", "List:EndDrag"}));
    // Without moving, the same press clicks the row.
    Tap(Screen(0, -300), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, WhatLetsAPointerThroughToTheElementBeneath) {
    // A case changes one thing about the top button's surroundings and says who is clicked by one
    // tap. If neither is, the top element still caught the pointer but did not act on it, so
    // nothing reaches the bottom.
    struct Case {
        const char* what;
        std::function<void(GameObject& topObject, Image& topImage, Canvas& topCanvas)> setup;
        bool bottomClicked;
        bool topClicked;
    };
    const Case cases[] = {
        {"nothing: the top button takes it", [](GameObject&, Image&, Canvas&) {}, false, true},
        {"group not blocking raycasts",
         [](GameObject& g, Image&, Canvas&) { g.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, true, false},
        {"group not interactable: caught, not clicked",
         [](GameObject& g, Image&, Canvas&) { g.AddComponent<CanvasGroup>()->SetInteractable(false); }, false, false},
        {"button not interactable: caught, not clicked",
         [](GameObject& g, Image&, Canvas&) { g.GetComponent<Button>()->SetInteractable(false); }, false, false},
        {"graphic disabled", [](GameObject&, Image& i, Canvas&) { i.SetEnabled(false); }, true, false},
        {"graphic not a raycast target", [](GameObject&, Image& i, Canvas&) { i.SetRaycastTarget(false); }, true, false},
        {"object inactive", [](GameObject& g, Image&, Canvas&) { g.SetActive(false); }, true, false},
        {"canvas disabled", [](GameObject&, Image&, Canvas& c) { c.SetEnabled(false); }, true, false},
        {"raycaster disabled",
         [](GameObject&, Image&, Canvas& c) { c.GetComponent<GraphicRaycaster>()->SetEnabled(false); }, true, false},
        {"parent group not blocking, child ignores parents",
         [](GameObject& g, Image&, Canvas& c) {
             // The group on the canvas would let pointers through to Bottom; the one on the button
             // cuts it off and keeps its own settings, which still block.
             c.gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             g.AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         false, true},
        {"parent group not interactable, child ignores parents",
         [](GameObject& g, Image&, Canvas& c) {
             // Same arrangement for the interactable flag: the canvas group would disable the
             // button, but the button's own group stops the walk before it.
             c.gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
             g.AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         false, true},
        {"disabled group has no effect",
         [](GameObject& g, Image&, Canvas&) {
             // The flag is turned off first and then the group itself, so if a disabled group
             // still counted, the tap would fall through to Bottom.
             auto* group = g.AddComponent<CanvasGroup>();
             group->SetBlocksRaycasts(false);
             group->SetEnabled(false);
         },
         false, true},
    };
    int bottomClicks = 0;
    MakeButton("Bottom", {0, 0}, {300, 300}, &bottomClicks);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas* over = MakeCanvas("Over", 1);
        // Holder covers the tapped point as well but must not catch pointers itself, or Bottom
        // could never be clicked in the cases that let the tap through.
        auto* holder = Rect("Holder", over->transform(), {0, 0}, {300, 300}, false);
        int topClicks = 0;
        Button* top = MakeButton("Top", {0, 0}, {100, 100}, &topClicks, holder);
        // Bottom is shared by all cases, so its counter starts from zero each time; the top button
        // and its counter are new in each pass.
        bottomClicks = 0;
        c.setup(*top->gameObject(), *top->GetComponent<Image>(), *over);
        // Slightly off centre, yet inside both Top, which reaches 50 px, and Bottom, which reaches
        // 150.
        Tap(Screen(10, 10));
        EXPECT_EQ(bottomClicks, c.bottomClicked ? 1 : 0);
        EXPECT_EQ(topClicks, c.topClicked ? 1 : 0);
        // Removes the whole canvas at once, so that neither its settings nor a listener pointing
        // at this pass's topClicks is left for the next case.
        Object::DestroyImmediate(over->gameObject());
    }
}

TEST_F(Routing, TouchesRouteIndependently) {
    Handler(Rect("Left", {-400, 0}, {200, 200}));
    Handler(Rect("Right", {400, 0}, {200, 200}));
    InputDevice::TouchBegin(0, Screen(-400, 0));
    InputDevice::TouchBegin(1, Screen(400, 0));
    Step();
    // 50 px is enough to start a drag, while the finger stays inside Left, which reaches 100 px
    // from its centre. Finger 1 ends in the same frame.
    InputDevice::TouchMove(0, Screen(-350, 0));
    InputDevice::TouchEnd(1);
    Step();
    InputDevice::TouchEnd(0);
    Step();
    // Left was dragged but released over itself: that is still its click.
    EXPECT_EQ(Presses(), (Strings{"Left:Down", "Right:Down", "Left:BeginDrag", "Left:Drag", "Right:Up", "Right:Click",
                                  "Left:Up", "Left:Click", "Left:EndDrag"}));
}

// Sees which button clicked it.
class ContextButton : public Button {
public:
    std::vector<PointerEventData::InputButton> buttons;
    // Notes the button first, then calls the base version; without that call onClick would not be
    // raised and the click count would stay zero.
    void OnPointerClick(PointerEventData& e) override {
        buttons.push_back(e.button);
        Button::OnPointerClick(e);
    }
};

TEST_F(Routing, EveryMouseButtonClicksAndASubclassSeesWhich) {
    RectTransform* rt = Rect("Context", {0, 0}, {200, 100});
    auto* b = rt->gameObject()->AddComponent<ContextButton>();
    int clicks = 0;
    b->onClick().AddListener(Delegate<>([&] { ++clicks; }));
    InputDevice::Click(Screen(0, 0), 0);
    // These presses carry no position: they land where the click before them left the mouse.
    InputDevice::MouseDown(1);
    InputDevice::MouseUp(1);
    InputDevice::MouseDown(2);
    InputDevice::MouseUp(2);
    // Six frames give each of the three buttons one for its down and one for its up.
    Step(6);
    EXPECT_EQ(clicks, 3);
    using B = PointerEventData::InputButton;
    EXPECT_EQ(b->buttons, (std::vector<B>{B::Left, B::Right, B::Middle}));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    // Mouse buttons have negative pointer ids, -2 for the right one here and -1 for a left click,
    // while touches use their finger id.
    EXPECT_EQ(EventSystem::current()->GetPointerData(-2)->button, B::Right);

    // Context reaches only 100 px from the centre, so the mouse is now over nothing.
    InputDevice::MouseMove(Screen(500, 0));
    Step();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    EXPECT_FALSE(b->isPointerInside());
}

TEST_F(Routing, EnterAndExitFollowTheHoveredObjectAndItsParents) {
    RectTransform* panel = Rect("Panel", {0, 0}, {400, 400});
    Handler(panel);
    Handler(Rect("Child", panel, {100, 0}, {100, 100}));
    Handler(Rect("Away", {700, 0}, {100, 100}));
    // One step for each point, as moves within a frame are merged and a stop in between would go
    // unseen.
    const Vector2 path[] = {Screen(0, 0), Screen(100, 0), Screen(0, 0), Screen(700, 0), Screen(-900, 0)};
    for (const Vector2& p : path) {
        InputDevice::MouseMove(p);
        Step();
    }
    // Going onto Child does not leave Panel, because Panel is its parent, so coming back raises
    // only Child:Exit. Going on to Away leaves Panel and enters Away, and the last point is over
    // nothing.
    EXPECT_EQ(UiJournal(), (Strings{"Panel:Enter", "Child:Enter", "Child:Exit", "Panel:Exit", "Away:Enter", "Away:Exit"}));
}

TEST_F(Routing, DoubleClickCountsClicksWithinTheInterval) {
    Recorder* r = Handler(Rect("Target", {0, 0}, {100, 100}));
    auto click = [&] {
        InputDevice::Click(Screen(0, 0));
        Step(2);
    };
    click();
    EXPECT_EQ(r->lastClick.clickCount, 1);
    click();
    EXPECT_EQ(r->lastClick.clickCount, 2);
    // A second is longer than the double-click interval, so the next click starts again at 1
    // instead of counting 3.
    rt().StepSeconds(1.0);
    click();
    EXPECT_EQ(r->lastClick.clickCount, 1);
    EXPECT_EQ(r->lastClick.pointerId, -1);
}

TEST_F(Routing, AThrowingHandlerIsLoggedAndRoutingGoesOn) {
    RectTransform* rt = Rect("Faulty", {0, 0}, {100, 100});
    int clicks = 0;
    auto* b = rt->gameObject()->AddComponent<Button>();
    // The throwing listener comes first on purpose: the counter behind it shows that the remaining
    // listeners still run.
    b->onClick().AddListener(Delegate<>([] { throw std::runtime_error("boom"); }));
    b->onClick().AddListener(Delegate<>([&] { ++clicks; }));
    auto* trigger = rt->gameObject()->AddComponent<EventTrigger>();
    trigger->AddListener(EventTriggerType::PointerClick, Delegate<PointerEventData&>([](PointerEventData&) {
                             throw std::logic_error("trigger failed");
                         }));
    Tap(Screen(0, 0));
    // The second tap shows that the exceptions of the first left the pointer in a usable state:
    // the count reaches 2, one for each tap.
    Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "boom"));
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "trigger failed"));
}

TEST_F(Routing, NothingIsRoutedWithoutAnEnabledEventSystem) {
    int clicks = 0;
    MakeButton("Button", {0, 0}, {100, 100}, &clicks);
    EventSystem::current()->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 0);
    // Has to be looked up by name, because current() is null while the system is disabled.
    GameObject::Find("EventSystem")->GetComponent<EventSystem>()->SetEnabled(true);
    Tap(Screen(0, 0));
    // One click, not two: the tap made while the system was off is not delivered later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, CameraCanvasesAreHitThroughTheirCamera) {
    auto* cam = GameObject::Create("UICam")->AddComponent<Camera>();
    // Moves the camera away from the origin. The tap below still finds the rect at its usual
    // screen offset, so the canvas is placed and hit relative to its camera.
    cam->transform()->SetPosition({0, 100, 0});
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    Recorder* r = Handler(Rect("World", {300, 0}, {100, 100}));
    Tap(Screen(300, 0));
    EXPECT_EQ(Presses(), (Strings{"World:Down", "World:Up", "World:Click"}));
    // On a camera canvas the event carries that camera, for handlers that convert screen points;
    // on an overlay it is null.
    EXPECT_EQ(r->lastClick.pressEventCamera(), cam);
    EXPECT_GT(r->lastClick.pointerPressRaycast.distance, 0.0f);
}

}  // namespace

namespace {

// Runs `act` when the named pointer event reaches it.
class Saboteur : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Has to match one of the names passed to Hit exactly, otherwise act does not run.
    std::string when;
    std::function<void()> act;
    void OnPointerDown(PointerEventData&) override { Hit("Down"); }
    void OnPointerUp(PointerEventData&) override { Hit("Up"); }
    void OnPointerClick(PointerEventData&) override { Hit("Click"); }
    void OnPointerEnter(PointerEventData&) override { Hit("Enter"); }
    void OnPointerExit(PointerEventData&) override { Hit("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Hit("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Hit("Drag"); }
    void OnEndDrag(PointerEventData&) override { Hit("EndDrag"); }

private:
    void Hit(const char* hook) {
        // The exchange empties the member before the call, so act runs once even if the hook comes
        // again. It also moves the function into a temporary: act may destroy this object, and a
        // function still stored in it would be destroyed while running. For the same reason
        // nothing may touch the object after the call.
        if (when == hook && act) std::exchange(act, nullptr)();
    }
};

// Name indexes its text table with these values, so the order here and there must stay the same.
enum class Sabotage { DestroyObjectNow, DestroyParentNow, DestroySiblingHandlerNow, DeactivateParent };

struct DispatchCase {
    const char* hook;
    Sabotage what;
};
// Builds names such as Down_DestroyObjectNow. GoogleTest uses them as test names, so they may hold
// only letters, digits and underscores and must differ from case to case.
std::string Name(const DispatchCase& c) {
    const char* what[] = {"DestroyObjectNow", "DestroyParentNow", "DestroySiblingHandlerNow", "DeactivateParent"};
    return std::string(c.hook) + "_" + what[static_cast<int>(c.what)];
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DispatchCase; failures then show the case name instead of raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << Name(c); }

// Joins the routing helpers with GoogleTest's parameter access, which TEST_P needs for GetParam.
class DestroyDuringDispatch : public Routing, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DestroyDuringDispatch, RoutingGoesOnWithoutTouchingWhatIsGone) {
    const DispatchCase& c = GetParam();
    RectTransform* parent = Rect("Parent", {0, 0}, {400, 400});
    parent->gameObject()->AddComponent<Recorder>();
    RectTransform* child = Rect("Child", parent, {0, 0}, {100, 100});
    // Child carries two handlers for the same events. Destroying one from inside the other changes
    // the object's components while a call is being handed out.
    auto* saboteur = child->gameObject()->AddComponent<Saboteur>();
    const Ref<Recorder> sibling(child->gameObject()->AddComponent<Recorder>());
    const Ref<GameObject> parentGo(parent->gameObject()), childGo(child->gameObject());
    saboteur->when = c.hook;
    // Captures the locals by reference, so it has to run while this test body does; the steps
    // below are all taken inside it.
    saboteur->act = [&] {
        switch (c.what) {
            case Sabotage::DestroyObjectNow: Object::DestroyImmediate(childGo.Get()); break;
            case Sabotage::DestroyParentNow: Object::DestroyImmediate(parentGo.Get()); break;
            case Sabotage::DestroySiblingHandlerNow: Object::DestroyImmediate(sibling.Get()); break;
            case Sabotage::DeactivateParent: parentGo->SetActive(false); break;
        }
    };
    int clicks = 0;
    // Lies apart from the path of the drag, which ends at 240, and from whatever the case
    // destroys, so it can still be clicked at the end.
    MakeButton("Elsewhere", {600, 0}, {100, 100}, &clicks);

    InputDevice::TouchBegin(0, Screen(0, 0));
    Step();
    // The finger goes to 60, 120, 180 and 240. The first move already leaves Child, which reaches
    // 50, and passes the drag threshold, so Exit, BeginDrag and Drag all occur; the last is
    // outside Parent too, which reaches 200.
    for (int i = 1; i <= 4; ++i) {
        InputDevice::TouchMove(0, Screen(60.0f * static_cast<float>(i), 0));
        Step();
    }
    InputDevice::TouchEnd(0);
    Step(2);
    // The drag ended away from Child and so gave no click; this tap is what sets off the Click
    // case. In the other cases it lands where objects may be gone.
    Tap(Screen(0, 0));
    Tap(Screen(600, 0));
    // The real check is that the test gets this far; the click on Elsewhere then shows that
    // pointers are still being routed.
    EXPECT_EQ(clicks, 1);
}

// Covers each hook of Saboteur at least once, though not each with every kind of sabotage. The
// function at the end names the tests through Name instead of by index, so adding a pair that is
// already listed would give two tests the same name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(
    Table, DestroyDuringDispatch,
    ::testing::Values(DispatchCase{"Down", Sabotage::DestroyObjectNow}, DispatchCase{"Down", Sabotage::DestroyParentNow},
                      DispatchCase{"Down", Sabotage::DestroySiblingHandlerNow}, DispatchCase{"Down", Sabotage::DeactivateParent},
                      DispatchCase{"Enter", Sabotage::DestroyObjectNow}, DispatchCase{"Enter", Sabotage::DestroySiblingHandlerNow},
                      DispatchCase{"Exit", Sabotage::DestroyObjectNow}, DispatchCase{"Exit", Sabotage::DestroyParentNow},
                      DispatchCase{"BeginDrag", Sabotage::DestroyObjectNow}, DispatchCase{"Drag", Sabotage::DestroyParentNow},
                      DispatchCase{"Up", Sabotage::DestroyObjectNow}, DispatchCase{"Up", Sabotage::DestroySiblingHandlerNow},
                      DispatchCase{"Click", Sabotage::DestroyParentNow}, DispatchCase{"EndDrag", Sabotage::DestroyObjectNow}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return Name(info.param); });

}  // namespace
