#pragma once
// The helicopter's fuel for the mission: the tank is filled when the mission initialises and
// drains with the distance flown (or slowly while hovering still), faster in repeat cycles and
// when the player's equipment falls short of what the mission expects. Empty is final.
#include <limits>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "game/combat/fuel/FuelConsumingConfig.h"
#include "game/combat/readiness/ReadinessConfig.h"

namespace game {

class HelicopterSetting;
class TutorialStageConfig;
struct HelicopterSaveData;
struct MissionData;

class HelicopterFuel : public engine::Behaviour {
public:
    // (current, maximum) once the tank has been filled.
    static inline engine::Event<float, float> OnFuelInitialized;
    // (current, maximum) on every change.
    static inline engine::Event<float, float> OnFuelChanged;
    // The readiness percent shown on the lose screen.
    static inline engine::Event<int> OnFuelDifficultyInitialized;
    static inline engine::Event<> OnEmptyFuel;
    // Current / maximum as of the last change (set after the change's events).
    static inline float CurrentFuel = 1.0f;

    void Load(const MissionData& mission, const HelicopterSetting& setting, HelicopterSaveData& record);
    // The only place where the tank changes after load.
    void SetFuel(float value);

    // Whether the drain runs (set at load, cleared on landing).
    bool IsActive() const { return _isActive; }
    void SetActive(bool active) { _isActive = active; }
    void StartLanding() { _isActive = false; }

    float Current() const { return _currentFuel; }
    float Max() const { return _maxFuel; }
    // Current / maximum; 0 for a tank of size 0.
    float Fuel01() const { return _maxFuel > 0.0f ? _currentFuel / _maxFuel : 0.0f; }
    bool IsEmpty() const { return _isEmpty; }
    float DifficultyCoefficient() const { return _difficultyCoefficient; }

    void Fields(engine::FieldVisitor& v) override {
        v("_consumingConfig", _consumingConfig);
        v("_readinessConfig", _readinessConfig);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnFuelPickup(float amount);
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnHelicopterIsCloseToBase(engine::Transform& groundPoint);
    float ReadinessScore(const HelicopterSetting& setting, HelicopterSaveData& record, int level) const;

    engine::AssetRef<FuelConsumingConfig> _consumingConfig;
    engine::AssetRef<ReadinessConfig> _readinessConfig;
    engine::Vector3 _lastPosition{0.0f};
    float _currentFuel = 0.0f;
    float _maxFuel = 0.0f;
    float _fuelTutorialLimit = std::numeric_limits<float>::lowest();
    int _level = 0;
    bool _isActive = false;
    bool _isEmpty = false;
    bool _isTutorialRestriction = false;
    float _difficultyCoefficient = 1.0f;
};

}  // namespace game
