#pragma once
// The player helicopter's hit points for the mission: filled from its armour at load, taken by
// enemy hits (with camera feedback scaled by the hit), healed by medkits, held above a floor
// by tutorial stages, and announcing death once.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/combat/damage/IDamageable.h"
#include "game/combat/health/HelicopterHealthImpactConfig.h"

namespace game {

class HelicopterSetting;
class TutorialStageConfig;
struct HelicopterSaveData;

class HelicopterHealth : public engine::Behaviour, public IDamageable {
public:
    // The floor a tutorial stage sets: no hit can take the helicopter below it.
    static constexpr float TutorialMinHealth = 10.0f;

    // (current, maximum) once the health has been filled at load.
    static inline engine::Event<float, float> OnHealthInitialized;
    // (current, maximum) on every change.
    static inline engine::Event<float, float> OnHealthChanged;
    static inline engine::Event<> OnPlayerDied;
    static inline engine::Event<bool> OnInvulnerabilityChanged;
    // Current / maximum as of the last change.
    static inline float CurrentNormalizedHealth = 1.0f;

    // Maximum and current health = Armor at the record's level.
    void Load(const HelicopterSetting& setting, HelicopterSaveData& record);

    bool IsAlive() const override { return _isAlive; }
    // True only for the hit that killed.
    bool ApplyDamage(DamageData data) override;
    // The player helicopter cannot be killed outright.
    void Kill() override {}

    void OnHealthPickup(float value) { AddHealth(value); }
    void AddHealth(float value);
    void SetHealth(float value);
    void SetInvulnerable(bool value);
    void EnableInvulnerability(float seconds);

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _maxHealth; }
    float MinHealth() const { return _minHealth; }
    // Current / maximum; 0 for a helicopter without hit points.
    float Health01() const { return _maxHealth > 0.0f ? _currentHealth / _maxHealth : 0.0f; }
    bool IsInvulnerable() const { return _isInvulnerable; }

    void Fields(engine::FieldVisitor& v) override { v("_config", _config); }

protected:
    void Awake() override;

private:
    void AnnounceChange();
    void PlayHitFeedback(float fraction);
    void Die();
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    float ClampHealth(float value) const;
    engine::Routine Invulnerability(float seconds);

    engine::AssetRef<HelicopterHealthImpactConfig> _config;
    engine::RoutineHandle _invulnerabilityRoutine;
    float _maxHealth = 0.0f;
    float _currentHealth = 0.0f;
    float _minHealth = 0.0f;
    int _level = 0;
    bool _isAlive = true;
    bool _isInvulnerable = false;
    bool _noImpactsLogged = false;
};

}  // namespace game
