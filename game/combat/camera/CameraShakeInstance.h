#pragma once
// One running camera shake: full amplitude, then a fade over the last `fadeOut` share.
namespace game {

struct CameraShakeInstance {
    float Frequency = 0.0f;
    float CurrentAmplitude = 0.0f;
    float duration = 0.0f;
    float amplitude = 0.0f;
    float fadeOut = 0.0f;  // 0..1 of the duration
    float time = 0.0f;

    bool IsFinished() const { return time >= duration; }

    // Advances the shake and sets CurrentAmplitude.
    void Advance(float deltaTime);
};

}  // namespace game
