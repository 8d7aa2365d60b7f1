// The aim finger works the manual-aim stick with real touches: a swipe passes the manual-aim
// threshold, and when another control lies over the stick's centre the finger goes down on an
// uncovered part of the base instead of pressing that control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/AimStickFinger.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "game/combat/input/ManualAimInputJoystick.h"
#include "tests/game/ui/UiScene.h"

using namespace engine;

namespace {

// A button on a canvas above the input's, laid out like the stick and covering its centre.
std::string SceneText(bool covered) {
    std::string objects = R"({"prefab": "prefabs/MissionInput.json", "id": "input"})";
    if (covered)
        objects += R"(, {"name": "CoverCanvas", "rectTransform": {}, "components": [
          {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 11}},
          {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                              "matchWidthOrHeight": 0.5}},
          {"type": "GraphicRaycaster"}],
         "children": [{"name": "Cover", "rectTransform": {"anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [120, 120],
                                                          "anchoredPosition": [-300, 300]},
                       "components": [{"type": "Image"}, {"type": "Button"}]}]})";
    return R"({"objects": [)" + objects + "]}";
}

class AimStickFingerTest : public heli::test::UiScene, public ::testing::WithParamInterface<bool> {
protected:
    AimStickFingerTest() {
        game::ManualAimInputJoystick::OnTouchManualAimJoystick.Add(Delegate<Vector2>::Closure(this, [this](Vector2) { ++touches; }));
        game::ManualAimInputJoystick::OnUpdateManualDirection.Add(
            Delegate<Vector2>::Closure(this, [this](Vector2 v) { strongest = std::max(strongest, SqrMagnitude(v)); }));
    }
    ~AimStickFingerTest() override {
        game::ManualAimInputJoystick::OnTouchManualAimJoystick.RemoveTarget(this);
        game::ManualAimInputJoystick::OnUpdateManualDirection.RemoveTarget(this);
    }
    int touches = 0;
    float strongest = 0.0f;
    int coverClicks = 0;
};

TEST_P(AimStickFingerTest, ASwipePassesTheThresholdWithoutPressingAnotherControl) {
    const bool covered = GetParam();
    LoadScene(SceneText(covered));
    if (covered) Find<Button>("Cover")->onClick().AddListener(Delegate<>::Closure(this, [this] { ++coverClicks; }));
    Step(2);
    heli_app::AimStickFinger finger;
    finger.OnSceneLoaded(SceneManager::GetActiveScene());
    ASSERT_TRUE(finger.CanTouch());
    for (int frame = 0; frame < 12; ++frame) {
        finger.Swipe(Vector2(0.0f, 1.0f));
        Step();
    }
    finger.Release();
    Step(2);
    EXPECT_GE(touches, 2) << "down on the stick, swipe after swipe";
    EXPECT_GT(strongest, 0.05f) << "dragged past the manual-aim threshold";
    EXPECT_EQ(coverClicks, 0);
    EXPECT_FALSE(finger.IsDown());
}

INSTANTIATE_TEST_SUITE_P(Stick, AimStickFingerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("CentreCovered") : std::string("Free"); });

}  // namespace
