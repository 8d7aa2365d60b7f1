#pragma once
#include "engine/math/Types.h"

namespace game {

// What a target's score is measured against.
struct TargetScoreContext {
    engine::Vector3 HelicopterPosition{0.0f};
    // Flat and unit length, or zero.
    engine::Vector3 HelicopterForward{0.0f};
    float MaxAimAngle = 0.0f;
    float MaxScanDistance = 0.0f;
    float CurrentWeaponDistance = 0.0f;
};

}  // namespace game
