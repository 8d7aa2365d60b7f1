/*
 * Sends the game's haptic requests to the device through two gates: the player's vibration switch,
 * then a minimum gap in real time. A request stopped at either is dropped, not queued, and leaves
 * the stored time alone. One that passes both is mapped to a device pattern and restarts the gap.
 */
#include "game/foundation/audio/VibrateSystem.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "game/foundation/audio/Settings.h"

namespace game {

ENGINE_COMPONENT(VibrateSystem);

namespace {

// The device offers eight patterns; each of the game's kinds takes the nearest in feel.
bool ToDeviceHaptic(TapticTypes type, engine::HapticTypes& out) {
    switch (type) {
        case TapticTypes::Light: out = engine::HapticTypes::LightImpact; return true;
        case TapticTypes::Medium: out = engine::HapticTypes::MediumImpact; return true;
        case TapticTypes::Heavy: out = engine::HapticTypes::HeavyImpact; return true;
        case TapticTypes::Click: out = engine::HapticTypes::Selection; return true;
        case TapticTypes::VeryLight: out = engine::HapticTypes::RigidImpact; return true;
        case TapticTypes::VeryVeryLight: out = engine::HapticTypes::Success; return true;
        case TapticTypes::Explode: out = engine::HapticTypes::Failure; return true;
        case TapticTypes::Ringtone: out = engine::HapticTypes::Warning; return true;
    }
    // Reached only by a value outside the named kinds; `out` is left as it was and no pulse is
    // sent.
    return false;
}

}  // namespace

void VibrateSystem::TryToTaptic(TapticTypes type) {
    if (!Settings::Vibrate()) return;
    const float now = engine::Time::realtimeSinceStartup();
    // Strictly longer than the gap: at 0.1 s, after a tap at 5.00 one at 5.05 is dropped and one
    // at 5.20 plays.
    if (!(now - _lastTapticTime > _minTimeBwTaptic)) return;
    engine::HapticTypes haptic{};
    if (ToDeviceHaptic(type, haptic)) engine::Device::Get().Haptic(haptic);
    _lastTapticTime = now;
}

}  // namespace game
