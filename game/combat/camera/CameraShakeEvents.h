#pragma once
// Impact shakes of the mission camera, requested by whatever was hit.
#include "engine/core/Event.h"

namespace game {

struct CameraShakeEvents {
    // Impact force and distance factor (1 at the camera's subject, toward 0 farther away).
    static inline engine::Event<float, float> OnShakeFromImpact;

    static void ShakeFromImpact(float impactForce, float distanceFactor) {
        OnShakeFromImpact.Invoke(impactForce, distanceFactor);
    }
};

}  // namespace game
