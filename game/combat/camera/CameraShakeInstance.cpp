#include "game/combat/camera/CameraShakeInstance.h"

#include "engine/math/Mathf.h"

namespace game {

void CameraShakeInstance::Advance(float deltaTime) {
    time += deltaTime;
    // A shake without length is over at once; dividing by it would give NaN.
    if (!(duration > 0.0f)) {
        CurrentAmplitude = 0.0f;
        return;
    }
    const float p = time / duration;
    float envelope = 1.0f;
    if (p > 1.0f - fadeOut) {
        envelope = fadeOut > 0.0f ? 1.0f - engine::Mathf::Clamp01((p - (1.0f - fadeOut)) / fadeOut) : 0.0f;
    }
    CurrentAmplitude = envelope * amplitude;
}

}  // namespace game
