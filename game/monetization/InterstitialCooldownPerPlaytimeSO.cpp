/*
 * Picks a cooldown by scanning the play times from last to first: with 60 and 300, a playtime of
 * 300 gets the entry for 60.
 */
#include "game/monetization/InterstitialCooldownPerPlaytimeSO.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(InterstitialCooldownPerPlaytimeSO);

int InterstitialCooldownPerPlaytimeSO::GetCooldown(int playtime) const {
    for (size_t i = Playtime.size(); i-- > 0;)
        if (Playtime[i] < playtime) return i < Cooldown.size() ? Cooldown[i] : DefaultCooldown;
    return DefaultCooldown;
}

}  // namespace game
