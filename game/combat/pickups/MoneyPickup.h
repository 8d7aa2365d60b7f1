#pragma once
// A money chest: winched up, it shows its amount and counts into the battle reward. It counts
// toward no pickup goal and tells the tutorial nothing.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/pickups/Pickupable.h"

namespace engine {
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace game {

class MoneyPickup : public Pickupable {
public:
    static inline engine::Event<int> OnMoneyPickup;

    MoneyPickup();
    ~MoneyPickup() override;

    void SetupReward(int amount) { _amount = amount; }
    int Amount() const { return _amount; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnApply() override;

private:
    void ShowAmount();

    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::ParticleSystem> _fx;
    engine::Ref<engine::TextMesh> _amountText;
    float _delayToDisable = 4.0f;
    int _amount = 0;
};

}  // namespace game
