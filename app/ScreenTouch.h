#pragma once
// How the runner's players touch the simulated screen: the fingers they use and a tap on the
// centre of a control, as a thumb would press it.
#include <optional>

#include "engine/math/Types.h"

namespace engine {
class GameObject;
}

namespace heli_app {

inline constexpr int TapFinger = 9;
inline constexpr int AimFinger = 8;
inline constexpr int HouseAdFinger = 7;

// The centre of a control's rect in screen pixels (an overlay canvas lays out in them); none
// without a rect.
std::optional<engine::Vector2> ScreenCentre(const engine::GameObject* control);

// Taps the centre of an active control; false when it is missing, hidden, without a rect or a
// button that cannot be pressed (it would swallow the tap and do nothing).
bool TapControl(engine::GameObject* control);

}  // namespace heli_app
