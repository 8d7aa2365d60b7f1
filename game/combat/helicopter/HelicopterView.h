#pragma once
// The rotors: they spin down on landing and on empty fuel, and stop at once on death.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class HelicopterView : public engine::Behaviour {
public:
    HelicopterView();
    ~HelicopterView() override;

    // After `delay` seconds of game time the rotor effects stop and the rotors slow to a halt
    // over the disable duration.
    void StartLanding(float delay);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnPlayerDied();
    void OnEmptyFuel();
    void StopEffects();
    void SpinDown();
    void SetRotorSpeed(float speed);
    void DisableAnimators();

    engine::Ref<engine::Animator> _mainRotorAnimator;
    engine::Ref<engine::ParticleSystem> _mainRotorFx;
    engine::Ref<engine::Animator> _tailRotorAnimator;
    engine::Ref<engine::ParticleSystem> _tailRotorFx;
    float _disableDuration = 1.0f;
};

}  // namespace game
