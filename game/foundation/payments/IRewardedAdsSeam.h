#pragma once
// The two rewarded-ad calls the payment handlers and the rewarded buttons make. The ads system
// registers itself here while it lives (an implementation registered before it stays in place);
// with nothing registered no rewarded ad can be shown.
#include "engine/core/Event.h"
#include "game/foundation/RewardedPlacementTypes.h"

namespace game {

class IRewardedAdsSeam {
public:
    virtual ~IRewardedAdsSeam() = default;

    virtual bool IsReadyToShowRewarded() = 0;
    // Runs `actionOnRewarded` once the player has earned the reward; nothing otherwise.
    virtual void TryToShowRewarded(RewardedPlacementTypes type, engine::Action actionOnRewarded) = 0;

    // The registered implementation, or nullptr. The registrant clears it before it goes away.
    static IRewardedAdsSeam* Current() { return s_current; }
    static void SetCurrent(IRewardedAdsSeam* ads) { s_current = ads; }

private:
    static inline IRewardedAdsSeam* s_current = nullptr;
};

}  // namespace game
