/*
 * Creates a named clip asset, checking the length first so that NaN, infinity and negative values
 * are all stored as 0.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClipRef MakeAudioClip(std::string name, float length) {
    if (!std::isfinite(length) || length < 0.0f) {
        Log::Errorf("Audio clip '{}' has an invalid length ({}); using 0", name, length);
        length = 0.0f;
    }
    AudioClipRef clip = MakeAsset<AudioClipAsset>();
    clip->SetName(std::move(name));
    clip->SetLength(length);
    return clip;
}

}  // namespace engine
