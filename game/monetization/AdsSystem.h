#pragma once
// The game's ad placements.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/foundation/InterstitialPlacementTypes.h"
#include "game/foundation/RewardedPlacementTypes.h"

namespace game {

class AdsSystem : public engine::Behaviour {
public:
    // An interstitial request passed the gate (before its delay).
    static inline engine::Event<InterstitialPlacementTypes> OnShowInterstitial;
    // A rewarded request passed the gate.
    static inline engine::Event<RewardedPlacementTypes> OnShowRewarded;
    // An ad break is due: the notice offers it to the player.
    static inline engine::Event<> OnNeedToShowAdPause;
};

}  // namespace game
