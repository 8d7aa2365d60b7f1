#pragma once
// A sound clip is the data asset that names it and gives its length (AudioClipAsset); sources
// hold it by AudioClipRef, shared with every other reference to the same asset.
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"

namespace engine {

using AudioClip = AudioClipAsset;
using AudioClipRef = AssetRef<AudioClipAsset>;

// A clip made in code (tests, tools). A negative or non-finite length is logged and taken as 0.
AudioClipRef MakeAudioClip(std::string name, float length);

}  // namespace engine
