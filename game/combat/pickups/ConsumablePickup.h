#pragma once
// The shared shape of fuel and medkit items: applied, the model shrinks away, the effect plays
// on its own, and after a while effect and item are switched off. They never count toward a
// pickup goal.
#include "engine/core/Ref.h"
#include "game/combat/pickups/Pickupable.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ConsumablePickup : public Pickupable {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnApply() override;
    // The kind's own event.
    virtual void RaiseApplied() = 0;

    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::ParticleSystem> _fx;
    float _delayToDisable = 2.0f;
};

}  // namespace game
