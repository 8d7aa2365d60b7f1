#include "game/combat/input/InputSystemSetting.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(InputSystemSetting);

void InputSystemSetting::OnEnable() {
    // The rescale divides by 1 - DeadZone.
    if (!(DeadZone < 1.0f)) Reject("DeadZone", "must be below 1, or no stick position could move the helicopter");
}

}  // namespace game
