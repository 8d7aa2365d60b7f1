#pragma once
// The player helicopter's hit points for the mission, filled from its armour at load.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class HelicopterSetting;
struct HelicopterSaveData;

class HelicopterHealth : public engine::Behaviour {
public:
    // (current, maximum) once the health has been filled at load.
    static inline engine::Event<float, float> OnHealthInitialized;
    // (current, maximum) on every change.
    static inline engine::Event<float, float> OnHealthChanged;
    static inline engine::Event<> OnPlayerDied;
    // Current / maximum as of the last change.
    static inline float CurrentNormalizedHealth = 1.0f;

    // Maximum and current health = Armor at the record's level.
    void Load(const HelicopterSetting& setting, HelicopterSaveData& record);

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _maxHealth; }
    // Current / maximum; a helicopter without hit points (maximum 0) counts as unharmed.
    float Health01() const { return _maxHealth > 0.0f ? _currentHealth / _maxHealth : 1.0f; }
    bool IsAlive() const { return _isAlive; }

private:
    void AnnounceChange();

    float _maxHealth = 0.0f;
    float _currentHealth = 0.0f;
    int _level = 0;
    bool _isAlive = true;
};

}  // namespace game
