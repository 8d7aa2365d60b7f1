#pragma once
// The interstitial request the windows make. The ads system registers itself here while it
// lives (an implementation registered before it stays in place); with nothing registered every
// request is refused silently, and no caller waits on it.
#include "game/foundation/InterstitialPlacementTypes.h"

namespace game {

class IInterstitialAdsSeam {
public:
    virtual ~IInterstitialAdsSeam() = default;

    // Asks for an interstitial at `type` after `delay` seconds of game time; false when refused.
    virtual bool TryToShowInterstitial(InterstitialPlacementTypes type, float delay) = 0;

    // The registered implementation, or nullptr. The registrant clears it before it goes away.
    static IInterstitialAdsSeam* Current() { return s_current; }
    static void SetCurrent(IInterstitialAdsSeam* ads) { s_current = ads; }

    // Through the registered implementation; false when there is none.
    static bool Request(InterstitialPlacementTypes type, float delay) {
        return s_current && s_current->TryToShowInterstitial(type, delay);
    }

private:
    static inline IInterstitialAdsSeam* s_current = nullptr;
};

}  // namespace game
