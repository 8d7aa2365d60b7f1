/*
 * Turns two separate signals, the state of the mission's goals and the helicopter's position, into
 * one arrival event. Each win-condition update sets or clears the ready flag, while a polling
 * routine, started when a helicopter loads, reads that flag and measures the distance. Once both
 * fit, the routine raises the event and sets a flag that holds it back until another helicopter
 * loads.
 */
#include "game/battle/FinishBase.h"

#include "engine/core/Registry.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/conditions/FinishBaseCondition.h"
#include "game/combat/camera/CameraInfluencer.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/foundation/GlobalConstants.h"

namespace game {

ENGINE_COMPONENT(FinishBase);

FinishBase::FinishBase() = default;
FinishBase::~FinishBase() = default;

void FinishBase::Fields(engine::FieldVisitor& v) {
    v("_groundPoint", _groundPoint);
    v("_readyFxs", _readyFxs);
    v("_targetDistance", _targetDistance);
    v("_cameraInfluencer", _cameraInfluencer);
}

void FinishBase::Awake() {
    ListenWhileEnabled(Helicopter::OnLoadHelicopter, &FinishBase::OnLoadHelicopter);
    ListenWhileEnabled(MissionController::OnUpdateWinConditions, &FinishBase::OnUpdateWinConditions);
}

void FinishBase::OnLoadHelicopter(Helicopter& helicopter) {
    _isHelicopterCloseEnough = false;
    _isReadyToLanding = false;
    // The previous routine is stopped before a new one starts, so a reload doesn't leave two polls
    // running. The ready flag was cleared too, and takes a new win-condition update to come back.
    _target = engine::Ref<engine::Transform>(helicopter.transform());
    StopRoutine(_check);
    _check = StartRoutine(CheckDistance());
}

engine::Routine FinishBase::CheckDistance() {
    while (true) {
        engine::Transform* target = _target.TryGet();
        if (!target) co_return;  // the helicopter is gone: nothing left to wait for
        if (_isReadyToLanding && !_isHelicopterCloseEnough) {
            // Height is left out: with a target distance of 10, a helicopter 6 away in x, 7 in z
            // and 50 up measures about 9.2 and counts as arrived.
            engine::Vector3 flat = target->position() - transform()->position();
            flat.y = 0.0f;
            if (engine::Magnitude(flat) < _targetDistance) {
                _isHelicopterCloseEnough = true;
                if (CameraInfluencer* influencer = _cameraInfluencer.TryGet()) influencer->Deactivate();
                engine::Transform* ground = _groundPoint.TryGet();
                OnHelicopterIsCloseToBase.Invoke(ground ? *ground : *transform());
            }
        }
        co_await engine::WaitForSeconds(GlobalConstants::AnimationDuration02);
    }
}

void FinishBase::OnUpdateWinConditions(const MissionController::Conditions& conditions) {
    for (const auto& c : conditions) {
        const MissionCondition* condition = c.TryGet();
        // A pending FinishBaseCondition is passed over below, otherwise the base would wait for
        // its own landing.
        if (!condition || condition->IsCompleted()) continue;
        if (!dynamic_cast<const FinishBaseCondition*>(condition)) {
            _isReadyToLanding = false;
            return;
        }
    }
    _isReadyToLanding = true;
    for (const auto& fx : _readyFxs)
        if (engine::ParticleSystem* p = fx.TryGet()) p->Play();
}

}  // namespace game
