#pragma once
// An on-screen stick.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"

namespace game {

class Joystick : public engine::Behaviour {
public:
    // The movement stick's value on every drag, and zero when the finger lifts.
    static inline engine::Event<engine::Vector2> OnUpdateDirection;
    // A finger landed on / lifted from a stick (pointer id).
    static inline engine::Event<int> OnStartTouchID;
    static inline engine::Event<int> OnStopTouchID;
};

}  // namespace game
