#pragma once
// The helicopter's fuel for the mission: loaded when the mission initialises.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class HelicopterSetting;
struct HelicopterSaveData;
struct MissionData;

class HelicopterFuel : public engine::Behaviour {
public:
    // (current, maximum) once the tank has been filled.
    static inline engine::Event<float, float> OnFuelInitialized;
    // (current, maximum) on every change.
    static inline engine::Event<float, float> OnFuelChanged;
    static inline engine::Event<> OnEmptyFuel;
    // Current / maximum as of the last change.
    static inline float CurrentFuel = 1.0f;

    void Load(const MissionData& mission, const HelicopterSetting& setting, HelicopterSaveData& record);

    // Whether the drain runs (set at load, cleared on landing).
    bool IsActive() const { return _isActive; }
    void SetActive(bool active) { _isActive = active; }
    void StartLanding() { _isActive = false; }

private:
    bool _isActive = false;
};

}  // namespace game
