#pragma once
// Flies the player's helicopter in the horizontal plane at a fixed height.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/combat/movement/HelicopterMovementSettings.h"

namespace game {

class HelicopterMovement : public engine::Behaviour {
public:
    static constexpr std::string_view ShaderPlayerPos = "_PlayerPos";
    // Announces the movement settings when the component starts.
    static inline engine::Event<HelicopterMovementSettings&> OnLoadHelicopter;
    // World units moved in the last frame with input (kept on frames without input).
    static inline float CurrentSpeed = 0.0f;
    // CurrentSpeed as a share of the frame's top speed, 0..1.
    static inline float CurrentSpeed01 = 0.0f;
};

}  // namespace game
