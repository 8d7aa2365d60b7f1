#pragma once
// The feedback of an interface press: a light haptic, then the click sound.
namespace game {

void PressFeedback();
// The click sound with the selection ("Click") haptic.
void ClickFeedback();
// The click sound alone.
void ClickSound();

}  // namespace game
