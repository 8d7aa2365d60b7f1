// The sticks driven as a finger drives them: touches through the pointer routing.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"
#include "game/combat/input/DynamicJoystick.h"
#include "game/combat/input/FixedJoystick.h"
#include "game/combat/input/FloatingJoystick.h"
#include "game/combat/input/ManualAimInputJoystick.h"
#include "game/combat/input/VariableJoystick.h"
#include "tests/game/input/StickFixture.h"

using engine::Vector2;
using heli::test::FieldSetter;
using Strings = std::vector<std::string>;

namespace {

// In canvas units from the middle of the screen. The 400x400 touch area around it spans x -800 to
// -400 and y -500 to -100, so it lies wholly on the 1920x1080 screen.
constexpr Vector2 Centre{-600.0f, -300.0f};

// A point given by its offset from the stick's centre. The default base is 200 wide, so 100 units
// are one full deflection and At(50, 0) reads 0.5.
Vector2 At(float dx, float dy) { return Centre + Vector2{dx, dy}; }

// Relies on the hierarchy MakeStick builds: the base is the stick's first child and the knob is
// the base's first child. The result is measured from the base, so it is zero when the knob rests.
Vector2 KnobOf(const game::Joystick& stick) {
    return stick.transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
}

engine::GameObject* BaseOf(const game::Joystick& stick) { return stick.transform()->GetChild(0)->gameObject(); }

class Sticks : public heli::test::StickTest {};

TEST_F(Sticks, AFingerPressesDragsAndLiftsTheMovementStick) {
    game::FixedJoystick* stick = MakeStick<game::FixedJoystick>("Stick", Centre);
    Step();  // the stick starts
    Press(At(0, 0), 3);
    EXPECT_TRUE(stick->IsPointerDown());
    Move(At(50, 0), 3);
    EXPECT_EQ(stick->Input(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(KnobOf(*stick), Vector2(50.0f, 0.0f));
    // 200 units are two radii. Input is limited to length 1 and the knob stops at the rim, 100
    // units out, while NonNormalizedInput keeps the 2.
    Move(At(200, 0), 3);  // beyond the rim: the value stays at magnitude 1
    EXPECT_EQ(stick->Input(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(stick->NonNormalizedInput(), Vector2(2.0f, 0.0f));
    EXPECT_EQ(KnobOf(*stick), Vector2(100.0f, 0.0f));
    Lift(3);
    EXPECT_FALSE(stick->IsPointerDown());
    EXPECT_EQ(KnobOf(*stick), Vector2(0.0f, 0.0f));
    // The order matters to listeners: a press reports its direction before the touch id, and a
    // lift reports the id before the closing zero direction.
    EXPECT_EQ(events.entries, (Strings{"Direction(0.00, 0.00)", "Start(3)", "Direction(0.50, 0.00)",
                                       "Direction(1.00, 0.00)", "Stop(3)", "Direction(0.00, 0.00)"}));
}

struct DeadZoneRow {
    const char* name;
    float offset;  // pixels right of the centre; the base's radius is 100
    Vector2 input;
    Vector2 unlimited;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const DeadZoneRow& c, std::ostream* os) { *os << c.name; }

class StickDeadZone : public heli::test::StickTest, public ::testing::WithParamInterface<DeadZoneRow> {};

// The limit itself still reads zero: 25 / 100 equals the dead zone of 0.25. Beyond it the value is
// not rescaled, so 30 units read 0.3; the rescaling belongs to InputSystem.
TEST_P(StickDeadZone, ReadsZeroAtOrBelowTheDeadZone) {
    const DeadZoneRow& row = GetParam();
    game::FixedJoystick* stick = MakeStick<game::FixedJoystick>("Stick", Centre);
    stick->SetDeadZone(-0.25f);  // stored as its absolute value
    EXPECT_EQ(stick->DeadZone(), 0.25f);
    Step();
    Press(At(row.offset, 0));  // a press reads the stick at once
    EXPECT_EQ(stick->Input(), row.input);
    // The unlimited value obeys the dead zone too, but not the rim: 150 units read 1.5 here and 1
    // in Input.
    EXPECT_EQ(stick->NonNormalizedInput(), row.unlimited);
}

INSTANTIATE_TEST_SUITE_P(Table, StickDeadZone,
                         ::testing::Values(DeadZoneRow{"Inside", 20, {0, 0}, {0, 0}},
                                           DeadZoneRow{"ExactlyAtTheDeadZone", 25, {0, 0}, {0, 0}},
                                           DeadZoneRow{"JustOutside", 30, {0.3f, 0}, {0.3f, 0}},
                                           DeadZoneRow{"BeyondTheRim", 150, {1, 0}, {1.5f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DegenerateRow {
    const char* name;
    Vector2 baseSize;
    bool canvasWithoutScale;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const DegenerateRow& c, std::ostream* os) { *os << c.name; }

class DegenerateStick : public heli::test::StickTest, public ::testing::WithParamInterface<DegenerateRow> {};

// Turning pixels into a stick value divides by the base's radius and the canvas scale, and a zero
// in either would produce inf or nan. The stick has to report zero instead, and log the error a
// single time although it is read on the press and on both drags.
TEST_P(DegenerateStick, ReadsZeroAndSaysSoOnce) {
    const DegenerateRow& row = GetParam();
    game::FixedJoystick* stick = MakeStick<game::FixedJoystick>("Stick", Centre, row.baseSize);
    // Set after the stick is built and before its first frame, so the stick starts on a canvas
    // that already has no scale.
    if (row.canvasWithoutScale) FieldSetter::Float(*canvas, "scaleFactor", 0.0f);  // as a file could
    Step();
    // The handlers as the routing calls them (a canvas without scale catches no pointer).
    engine::PointerEventData data;
    data.pointerId = 1;
    data.position = Screen(At(40, 30));
    stick->OnPointerDown(data);
    data.position = Screen(At(90, -60));
    stick->OnDrag(data);
    stick->OnDrag(data);
    stick->OnPointerUp(data);
    for (const std::string& e : events.entries) {
        EXPECT_EQ(e.find("nan"), std::string::npos) << e;
        EXPECT_EQ(e.find("inf"), std::string::npos) << e;
        // Touch ids are still reported for such a stick, so only the direction entries have to be
        // zero.
        if (e.rfind("Direction", 0) == 0) {
            EXPECT_EQ(e, "Direction(0.00, 0.00)");
        }
    }
    EXPECT_EQ(stick->Input(), Vector2(0.0f, 0.0f));
    // (A canvas without scale lays its elements out at infinity, knob included.)
    if (!row.canvasWithoutScale) {
        EXPECT_EQ(KnobOf(*stick), Vector2(0.0f, 0.0f));
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "the stick reads zero"));
}

INSTANTIATE_TEST_SUITE_P(Table, DegenerateStick,
                         ::testing::Values(DegenerateRow{"BaseWithoutSize", {0, 0}, false},
                                           DegenerateRow{"BaseWithoutHeight", {200, 0}, false},
                                           DegenerateRow{"CanvasWithoutScale", {200, 200}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Built by hand, since MakeStick places its sticks under the fixture's canvas. With no canvas
// above it, the handler is called directly, and 50 pixels over a radius of 100 read 0.5, the same
// as under a canvas of scale 1. The "handle" field is not filled either, and the press still
// works.
TEST_F(Sticks, AStickOutsideACanvasSaysSoAndStillWorks) {
    auto* go = engine::GameObject::Create("Loose");
    go->AddComponent<engine::RectTransform>();
    auto* bgGo = engine::GameObject::Create("Base", go->transform());
    auto* bg = bgGo->AddComponent<engine::RectTransform>();
    bg->SetSizeDelta({200, 200});
    auto* stick = go->AddComponent<game::FixedJoystick>();
    FieldSetter::Object(*stick, "background", bg);
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "The Joystick is not placed inside a canvas"));
    engine::PointerEventData data;
    data.position = {50, 0};  // the loose base sits at the world origin
    stick->OnPointerDown(data);
    EXPECT_EQ(stick->Input(), Vector2(0.5f, 0.0f));
}

TEST_F(Sticks, AReleaseTheRoutingMissedStillStopsTheHelicopterAndTheCamera) {
    game::VariableJoystick* stick = MakeStick<game::VariableJoystick>("Stick", Centre);
    Step();
    Press(At(0, 0), 0);
    Move(At(60, 0), 0);
    engine::EventSystem::current()->SetEnabled(false);  // the lift goes unrouted
    // Emptied before the lift so that the journal holds only what the missed release causes.
    events.entries.clear();
    Lift(0);
    // Lift has already run one frame; this is a second one for the stick to notice by itself that
    // its finger is gone.
    Step();
    EXPECT_FALSE(stick->IsPointerDown());
    EXPECT_EQ(stick->Input(), Vector2(0.0f, 0.0f));
    // The same two entries, in the same order, as after a lift that was routed normally.
    EXPECT_EQ(events.entries, (Strings{"Stop(0)", "Direction(0.00, 0.00)"}));
    Step(3);  // once only
    EXPECT_EQ(events.entries.size(), 2u);
}

TEST_F(Sticks, AManualAimReleaseTheRoutingMissedStillEndsTheManualAim) {
    game::ManualAimInputJoystick* stick = MakeStick<game::ManualAimInputJoystick>("Aim", Centre);
    Step();
    Press(At(0, 0), 0);
    Move(At(60, 0), 0);
    engine::EventSystem::current()->SetEnabled(false);
    events.entries.clear();
    Lift(0);
    Step();
    EXPECT_FALSE(stick->IsPointerDown());
    // The manual aim stick closes with its own event alone: no touch id and no zero direction
    // follow.
    EXPECT_EQ(events.entries, (Strings{"AimUntouch"}));
}

// The aim stick reports the unlimited value, hence 2.50 at 250 units. On a press the direction
// comes before the touch event, 5 units read 0.05 and fall inside the dead zone of 0.1, and the
// lift adds no closing zero direction.
TEST_F(Sticks, TheManualAimStickRaisesNoneOfTheMovementEvents) {
    game::ManualAimInputJoystick* stick = MakeStick<game::ManualAimInputJoystick>("Aim", Centre);
    stick->SetDeadZone(0.1f);
    Step();
    Press(At(30, 0), 5);
    // 250 units lie outside the touch area, which ends 200 from its centre; the stick still
    // receives the drag because the press began on it.
    Move(At(250, 0), 5);
    Move(At(0, 5), 5);  // back inside the dead zone
    Lift(5);
    EXPECT_EQ(events.entries, (Strings{"AimDirection(0.30, 0.00)", "AimTouch(0.30, 0.00)", "AimDirection(2.50, 0.00)",
                                       "AimDirection(0.00, 0.00)", "AimUntouch"}));
}

TEST_F(Sticks, InSwipeModeAFrameWithoutADragReturnsTheStickToZero) {
    game::VariableJoystick* stick = MakeStick<game::VariableJoystick>("Stick", Centre);
    FieldSetter::Enum(*stick, "joystickType", "Swipe");
    Step();
    Press(At(0, 0));
    Move(At(50, 0));
    EXPECT_EQ(stick->Input(), Vector2(0.5f, 0.0f));
    // The first drag left the base at 50, so this one reads (70 - 50) / 100 = 0.2 and not 0.7.
    Move(At(70, 0));  // measured from where the last drag put the base
    EXPECT_EQ(stick->Input(), Vector2(0.2f, 0.0f));
    events.entries.clear();
    Step();  // the finger rests
    EXPECT_EQ(stick->Input(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(events.entries, (Strings{"Direction(0.00, 0.00)"}));
    Step(3);
    // The return to zero is reported once, not again on each frame the finger rests.
    EXPECT_EQ(events.entries.size(), 1u);
    EXPECT_TRUE(stick->IsPointerDown());
}

TEST_F(Sticks, AFloatingStickShowsItsBaseUnderTheFingerWhileTouched) {
    game::FloatingJoystick* stick = MakeStick<game::FloatingJoystick>("Stick", Centre);
    Step();
    // Hidden from the first frame until a touch arrives, and hidden again after the lift.
    EXPECT_FALSE(BaseOf(*stick)->activeSelf());
    Press(At(-120, 90));
    EXPECT_TRUE(BaseOf(*stick)->activeSelf());
    const engine::Vector3 base = BaseOf(*stick)->transform()->position();
    EXPECT_EQ(Vector2(base.x, base.y), Screen(At(-120, 90)));
    // The base jumps to the finger, so the press itself is no deflection; only the 50 units
    // dragged afterwards count.
    EXPECT_EQ(stick->Input(), Vector2(0.0f, 0.0f));
    Move(At(-70, 90));
    EXPECT_EQ(stick->Input(), Vector2(0.5f, 0.0f));
    Lift();
    EXPECT_FALSE(BaseOf(*stick)->activeSelf());
}

TEST_F(Sticks, ADynamicStickDragsItsBaseBeyondTheThreshold) {
    game::DynamicJoystick* stick = MakeStick<game::DynamicJoystick>("Stick", Centre);
    Step();
    Press(At(0, 0));
    Move(At(150, 0));  // 1.5 radii: the base follows by the half radius beyond 1
    EXPECT_EQ(stick->Input(), Vector2(1.0f, 0.0f));
    const engine::Vector3 base = BaseOf(*stick)->transform()->position();
    EXPECT_EQ(Vector2(base.x, base.y), Screen(At(50, 0)));
    // The base already stands at 50, so the finger is 110 units away. The 0.1 radius beyond the
    // rim moves the base another 10, to 60.
    Move(At(160, 0));  // now 1.1 radii from the moved base
    const engine::Vector3 moved = BaseOf(*stick)->transform()->position();
    // A tolerance is needed because 1.1 - 1 is not exact in float.
    EXPECT_NEAR(moved.x, Screen(At(60, 0)).x, 1e-3f);
}

struct SnapRow {
    const char* name;
    const char* axisOptions;
    Vector2 offset;
    Vector2 direction;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const SnapRow& c, std::ostream* os) { *os << c.name; }

class StickSnapping : public heli::test::StickTest, public ::testing::WithParamInterface<SnapRow> {};

// With both axes in use, the clearly smaller one snaps to 0, so {50, 10} gives {1, 0}, while a
// diagonal keeps both. With a single-axis option each axis takes just its sign: {5, -40} gives {1,
// -1}, although 5 is small beside 40.
TEST_P(StickSnapping, SnapsEachAxisToMinusOneZeroOrOne) {
    const SnapRow& row = GetParam();
    game::FixedJoystick* stick = MakeStick<game::FixedJoystick>("Stick", Centre);
    FieldSetter::Bool(*stick, "snapX", true);
    FieldSetter::Bool(*stick, "snapY", true);
    // The fields are set before the first frame and the press, so the press is the first reading
    // made with snapping on.
    FieldSetter::Enum(*stick, "axisOptions", row.axisOptions);
    Step();
    Press(At(row.offset.x, row.offset.y));
    EXPECT_EQ(stick->Direction(), row.direction);
}

INSTANTIATE_TEST_SUITE_P(Table, StickSnapping,
                         ::testing::Values(SnapRow{"BothMostlyRight", "Both", {50, 10}, {1, 0}},
                                           SnapRow{"BothMostlyDown", "Both", {-10, -50}, {0, -1}},
                                           SnapRow{"BothDiagonal", "Both", {-40, 40}, {-1, 1}},
                                           SnapRow{"HorizontalOnly", "Horizontal", {5, -40}, {1, -1}},
                                           SnapRow{"Centre", "Both", {0, 0}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
