#pragma once
// The landing base that ends missions which require a landing: it becomes ready once every
// other win condition is done, and announces the helicopter's arrival within its ground
// distance once per helicopter load.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/battle/MissionController.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CameraInfluencer;
class Helicopter;

class FinishBase : public engine::Behaviour {
public:
    // The helicopter came close enough to land; carries the base's ground point.
    static inline engine::Event<engine::Transform&> OnHelicopterIsCloseToBase;

    FinishBase();
    ~FinishBase() override;

    bool IsReadyToLanding() const { return _isReadyToLanding; }
    bool IsHelicopterCloseEnough() const { return _isHelicopterCloseEnough; }
    // Where the helicopter lands; nullptr when unset.
    engine::Transform* GroundPoint() const { return _groundPoint.TryGet(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnLoadHelicopter(Helicopter& helicopter);
    void OnUpdateWinConditions(const MissionController::Conditions& conditions);
    engine::Routine CheckDistance();

    engine::Ref<engine::Transform> _groundPoint;
    std::vector<engine::Ref<engine::ParticleSystem>> _readyFxs;
    float _targetDistance = 0.0f;
    engine::Ref<CameraInfluencer> _cameraInfluencer;
    engine::Ref<engine::Transform> _target;
    engine::RoutineHandle _check;
    bool _isHelicopterCloseEnough = false;
    bool _isReadyToLanding = false;
};

}  // namespace game
