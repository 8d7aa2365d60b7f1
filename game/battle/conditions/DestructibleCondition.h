/*
 * Ties the generic target list to destructible objects: the list does the bookkeeping, while this
 * class supplies the arrow's anchor and reports each destroyed object.
 */
#pragma once
// Win goal: every listed building destroyed.
#include "game/battle/conditions/TargetListCondition.h"
#include "game/battle/damage/DestructibleObject.h"

namespace game {

class DestructibleCondition : public TargetListCondition<DestructibleObject> {
protected:
    void Awake() override;
    engine::Transform* ArrowAnchor(DestructibleObject& target) const override { return target.ArrowPoint(); }

private:
    void OnObjectDestroyed(DestructibleObject& building) { OnTargetDone(building); }
};

}  // namespace game
