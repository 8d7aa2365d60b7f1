#pragma once
// Easing functions (Penner's formulas): progress 0..1 in, eased progress out. Back eases
// overshoot by 1.70158; elastic eases use a period of 0.3 (0.45 for in-out).
namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
