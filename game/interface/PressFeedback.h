#pragma once
// The feedback of an interface press: a light haptic, then the click sound.
namespace game {

void PressFeedback();
// The click sound alone.
void ClickSound();

}  // namespace game
