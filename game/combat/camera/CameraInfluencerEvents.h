#pragma once
// Influencers announce themselves to the follow point when the helicopter comes near.
#include "engine/core/Event.h"
#include "game/combat/camera/ICameraInfluencer.h"

namespace game {

struct CameraInfluencerEvents {
    static inline engine::Event<ICameraInfluencer&> OnRegister;
    static inline engine::Event<ICameraInfluencer&> OnUnregister;

    static void Register(ICameraInfluencer& influencer) { OnRegister.Invoke(influencer); }
    static void Unregister(ICameraInfluencer& influencer) { OnUnregister.Invoke(influencer); }
};

}  // namespace game
