#pragma once
// Parent of a mission's money chests: at scene start it picks which chests exist and shares
// the total reward among them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LayerMaskField.h"
#include "engine/core/Ref.h"

namespace game {

class MoneyPickup;

class PickupableMoneyHandler : public engine::Behaviour {
public:
    PickupableMoneyHandler();
    ~PickupableMoneyHandler() override;

    // Placement tool: drops every chest onto the ground below it with a random turn.
    void Arrange();
    const std::vector<engine::Ref<MoneyPickup>>& Chests() const { return _allChests; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void Collect();

    int _activeCount = 5;
    int _totalReward = 5000;
    float _raycastDistance = 10.0f;
    engine::LayerMaskField _groundMask{~0};
    float _randomYRotationMin = 0.0f;
    float _randomYRotationMax = 360.0f;
    std::vector<engine::Ref<MoneyPickup>> _allChests;
};

}  // namespace game
