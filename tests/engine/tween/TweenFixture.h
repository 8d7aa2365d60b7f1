/*
 * Shared base for the tween tests: Value tweens the fixture's float, and Note collects entries in
 * the order callbacks make them.
 */
#pragma once
// Quarter-second frames (exact in float) and a value to tween.
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace heli::test {

class TweenTest : public EngineTest {
protected:
    TweenTest() { rt().SetFrameDelta(0.25); }

    // Linear unless told otherwise, while Tweens::To alone defaults to out-quad.
    engine::Tween Value(float to, float duration, engine::Ease ease = engine::Ease::Linear) {
        return engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration).SetEase(ease);
    }
    void Note(std::string s) { journal.push_back(std::move(s)); }

    float value = 0.0f;
    std::vector<std::string> journal;
};

}  // namespace heli::test
