#pragma once
// The helicopter's engine and warning sounds.
#include "engine/core/Behaviour.h"

namespace game {

class HelicopterSound : public engine::Behaviour {
public:
    // The engine winds down over the landing glide of `duration` seconds.
    void StartLanding(float duration) { _landingDuration = duration; }
    float LandingDuration() const { return _landingDuration; }

private:
    float _landingDuration = -1.0f;  // negative: not landing
};

}  // namespace game
