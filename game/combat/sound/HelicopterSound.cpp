/*
 * Drives three audio sources from game events that it listens to only while enabled. Health and
 * fuel events set the volume of the warning sources, whereas the sound switch and the pause window
 * act on the mute flags of all three. Death, an empty tank and a landing all end in StartLanding,
 * which fades the motor and stops the warnings. A source that is not there is skipped, so the
 * others still work.
 */
#include "game/combat/sound/HelicopterSound.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/Tweens.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/pickups/FuelPickup.h"
#include "game/combat/pickups/HealthPickup.h"
#include "game/foundation/audio/Settings.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/interface/PauseUI.h"

namespace game {

ENGINE_COMPONENT(HelicopterSound);

void HelicopterSound::Start() { UpdateSoundSettings(); }

// Each Add has its matching Remove in OnDisable. A handler added to one list belongs in the other
// too, or its event would go on calling this component after it is disabled.
void HelicopterSound::OnEnable() {
    HelicopterHealth::OnPlayerDied.Add(this, &HelicopterSound::OnPlayerDied);
    HelicopterFuel::OnEmptyFuel.Add(this, &HelicopterSound::OnEmptyFuel);
    HelicopterFuel::OnFuelChanged.Add(this, &HelicopterSound::OnFuelChanged);
    HelicopterHealth::OnHealthChanged.Add(this, &HelicopterSound::OnHealthChanged);
    HealthPickup::OnHealthPickup.Add(this, &HelicopterSound::OnHealthPickup);
    FuelPickup::OnFuelPickup.Add(this, &HelicopterSound::OnFuelPickup);
    PauseUI::OnEnterPauseUI.Add(this, &HelicopterSound::OnEnterPause);
    PauseUI::OnExitPauseUI.Add(this, &HelicopterSound::OnExitPause);
}

void HelicopterSound::OnDisable() {
    HelicopterHealth::OnPlayerDied.Remove(this, &HelicopterSound::OnPlayerDied);
    HelicopterFuel::OnEmptyFuel.Remove(this, &HelicopterSound::OnEmptyFuel);
    HelicopterFuel::OnFuelChanged.Remove(this, &HelicopterSound::OnFuelChanged);
    HelicopterHealth::OnHealthChanged.Remove(this, &HelicopterSound::OnHealthChanged);
    HealthPickup::OnHealthPickup.Remove(this, &HelicopterSound::OnHealthPickup);
    FuelPickup::OnFuelPickup.Remove(this, &HelicopterSound::OnFuelPickup);
    PauseUI::OnEnterPauseUI.Remove(this, &HelicopterSound::OnEnterPause);
    PauseUI::OnExitPauseUI.Remove(this, &HelicopterSound::OnExitPause);
}

// With threshold 0.3 and volumes (0.2, 1.0), 15 of 100 is a fraction of 0.15, halfway down, so the
// volume is 0.2 + 0.5 * 0.8 = 0.6. At exactly 0.3 it is already 0.2: the warning comes in with a
// step, not from silence.
float HelicopterSound::WarningVolume(float current, float maximum, float threshold, engine::Vector2 volumes, bool soundOn) {
    // The tests are negated so that a NaN maximum or threshold also gives 0.
    if (!soundOn || !(maximum > 0.0f) || !(threshold > 0.0f)) return 0.0f;
    const float fraction = current / maximum;
    if (!std::isfinite(fraction) || fraction > threshold) return 0.0f;
    // The clamp holds the volume at volumes.y when current drops below zero.
    return volumes.x + engine::Mathf::Clamp01((threshold - fraction) / threshold) * (volumes.y - volumes.x);
}

// Only the mute flag changes, so a volume set by a warning or by the motor fade is kept.
void HelicopterSound::UpdateSoundSettings() {
    const bool mute = !Settings::Sound();
    for (const auto* source : {&_motorSource, &_lowHealthSource, &_lowFuelSource})
        if (engine::AudioSource* s = source->TryGet()) s->SetMute(mute);
}

// Mutes whatever the sound switch says. Leaving the pause goes through UpdateSoundSettings instead
// of simply unmuting, so a switch turned off during the pause stays in force.
void HelicopterSound::OnEnterPause() {
    for (const auto* source : {&_motorSource, &_lowHealthSource, &_lowFuelSource})
        if (engine::AudioSource* s = source->TryGet()) s->SetMute(true);
}

void HelicopterSound::OnHealthChanged(float current, float maximum) {
    if (engine::AudioSource* s = _lowHealthSource.TryGet())
        s->SetVolume(WarningVolume(current, maximum, _lowHealthValue, _lowHealthVolume, Settings::Sound()));
}

void HelicopterSound::OnFuelChanged(float current, float maximum) {
    if (engine::AudioSource* s = _lowFuelSource.TryGet())
        s->SetVolume(WarningVolume(current, maximum, _lowFuelValue, _lowFuelVolume, Settings::Sound()));
}

// The picked-up amount is ignored; every pickup plays at the same fixed volume, and nothing plays
// without a SoundSystem.
void HelicopterSound::OnHealthPickup(float) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(_addHealthClip, PickupVolume);
}

void HelicopterSound::OnFuelPickup(float) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(_addFuelClip, PickupVolume);
}

// Health and fuel events may still set volumes after this, but no method of this class plays the
// two sources again.
void HelicopterSound::StopWarnings() {
    if (engine::AudioSource* s = _lowHealthSource.TryGet()) s->Stop();
    if (engine::AudioSource* s = _lowFuelSource.TryGet()) s->Stop();
}

void HelicopterSound::StartLanding(float duration) {
    _landingDuration = duration;
    if (engine::AudioSource* motor = _motorSource.TryGet()) {
        // Ends a running fade first. A landing that follows an empty tank would otherwise leave
        // two tweens driving the same volume.
        engine::Tweens::KillTarget(static_cast<const engine::Object*>(motor));
        engine::DOFade(motor, 0.0f, duration);
    }
    StopWarnings();
}

// Death and an empty tank reuse the landing fade, so LandingDuration() then reports
// _disableDuration and is no longer negative.
void HelicopterSound::Disable() {
    StopWarnings();
    StartLanding(_disableDuration);
}

}  // namespace game
