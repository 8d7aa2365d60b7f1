#pragma once
// How an impact's force maps to a camera shake: each value is interpolated between its min
// (no force) and max (maxImpactForce or more).
#include "engine/core/FieldVisitor.h"

namespace game {

struct ImpactShakeConfig {
    float maxImpactForce = 100.0f;
    float minAmplitude = 0.1f;
    float maxAmplitude = 4.0f;
    float minFrequency = 1.5f;
    float maxFrequency = 5.5f;
    float minDuration = 0.12f;
    float maxDuration = 0.6f;
    float minFadeOut = 0.2f;
    float maxFadeOut = 0.45f;

    void Fields(engine::FieldVisitor& v) {
        v("maxImpactForce", maxImpactForce);
        v("minAmplitude", minAmplitude);
        v("maxAmplitude", maxAmplitude);
        v("minFrequency", minFrequency);
        v("maxFrequency", maxFrequency);
        v("minDuration", minDuration);
        v("maxDuration", maxDuration);
        v("minFadeOut", minFadeOut);
        v("maxFadeOut", maxFadeOut);
    }
};

}  // namespace game
