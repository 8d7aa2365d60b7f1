#pragma once
// A registered influencer and how far its pull has eased in (0..1). The influencer is a scene
// object: once destroyed the handle reads as none and the state eases out.
#include "engine/core/Ref.h"
#include "game/combat/camera/ICameraInfluencer.h"

namespace game {

struct InfluencerState {
    engine::Ref<ICameraInfluencer> Influencer;
    float Influence = 0.0f;
};

}  // namespace game
