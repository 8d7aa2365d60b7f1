/*
 * Runs the mission's fuel tank. Load fills it and works out one drain multiplier for the whole
 * flight, which Update then applies to every frame's movement or idling. Drain and pickups both go
 * through SetFuel, which clamps the level and raises the events. Nothing drains before Load has
 * set the active flag, and once the tank is marked empty both the drain and pickups stop.
 */
#include "game/combat/fuel/HelicopterFuel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/text/CompositeFormat.h"
#include "game/battle/FinishBase.h"
#include "game/battle/MissionData.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/pickups/FuelPickup.h"
#include "game/foundation/save/HelicopterSaveData.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(HelicopterFuel);

void HelicopterFuel::Awake() {
    ListenWhileEnabled(FuelPickup::OnFuelPickup, &HelicopterFuel::OnFuelPickup);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &HelicopterFuel::OnLaunchTutorialStage);
    ListenWhileEnabled(FinishBase::OnHelicopterIsCloseToBase, &HelicopterFuel::OnHelicopterIsCloseToBase);
}

// Scores the helicopter by its type and level plus the selected model and level in each of three
// weapon slots.
float HelicopterFuel::ReadinessScore(const HelicopterSetting& setting, HelicopterSaveData& record, int level) const {
    auto weapon = [&record](WeaponTypes type) {
        // Read without creating: a missing slot has no model and level 0.
        auto it = record.Weapons.find(type);
        if (it == record.Weapons.end()) return std::pair<int, int>(WeaponSlotSaveData::NoModel, 0);
        WeaponSlotSaveData& slot = it->second;
        return std::pair<int, int>(slot.SelectedModelId, slot.GetLevel(slot.SelectedModelId));
    };
    const auto [gun, gunLevel] = weapon(WeaponTypes::MachineGun);
    const auto [rocket, rocketLevel] = weapon(WeaponTypes::Rocket);
    const auto [autoAim, autoAimLevel] = weapon(WeaponTypes::AutoAimRocket);
    return _readinessConfig->GetReadinessScore(setting.Type, level, gun, gunLevel, rocket, rocketLevel, autoAim,
                                               autoAimLevel);
}

void HelicopterFuel::Load(const MissionData& mission, const HelicopterSetting& setting, HelicopterSaveData& record) {
    _level = record.Upgrades.GetLevel(HelicopterUpgradeTypes::General);
    _maxFuel = setting.UpgradeConfig ? setting.UpgradeConfig->GetFuel(_level) : 0.0f;
    _currentFuel = _maxFuel;
    // Distance is counted from here, so a move made before loading costs no fuel.
    _lastPosition = transform()->position();

    _difficultyCoefficient = 1.0f;
    if (_consumingConfig && _readinessConfig) {
        const float readiness = ReadinessScore(setting, record, _level);
        const float expected = mission.Mission ? mission.Mission->ExpectedScore : 0.0f;
        // The two factors multiply: a shortfall coefficient of 1.15 in cycle 2 at 0.1 per cycle
        // gives 1.15 * 1.2 = 1.38. Cycle 0 leaves the shortfall coefficient unchanged.
        _difficultyCoefficient = _consumingConfig->GetConsumptionCoefficient(readiness, expected) *
                                 (_consumingConfig->MissionCycleCoefficient * static_cast<float>(mission.Cycle) + 1.0f);
    } else {
        engine::Log::Error(fmt::format("HelicopterFuel '{}': no consuming or readiness config",
                                       name()));
    }
    engine::Log::Info(engine::FormatComposite(engine::Culture::Invariant(), "Коэффициент скорости траты {0}",
                                              _difficultyCoefficient));
    // Set ahead of the events, so a listener that switches the drain off during them is not
    // overruled.
    _isActive = true;
    OnFuelDifficultyInitialized.Invoke(_readinessConfig ? _readinessConfig->GetReadinessScore(_difficultyCoefficient) : 0);
    OnFuelInitialized.Invoke(_currentFuel, _maxFuel);
}

void HelicopterFuel::Update() {
    const engine::Vector3 position = transform()->position();
    if (_isEmpty || !_isActive || _isTutorialRestriction) {
        // Keeps following the helicopter while the drain is off; otherwise the first frame after
        // it resumes would charge for the whole stretch flown in between.
        _lastPosition = position;
        return;
    }
    if (_currentFuel < _fuelTutorialLimit) return;
    const float d = engine::Distance(_lastPosition, position);
    _lastPosition = position;
    if (!_consumingConfig) return;  // reported at load
    const FuelConsumingConfig& c = *_consumingConfig;
    // Flight is charged by the distance covered in the frame, so it needs no delta time: 5 units
    // at 0.02 cost 0.1 before the multiplier. Idling has no distance to charge, so its rate is
    // scaled by the frame's length.
    const float amount = d > 0.001f ? d * c.FuelPerUnitDistance : c.IdleFuelDrainPerSecond * engine::Time::deltaTime();
    SetFuel(_currentFuel - amount * _difficultyCoefficient);
}

void HelicopterFuel::SetFuel(float value) {
    _currentFuel = std::max(0.0f, std::min(value, _maxFuel));
    OnFuelChanged.Invoke(_currentFuel, _maxFuel);
    // The flag goes up before the event, so a listener that calls SetFuel again cannot announce an
    // empty tank twice.
    if (_currentFuel <= 0.0f && !_isEmpty) {
        _isEmpty = true;
        OnEmptyFuel.Invoke();
    }
    CurrentFuel = Fuel01();
}

void HelicopterFuel::OnFuelPickup(float amount) {
    if (!_isEmpty) SetFuel(_currentFuel + amount);
}

void HelicopterFuel::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    // Each stage replaces both limits of the one before it.
    _isTutorialRestriction = !stage.IsConsumingFuel;
    _fuelTutorialLimit = stage.MinFuelStorage;
}

void HelicopterFuel::OnHelicopterIsCloseToBase(engine::Transform& /*groundPoint*/) { _isActive = false; }

}  // namespace game
