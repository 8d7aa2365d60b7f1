#pragma once
// The helicopter's engine loop, its low-health and low-fuel warning loops (louder as health
// or fuel falls below a threshold) and the pickup sounds. It follows the sound switch, falls
// silent while the pause window is open, and winds the engine down on landing, death or an
// empty tank.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace game {

class HelicopterSound : public engine::Behaviour {
public:
    static constexpr float PickupVolume = 0.5f;

    // The engine winds down over the landing glide of `duration` seconds.
    void StartLanding(float duration);
    float LandingDuration() const { return _landingDuration; }
    // Mutes or unmutes the three sources after the sound switch.
    void UpdateSoundSettings();

    // The warning volume for `current` of `maximum` under `threshold` (a fraction) with the
    // volume pair (at the threshold, at zero); 0 above the threshold, with sound off, or when
    // the threshold or the maximum is not above zero.
    static float WarningVolume(float current, float maximum, float threshold, engine::Vector2 volumes, bool soundOn);

    void Fields(engine::FieldVisitor& v) override {
        v("_motorSource", _motorSource);
        v("_addHealthClip", _addHealthClip);
        v("_addFuelClip", _addFuelClip);
        v("_lowHealthSource", _lowHealthSource);
        v("_lowHealthValue", _lowHealthValue);
        v("_lowHealthVolume", _lowHealthVolume);
        v("_lowFuelSource", _lowFuelSource);
        v("_lowFuelValue", _lowFuelValue);
        v("_lowFuelVolume", _lowFuelVolume);
        v("_disableDuration", _disableDuration);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHealthChanged(float current, float maximum);
    void OnFuelChanged(float current, float maximum);
    void OnHealthPickup(float amount);
    void OnFuelPickup(float amount);
    void OnPlayerDied() { Disable(); }
    void OnEmptyFuel() { Disable(); }
    void Disable();
    void StopWarnings();
    void OnEnterPause();
    void OnExitPause() { UpdateSoundSettings(); }

    engine::Ref<engine::AudioSource> _motorSource;
    engine::AudioClipRef _addHealthClip;
    engine::AudioClipRef _addFuelClip;
    engine::Ref<engine::AudioSource> _lowHealthSource;
    float _lowHealthValue = 0.3f;
    engine::Vector2 _lowHealthVolume{0.2f, 1.0f};
    engine::Ref<engine::AudioSource> _lowFuelSource;
    float _lowFuelValue = 0.25f;
    engine::Vector2 _lowFuelVolume{0.2f, 1.0f};
    float _disableDuration = 1.0f;

    float _landingDuration = -1.0f;  // negative: not landing
};

}  // namespace game
