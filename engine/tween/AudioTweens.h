#pragma once
// Tween shortcuts on an audio source (its target).
#include "engine/tween/Tween.h"

namespace engine {

class AudioSource;

// Fades the source's volume to `to` (0..1).
Tween DOFade(AudioSource* source, float to, float duration);

}  // namespace engine
