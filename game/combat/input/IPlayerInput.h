#pragma once
// A source of movement input: the touch sticks or the play-test bot.
#include <optional>

#include "engine/math/Types.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

class IPlayerInput {
public:
    virtual ~IPlayerInput() = default;
    // The smoothed direction that flies the helicopter.
    virtual engine::Vector2 SmoothMovement() const = 0;
    // The raw processed direction that the camera leans with.
    virtual engine::Vector2 ControlMovement() const = 0;
    // A weapon the source asks to switch to this frame, if any.
    virtual std::optional<WeaponTypes> RequestWeaponSwitch() = 0;
};

}  // namespace game
