#pragma once
// One weapon button of the mission's weapon bar.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

class WeaponSlotUI : public engine::Behaviour {
public:
    // Every change of the active weapon passes through here (taps, unlocks, automatic changes,
    // an input source's switch request).
    static inline engine::Event<WeaponTypes> OnWeaponButtonClick;
    static inline engine::Event<WeaponTypes> OnReloadClick;
};

}  // namespace game
