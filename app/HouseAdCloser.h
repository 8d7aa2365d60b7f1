#pragma once
// The runner's stand-in for a player at the house ad: once the overlay's close button shows,
// it taps the button's centre on the simulated touch screen, a moment later, as a thumb would.
#include "engine/core/Behaviour.h"

namespace heli {

class HouseAdCloser final : public engine::Behaviour {
public:
    static constexpr float ReactionSeconds = 0.5f;  // of real time

    // One for the run, kept across scene loads.
    static void Create();

protected:
    void Update() override;

private:
    float _seen = -1.0f;  // real time at which the close button was first seen; -1: not shown
    int _taps = 0;
};

}  // namespace heli
