// The hub camera: pinch and drag tables on the simulated touch screen, the second finger ending
// a drag, and the orbital camera framing each helicopter within its own distance range.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/InputDevice.h"

#include "engine/ui/PointerEventData.h"
#include "game/interface/hub/HubCameraInput.h"
#include "game/interface/hub/HubHelicopterWindow.h"
#include "game/interface/hub/PinchZoomInput.h"
#include "tests/game/hub/HubScene.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using heli::test::HubTest;

namespace {

// Records the zoom and drag events raised while it lives.
class CameraEventsTest : public heli::test::EngineTest {
protected:
    // The events are static, so these closures hear any pinch or drag component a test creates.
    // They are registered with the fixture as target, which is the handle the destructor removes
    // them by.
    CameraEventsTest() {
        game::PinchZoomInput::OnChangeZoom.Add(Delegate<float>::Closure(this, [this](float z) { zooms.push_back(z); }));
        game::HubCameraInput::OnCameraDrag.Add(Delegate<Vector2>::Closure(this, [this](Vector2 d) { drags.push_back(d); }));
        game::HubCameraInput::OnStartCameraDrag.Add(Delegate<>::Closure(this, [this] { ++starts; }));
        game::HubCameraInput::OnStopCameraDrag.Add(Delegate<>::Closure(this, [this] { ++stops; }));
    }
    // The closures hold a pointer to this fixture, and the static events live on after it. Left
    // registered, the next test's events would write into a destroyed object.
    ~CameraEventsTest() override {
        game::PinchZoomInput::OnChangeZoom.RemoveTarget(this);
        game::HubCameraInput::OnCameraDrag.RemoveTarget(this);
        game::HubCameraInput::OnStartCameraDrag.RemoveTarget(this);
        game::HubCameraInput::OnStopCameraDrag.RemoveTarget(this);
    }

