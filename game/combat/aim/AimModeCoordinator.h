#pragma once
// Lets the reticle follow the automatic target and jump onto it when the player grabs the stick.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Transform;
}

namespace game {

class AimWorldTargetController;
class Helicopter;
class TargetingController;

class AimModeCoordinator : public engine::Behaviour {
public:
    // The automatic target's transform; none without one (a hand-aimed point has no transform).
    engine::Transform* AutoTarget() const;

    void OnTouchManualAimJoystick(engine::Vector2 position);
    void OnUntouchManualAimJoystick();
    void OnLoadHelicopter(Helicopter& helicopter);

    void SetAimController(engine::Ref<AimWorldTargetController> aim) { _aimController = std::move(aim); }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<AimWorldTargetController> _aimController;
    engine::Ref<TargetingController> _targetingController;
};

}  // namespace game
