/*
 * Describes a source of camera pull that reports itself through the influencer events. Distance
 * checks and the active switch decide when it is registered, while weight and priority are read by
 * the follow target as it shares out the pull.
 */
#pragma once
// Pulls the follow point toward itself while the helicopter is within its activation distance
// (pickups, the finish base).
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/combat/camera/ICameraInfluencer.h"

namespace game {

class CameraInfluencer : public engine::Behaviour, public ICameraInfluencer {
public:
    float Weight() const override { return _weight; }
    engine::Transform* Transform() const override { return transform(); }
    int Priority() const override { return _priority; }

    bool IsRegistered() const { return _isRegistered; }
    bool IsActive() const { return _isActive; }

    void Activate();
    // Also stops later checks from registering it until Activate is called.
    void Deactivate();
    void Register();
    void Unregister();

    void Fields(engine::FieldVisitor& v) override {
        v("_activationDistance", _activationDistance);
        v("_checkCooldown", _checkCooldown);
        v("_priority", _priority);
        v("_weight", _weight);
        v("_isActive", _isActive);
    }

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine CheckDistance();
    void Check();

    // Measured horizontally, so height differences do not matter.
    float _activationDistance = 6.0f;
    float _checkCooldown = 0.2f;
    // Higher values draw on the shared pull budget first.
    int _priority = 0;
    // Pull in world units at full influence, limited by what is left of the budget.
    float _weight = 1.0f;
    engine::Ref<engine::Transform> _helicopter;
    // Prevents repeated events while the helicopter stays inside or outside.
    bool _isRegistered = false;
    bool _isActive = true;
};

}  // namespace game
