#pragma once
// Camera shake requests from anywhere in a mission.
#include "engine/core/Event.h"

namespace game {

class CameraShakeEvents {
public:
    static inline engine::Event<float, float> OnShakeFromImpact;
    static void ShakeFromImpact(float impactForce, float distanceFactor) { OnShakeFromImpact.Invoke(impactForce, distanceFactor); }
};

}  // namespace game