    std::vector<float> zooms;
    std::vector<Vector2> drags;
    int starts = 0, stops = 0;
};

// A positive spread means the fingers move apart, which lowers the target zoom; closing them
// raises it.
struct PinchRow {
    const char* name;
    float spread;  // change of the finger distance in one frame, pixels
    float target;  // the target zoom afterwards
};
void PrintTo(const PinchRow& row, std::ostream* os) { *os << row.name; }

class Pinch : public CameraEventsTest, public ::testing::WithParamInterface<PinchRow> {};

// Two frames: the first sets the starting distance, the second holds the whole change. The target
// moves at once, while the zoom that is reported covers just a part of the way.
TEST_P(Pinch, TheFingerDistanceMovesTheTargetZoomWithinZeroToOne) {
    const PinchRow& row = GetParam();
    auto* pinch = GameObject::Create("Pinch")->AddComponent<game::PinchZoomInput>();
    // The fingers start 100 pixels apart, so they can close by less than 100 before they would
    // cross.
    InputDevice::TouchBegin(0, Vector2(900, 500));
    InputDevice::TouchBegin(1, Vector2(1000, 500));
    Step();  // both fingers just began: no pinch
    EXPECT_FLOAT_EQ(pinch->TargetZoom01(), 0.5f);
    EXPECT_TRUE(zooms.empty()) << "equal zooms raise nothing";
    // Half of the change goes to either finger, which keeps their middle in place: a spread of 40
    // puts them at 880 and 1020, 140 apart.
    InputDevice::TouchMove(0, Vector2(900 - row.spread / 2, 500));
    InputDevice::TouchMove(1, Vector2(1000 + row.spread / 2, 500));
    Step();
    EXPECT_NEAR(pinch->TargetZoom01(), row.target, 1e-5f);
    if (row.target == 0.5f) {
        EXPECT_TRUE(zooms.empty());
    } else {
        // Must be fatal, as the next check reads the first element. For SpreadForty that is 0.5 +
        // (0.3 - 0.5) / 6, about 0.467.
        ASSERT_EQ(zooms.size(), 1u);
        // One frame of smoothing at 1/60 s with a smoothing of 10 per second.
        EXPECT_NEAR(zooms[0], 0.5f + (row.target - 0.5f) * (10.0f / 60.0f), 1e-4f);
    }
}

// The targets fit 0.5 less 0.005 for a pixel of spread: 40 gives 0.3, -40 gives 0.7 and -90 gives
// 0.95. A spread of 400 would give -1.5 and is held at 0.
INSTANTIATE_TEST_SUITE_P(Table, Pinch,
                         ::testing::Values(PinchRow{"SpreadHundred", 100, 0.0f}, PinchRow{"SpreadForty", 40, 0.3f},
                                           PinchRow{"CloseForty", -40, 0.7f}, PinchRow{"CloseFarHeldAtOne", -90, 0.95f},
                                           PinchRow{"SpreadFarHeldAtZero", 400, 0.0f}, PinchRow{"Still", 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The distance goes from 100 to 200, which sends the target to 0. The fingers are then lifted so
// that nothing moves the target while the zoom closes in on it over 600 frames.
TEST_F(CameraEventsTest, TheSmoothedZoomApproachesTheTargetAndThenFallsQuiet) {
    auto* pinch = GameObject::Create("Pinch")->AddComponent<game::PinchZoomInput>();
    InputDevice::TouchBegin(0, Vector2(900, 500));
    InputDevice::TouchBegin(1, Vector2(1000, 500));
    Step();
    InputDevice::TouchMove(0, Vector2(850, 500));
    InputDevice::TouchMove(1, Vector2(1050, 500));
    Step();
    InputDevice::TouchEnd(0);
    InputDevice::TouchEnd(1);
    Step(600);
    EXPECT_NEAR(pinch->Zoom01(), pinch->TargetZoom01(), 1e-6f);
    const size_t raised = zooms.size();
    Step(10);
    EXPECT_EQ(zooms.size(), raised) << "no event once the zoom has arrived";
    // The target lies below the start, so the reported zooms may not rise at any point: no
    // overshoot and no swinging back.
    for (size_t i = 1; i < zooms.size(); ++i) EXPECT_LE(zooms[i], zooms[i - 1]);
}

// The finger travels 400 pixels, far enough to move the target to its limit if it were taken for a
// change of distance.
TEST_F(CameraEventsTest, OneFingerTouchesAreNoPinch) {
    auto* pinch = GameObject::Create("Pinch")->AddComponent<game::PinchZoomInput>();
    InputDevice::TouchBegin(0, Vector2(900, 500));
    Step();
    InputDevice::TouchMove(0, Vector2(500, 500));
    Step();
    EXPECT_FLOAT_EQ(pinch->TargetZoom01(), 0.5f);
    EXPECT_TRUE(zooms.empty());
}

// The frame time is part of the row because the expected delta depends on it.
struct DragRow {
    const char* name;
    double frameDelta;
    Vector2 move;  // pixels in one frame
    Vector2 expected;
};
void PrintTo(const DragRow& row, std::ostream* os) { *os << row.name; }

class Drag : public CameraEventsTest, public ::testing::WithParamInterface<DragRow> {};

// Presses, moves once, rests for a frame and releases. A held press raises one drag event a frame,
// also for a finger at rest, and none follow the release.
TEST_P(Drag, TheDeltaIsTheScreenFractionTimesTheFrameTime) {
    const DragRow& row = GetParam();
    // Set before the first step, so that the measured frame already has the row's length.
    rt().SetFrameDelta(row.frameDelta);
    auto* input = GameObject::Create("Surface")->AddComponent<game::HubCameraInput>();
    // The pointer is brought to its start and stepped before the press, so the first delta holds
    // the row's move and not the way to the starting point.
    InputDevice::MouseMove(Vector2(960, 540));
    Step();
    PointerEventData press;
    input->OnPointerDown(press);
    EXPECT_EQ(starts, 1);
    InputDevice::MouseMove(Vector2(960, 540) + row.move);
    Step();
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_NEAR(drags[0].x, row.expected.x, 1e-6f);
    EXPECT_NEAR(drags[0].y, row.expected.y, 1e-6f);
    Step();
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[1], Vector2(0.0f, 0.0f)) << "a still finger drags nothing";
    input->OnPointerUp(press);
    EXPECT_EQ(stops, 1);
    Step(2);
    EXPECT_EQ(drags.size(), 2u);
}

// The values fit a screen of 1920 by 1080: 192 / 1920 is 0.1 and -270 / 1080 is -0.25, then times
// the frame time. The same move at 30 frames per second therefore gives twice the delta it gives
// at 60.
INSTANTIATE_TEST_SUITE_P(
    Table, Drag,
    ::testing::Values(DragRow{"TenthRightAt60", 1.0 / 60.0, Vector2(192, 0), Vector2(0.1f / 60.0f, 0)},
                      DragRow{"TenthRightAt30", 1.0 / 30.0, Vector2(192, 0), Vector2(0.1f / 30.0f, 0)},
                      DragRow{"QuarterDownAt60", 1.0 / 60.0, Vector2(0, -270), Vector2(0, -0.25f / 60.0f)},
                      DragRow{"Diagonal", 1.0 / 60.0, Vector2(-96, 54), Vector2(-0.05f / 60.0f, 0.05f / 60.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraEventsTest, ASecondFingerEndsTheDragUntilTheNextPress) {
    auto* input = GameObject::Create("Surface")->AddComponent<game::HubCameraInput>();
    InputDevice::TouchBegin(0, Vector2(900, 500));
    Step();
    PointerEventData press;
    input->OnPointerDown(press);
    InputDevice::TouchMove(0, Vector2(950, 500));
    Step();
    ASSERT_EQ(drags.size(), 1u);
    InputDevice::TouchBegin(1, Vector2(1200, 500));
    Step();
    EXPECT_FALSE(input->IsDragging());
    EXPECT_EQ(stops, 1);
    // The first finger is still down and now travels 250 pixels alone. The drag must not pick up
    // again from it, or the camera would jump after a pinch.
    InputDevice::TouchEnd(1);
    InputDevice::TouchMove(0, Vector2(700, 500));
    Step(3);
    EXPECT_EQ(drags.size(), 1u) << "no drag without a new press";
}

// Raises the static events directly and reads the camera. The distance runs linearly over the
// helicopter's range: zoom 0 is 6, zoom 1 is 12, and the starting 0.5 gives 6 + 0.5 * 6 = 9.
TEST_F(HubTest, TheOrbitalCameraFramesEachHelicopterAndFollowsDragAndZoom) {
    WriteSave(game::HelicopterTypes::MH6_Little_Bird, {game::HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(PlayIntoHub(), nullptr);
    auto* vcam = GameObject::Find("HubVirtualCamera")->GetComponent<VirtualCamera>();
    ASSERT_NE(vcam, nullptr);
    EXPECT_FLOAT_EQ(vcam->cameraDistance(), 9.0f) << "the middle of the little bird's 6..12";

    game::PinchZoomInput::OnChangeZoom.Invoke(0.0f);
    EXPECT_FLOAT_EQ(vcam->cameraDistance(), 6.0f);
    game::PinchZoomInput::OnChangeZoom.Invoke(1.0f);
    EXPECT_FLOAT_EQ(vcam->cameraDistance(), 12.0f);
    game::PinchZoomInput::OnChangeZoom.Invoke(3.0f);
    EXPECT_FLOAT_EQ(vcam->cameraDistance(), 12.0f) << "held to the range";

    // The zoom was at its upper end before this call, yet the result is 9 + 0.5 * 8 = 13 and not
    // 17: changing the helicopter puts the zoom back to the middle.
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(2);
    Step();
    EXPECT_FLOAT_EQ(vcam->cameraDistance(), 13.0f) << "the middle of the apache's 9..17";

    const float yaw = vcam->xAxis().value;
    // Both axes fit a factor of 2000: 0.0005 becomes 1.0 and -0.0001 becomes -0.2. The event just
    // sets the axis input; the yaw itself turns with the next step.
    game::HubCameraInput::OnCameraDrag.Invoke(Vector2(0.0005f, -0.0001f));
    EXPECT_FLOAT_EQ(vcam->xAxis().inputAxisValue, 1.0f);
    EXPECT_FLOAT_EQ(vcam->yAxis().inputAxisValue, -0.2f);
    Step();
    EXPECT_GT(vcam->xAxis().value, yaw);
    // Without the reset to zero the last input would stay on the axes and the camera would go on
    // turning after the release.
    game::HubCameraInput::OnStopCameraDrag.Invoke();
    EXPECT_EQ(vcam->xAxis().inputAxisValue, 0.0f);
    EXPECT_EQ(vcam->yAxis().inputAxisValue, 0.0f);
}

// Takes the whole way that the test above skips: a simulated touch reaches the surface,
// HubCameraInput turns it into drag events, and those turn the camera.
TEST_F(HubTest, ADragOnTheHubsTouchSurfaceTurnsTheCamera) {
    WriteSave(game::HelicopterTypes::MH6_Little_Bird, {game::HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(PlayIntoHub(), nullptr);
    auto* vcam = GameObject::Find("HubVirtualCamera")->GetComponent<VirtualCamera>();
    Step(120);  // the scene fade lets the touches through
    const float yaw = vcam->xAxis().value;
    InputDevice::TouchBegin(0, Vector2(900, 500));
    Step();
    ASSERT_TRUE(GameObject::Find("HubTouchSurface")->GetComponent<game::HubCameraInput>()->IsDragging());
    // One move and one step at a time, from 940 to 1100 pixels, because the drag is measured from
    // frame to frame.
    for (int i = 0; i < 5; ++i) {
        InputDevice::TouchMove(0, Vector2(900.0f + 40.0f * static_cast<float>(i + 1), 500));
        Step();
    }
    EXPECT_NE(vcam->xAxis().value, yaw);
    InputDevice::TouchEnd(0);
    Step(2);
    EXPECT_FALSE(GameObject::Find("HubTouchSurface")->GetComponent<game::HubCameraInput>()->IsDragging());
    EXPECT_EQ(vcam->xAxis().inputAxisValue, 0.0f);
}

}  // namespace
