#pragma once
// Chooses the helicopter's target every frame and announces it.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/combat/damage/AimTargetRef.h"

namespace game {

class TargetingController : public engine::Behaviour {
public:
    // Raised on every frame on which a target is set or confirmed.
    static inline engine::Event<const AimTargetRef&> OnUpdateAimTarget;
    // Raised when the target becomes none.
    static inline engine::Event<> OnClearAimTarget;

    bool IsActive() const { return _isActive; }
    void SetActive(bool active) { _isActive = active; }

private:
    bool _isActive = false;
};

}  // namespace game
