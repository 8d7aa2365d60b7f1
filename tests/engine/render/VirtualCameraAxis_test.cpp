// Orbit axes driven by an input and a maximum speed: per-frame turning, clamping and wrapping,
// and a rig without input staying where code put it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// One case: the axis before the frame, the frame length, and the value expected after a single
// Update.
struct AxisRow {
    const char* name;
    AxisState axis;
    float deltaTime;
    float expected;
};
void PrintTo(const AxisRow& row, std::ostream* os) { *os << row.name; }

class AxisUpdate : public ::testing::TestWithParam<AxisRow> {};

// WrapsPastTheEnd starts at 170 and turns 1 * 100 * 0.2 = 20 to 190, which is past 180, so a full
// circle comes off and leaves -170. ClampsAtTheTop would reach 380 but has wrap off, so it stops
// at 89. The row starting at 400 shows that without input a value outside the range is not even
// normalised.
TEST_P(AxisUpdate, TurnsByInputTimesSpeedTimesTime) {
    // Taken by value because Update changes the axis, while GetParam returns a const reference.
    AxisRow row = GetParam();
    row.axis.Update(row.deltaTime);
    EXPECT_NEAR(row.axis.value, row.expected, 1e-4f);
}

// value, min, max, wrap, input, maxSpeed
INSTANTIATE_TEST_SUITE_P(
    Table, AxisUpdate,
    ::testing::Values(AxisRow{"FullInput", {0, -180, 180, true, 1.0f, 300}, 0.1f, 30.0f},
                      AxisRow{"HalfInputBack", {10, -180, 180, true, -0.5f, 100}, 0.2f, 0.0f},
                      AxisRow{"NoInputKeepsAnUnresolvedValue", {400, -180, 180, true, 0.0f, 300}, 1.0f, 400.0f},
                      AxisRow{"WrapsPastTheEnd", {170, -180, 180, true, 1.0f, 100}, 0.2f, -170.0f},
                      AxisRow{"ClampsAtTheTop", {80, -89, 89, false, 1.0f, 300}, 1.0f, 89.0f},
                      AxisRow{"ClampsAtTheBottom", {-80, -89, 89, false, -1.0f, 300}, 1.0f, -89.0f},
                      AxisRow{"ZeroTimeNoTurn", {5, -180, 180, true, 1.0f, 300}, 0.0f, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

class VirtualCameraAxisTest : public heli::test::EngineTest {};

TEST_F(VirtualCameraAxisTest, TheRigAdvancesItsAxesOncePerFrame) {
    // With a fixed frame of 0.05, x turns 1 * 100 * 0.05 = 5 per frame and y turns -0.5 * 40 *
    // 0.05 = -1, so four frames give 20 and -4.
    rt().SetFrameDelta(0.05);
    auto* vcam = GameObject::Create("Rig")->AddComponent<VirtualCamera>();
    vcam->xAxis().maxSpeed = 100.0f;
    vcam->xAxis().inputAxisValue = 1.0f;
    vcam->yAxis().maxSpeed = 40.0f;
    vcam->yAxis().inputAxisValue = -0.5f;
    Step(4);
    EXPECT_NEAR(vcam->xAxis().value, 20.0f, 1e-3f);
    EXPECT_NEAR(vcam->yAxis().value, -4.0f, 1e-3f);
    // The speeds stay set, so the input alone has to stop the turn.
    vcam->xAxis().inputAxisValue = 0.0f;
    vcam->yAxis().inputAxisValue = 0.0f;
    Step(3);
    EXPECT_NEAR(vcam->xAxis().value, 20.0f, 1e-3f) << "no input, no turn";
    EXPECT_NEAR(vcam->yAxis().value, -4.0f, 1e-3f);
}

TEST_F(VirtualCameraAxisTest, ADisabledRigDoesNotTurn) {
    auto* vcam = GameObject::Create("Rig")->AddComponent<VirtualCamera>();
    vcam->xAxis().inputAxisValue = 1.0f;
    vcam->SetEnabled(false);
    Step(5);
    // Compared exactly, since even a tiny turn would mean that the disabled rig had updated.
    EXPECT_EQ(vcam->xAxis().value, 0.0f);
}

}  // namespace
