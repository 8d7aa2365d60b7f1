#pragma once
// The reticle on the battlefield: dragged by the manual-aim stick, drifting back when left alone.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"

namespace game {

class AimWorldTargetController : public engine::Behaviour {
public:
    // The reticle's position, every frame while the manual-aim stick is held.
    static inline engine::Event<engine::Vector3> OnManualAim;
    // The manual-aim stick was released.
    static inline engine::Event<> OnClearManualAim;
};

}  // namespace game
