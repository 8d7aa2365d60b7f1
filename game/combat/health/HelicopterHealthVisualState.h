#pragma once
// Damage effects (smoke, fire) of the helicopter, one at a time, chosen by the health fraction.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

struct HealthVisualStage {
    // The stage applies while the health fraction is at or below this.
    float HealthThreshold = 1.0f;
    engine::Ref<engine::ParticleSystem> Effect;

    void Fields(engine::FieldVisitor& v) {
        v("HealthThreshold", HealthThreshold);
        v("Effect", Effect);
    }
};

class HelicopterHealthVisualState : public engine::Behaviour {
public:
    // The stage for the fraction: scanning from the last stage, the first whose threshold
    // reaches it; -1 when none does.
    int ActiveStage(float health01) const;

    void Fields(engine::FieldVisitor& v) override {
        v("_stages", _stages);
        v("_airDeathFx", _airDeathFx);
        v("_isActive", _isActive);
    }

protected:
    void Awake() override;

private:
    void OnHealthChanged(float current, float max);
    void OnPlayerDied();
    void OnEmptyFuel();
    void StopAll();

    std::vector<HealthVisualStage> _stages;
    engine::Ref<engine::ParticleSystem> _airDeathFx;
    bool _isActive = true;
};

}  // namespace game
