/*
 * Keeps the player helicopter's hit points and tells the rest of the game about them. Load sets
 * the maximum and fills up to it; hits, healing and tutorial stages then change the value through
 * ClampHealth and report it through AnnounceChange. ApplyDamage is the one path that leads to Die.
 * Invulnerability is a separate flag that turns hits away, set directly or for a limited time by a
 * routine.
 */
#include "game/combat/health/HelicopterHealth.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/combat/camera/CameraShakeEvents.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/pickups/HealthPickup.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/save/HelicopterSaveData.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(HelicopterHealth);
ENGINE_METHOD(HelicopterHealth, AddHealth);
ENGINE_METHOD(HelicopterHealth, SetHealth);
ENGINE_METHOD(HelicopterHealth, SetInvulnerable);
ENGINE_METHOD(HelicopterHealth, EnableInvulnerability);

void HelicopterHealth::Awake() {
    ListenWhileEnabled(HealthPickup::OnHealthPickup, &HelicopterHealth::OnHealthPickup);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &HelicopterHealth::OnLaunchTutorialStage);
}

void HelicopterHealth::Load(const HelicopterSetting& setting, HelicopterSaveData& record) {
    _level = record.Upgrades.GetLevel(HelicopterUpgradeTypes::General);
    _maxHealth = setting.UpgradeConfig ? setting.UpgradeConfig->GetArmor(_level) : 0.0f;
    _currentHealth = _maxHealth;
    AnnounceChange();
    _isAlive = true;
    // Listeners have already had OnHealthChanged by now; this event comes second.
    OnHealthInitialized.Invoke(_currentHealth, _maxHealth);
}

void HelicopterHealth::AnnounceChange() {
    // Updated before the event, so a listener that reads the static value sees the new one.
    CurrentNormalizedHealth = Health01();
    OnHealthChanged.Invoke(_currentHealth, _maxHealth);
}

float HelicopterHealth::ClampHealth(float value) const {
    // The floor is applied last: with a floor of 10, a hit of 20 on 15 points gives -5, which
    // becomes 10.
    return std::max(_minHealth, std::min(value, _maxHealth));
}

bool HelicopterHealth::ApplyDamage(DamageData data) {
    // Written as a negated comparison so that a NaN amount is refused along with zero and negative
    // ones.
    if (!_isAlive || !(data.Amount > 0.0f) || _isInvulnerable) return false;
    _currentHealth = ClampHealth(_currentHealth - data.Amount);
    AnnounceChange();
    // The share comes from the hit's full amount, not from the points actually lost, so 150 damage
    // against a maximum of 100 passes 1.5, and a hit held by the floor still plays at full
    // strength.
    PlayHitFeedback(_maxHealth > 0.0f ? data.Amount / _maxHealth : 1.0f);
    if (_currentHealth <= 0.0f) {
        Die();
        return true;
    }
    return false;
}

void HelicopterHealth::PlayHitFeedback(float fraction) {
    const HelicopterHealthImpactData* row = _config ? _config->GetImpact(fraction) : nullptr;
    if (!row) {
        // The damage stands; only the feedback is missing.
        if (!_noImpactsLogged) engine::Log::Error("HelicopterHealth: no hit feedback rows, hits play no feedback");
        // Limits the error to one entry instead of one per hit.
        _noImpactsLogged = true;
        return;
    }
    CameraShakeEvents::ShakeFromImpact(row->ShakeImpact, 1.0f);
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(row->TapticImpact);
    // A row was found, so the config is known to be present here.
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(_config->GetHitClip(), row->Volume);
}

void HelicopterHealth::Die() {
    if (!_isAlive) return;
    // Cleared before the event, so a hit dealt by a listener is ignored and death is not announced
    // again.
    _isAlive = false;
    OnPlayerDied.Invoke();
}

void HelicopterHealth::AddHealth(float value) {
    _currentHealth = ClampHealth(_currentHealth + value);
    AnnounceChange();
}

void HelicopterHealth::SetHealth(float value) {
    _currentHealth = ClampHealth(value);
    AnnounceChange();
}

void HelicopterHealth::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    // A helicopter with fewer hit points than the floor keeps its maximum as the floor.
    _minHealth = std::min(TutorialMinHealth, _maxHealth);
    if (stage.IsSetHealth) {
        // The stage's value obeys the new floor too: 5 with a floor of 10 becomes 10.
        _currentHealth = ClampHealth(stage.Health);
        AnnounceChange();
    }
}

void HelicopterHealth::SetInvulnerable(bool value) {
    _isInvulnerable = value;
    OnInvulnerabilityChanged.Invoke(value);
}

void HelicopterHealth::EnableInvulnerability(float seconds) {
    // Without this the older countdown would end the newer one early: 5 seconds requested again
    // after 3 should run out at 8, not at 5.
    StopRoutine(_invulnerabilityRoutine);
    _invulnerabilityRoutine = StartRoutine(Invulnerability(seconds));
}

engine::Routine HelicopterHealth::Invulnerability(float seconds) {
    SetInvulnerable(true);
    co_await engine::WaitForSeconds(seconds);
    SetInvulnerable(false);
}

}  // namespace game
