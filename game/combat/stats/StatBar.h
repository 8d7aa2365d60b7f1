#pragma once
// The 0..1 bars of the hub's stats panels. A range or norm of zero width would divide by
// zero; such a bar shows a step (full once the value reaches the range) or an empty bar.
#include "engine/math/Mathf.h"

namespace game {

class StatBar {
public:
    // clamp01((value - empty) / (full - empty)); with empty == full, 1 once the value reaches full.
    static float Between(float value, float empty, float full) {
        if (full == empty) return value >= full ? 1.0f : 0.0f;
        return engine::Mathf::Clamp01((value - empty) / (full - empty));
    }
    // clamp01(1 - (value - best) / (worst - best)): lower is better; with best == worst,
    // 1 at or below best.
    static float Inverse(float value, float best, float worst) {
        if (worst == best) return value <= best ? 1.0f : 0.0f;
        return engine::Mathf::Clamp01(1.0f - (value - best) / (worst - best));
    }
    // value / norm, unclamped; 0 against a zero norm.
    static float Ratio(float value, float norm) { return norm == 0.0f ? 0.0f : value / norm; }
    // Shots per second; 0 for a zero cooldown rather than infinity.
    static float Rate(float cooldown) { return cooldown == 0.0f ? 0.0f : 1.0f / cooldown; }
};

}  // namespace game
