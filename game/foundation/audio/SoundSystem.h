#pragma once
// The game's one-shot sounds. Playing comes with the audio settings; until then a sound
// request is accepted and nothing plays.
#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"

namespace game {

class SoundSystem final : public SingletonBehaviourDontDestroy<SoundSystem> {
public:
    void PlaySound(const engine::AssetRef<engine::AudioClipAsset>& /*clip*/, float /*volume*/) {}
};

}  // namespace game
