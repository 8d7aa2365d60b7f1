/*
 * Plays the click sound with a haptic before it, after it or not at all; a vibrate or sound system
 * that has no instance is skipped without stopping the other.
 */
#include "game/interface/PressFeedback.h"

#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/audio/TapticTypes.h"
#include "game/foundation/audio/VibrateSystem.h"

namespace game {

void PressFeedback() {
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Light);
    ClickSound();
}

void ClickFeedback() {
    ClickSound();
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Click);
}

void ClickSound() {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->Click();
}

}  // namespace game
