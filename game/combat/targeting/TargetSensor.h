#pragma once
// Collects live aim targets around the helicopter a few times a second.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LayerMaskField.h"
#include "game/combat/damage/AimTargetRef.h"

namespace engine {
class Collider;
}

namespace game {

class WeaponSettings;

class TargetSensor : public engine::Behaviour {
public:
    static constexpr int BufferSize = 64;

    TargetSensor();

    const std::vector<AimTargetRef>& AvailableTargets() const { return _availableTargets; }
    bool HasTargets() const { return !_availableTargets.empty(); }
    float Radius() const { return _radius; }

    // The sensing radius follows the weapon's base range (its level 0), not its current level.
    void OnActivateWeapon(const WeaponSettings& settings);

    void SetTargetMask(engine::LayerMaskField mask) { _targetMask = mask; }

    void Fields(engine::FieldVisitor& v) override {
        v("_updateInterval", _updateInterval);
        v("_targetMask", _targetMask);
        v("_drawGizmos", _drawGizmos);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ScanRoutine();
    void Scan();

    float _updateInterval = 0.25f;
    engine::LayerMaskField _targetMask;
    bool _drawGizmos = true;
    std::vector<AimTargetRef> _availableTargets;
    std::array<engine::Collider*, BufferSize> _overlapBuffer{};
    engine::RoutineHandle _scanRoutine;
    float _radius = 35.0f;
};

}  // namespace game
