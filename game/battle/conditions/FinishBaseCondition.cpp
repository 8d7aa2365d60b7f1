/*
 * Completes the goal once both a helicopter load and a finished landing have been seen, in either
 * order.
 */
#include "game/battle/conditions/FinishBaseCondition.h"

#include "engine/core/Registry.h"
#include "game/combat/helicopter/Helicopter.h"

namespace game {

ENGINE_COMPONENT(FinishBaseCondition);

void FinishBaseCondition::Awake() {
    ListenWhileEnabled(Helicopter::OnLoadHelicopter, &FinishBaseCondition::OnLoadHelicopter);
    ListenWhileEnabled(Helicopter::OnFinishLanding, &FinishBaseCondition::OnFinishLanding);
}

void FinishBaseCondition::OnLoadHelicopter(Helicopter& /*helicopter*/) {
    _isInitialized = true;
    Check();
}

void FinishBaseCondition::OnFinishLanding() {
    _isLanded = true;
    Check();
}

void FinishBaseCondition::Check() {
    // Neither flag is cleared here, so a later landing gets through again; Complete then does
    // nothing, and only the progress event repeats.
    if (!_isInitialized || !_isLanded) return;
    Complete();
    RaiseProgressChanged();
}

}  // namespace game
