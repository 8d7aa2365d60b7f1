#pragma once
// A player's tap on a control, for scene tests: a finger down and up on the centre of its rect,
// a frame each.
#include "engine/math/Types.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace heli::test {

// The screen point at the centre of a rect on an overlay canvas (no camera).
inline engine::Vector2 ScreenCentre(const engine::RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, (c[0] + c[2]) * 0.5f);
}

// `step` advances one frame (EngineTest::Step).
template <class StepFrame>
void TapAt(const engine::Vector2& screen, StepFrame step) {
    engine::InputDevice::TouchBegin(0, screen);
    step();
    engine::InputDevice::TouchEnd(0);
    step();
}

}  // namespace heli::test
