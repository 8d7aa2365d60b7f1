/*
 * Chooses a player's ad pacing by trying the segments in list order, and checks the list when the
 * asset is enabled.
 */
#include "game/monetization/AdBehaviourList.h"

#include <string>

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(AdBehaviour);
ENGINE_ASSET(AdBehaviourInterstitialConfig);
ENGINE_ASSET(AdBehaviourList);

AdBehaviourSettings AdBehaviourList::GetBehaviour(const AdBehaviourData& data) const {
    if (Behaviours.empty()) return {};
    for (size_t i = 1; i < Behaviours.size(); ++i) {
        const AdBehaviour* behaviour = Behaviours[i].Behaviour.TryGet();
        // Where segments overlap, position decides: if entries 1 and 2 both match, entry 1 is
        // returned, so a narrower segment must stand before a wider one.
        if (behaviour && behaviour->IsEqual(data)) return Behaviours[i];
    }
    return Behaviours.front();
}

void AdBehaviourList::OnEnable() {
    if (Behaviours.empty()) Reject("Behaviours", "the list needs its default entry");
    for (size_t i = 0; i < Behaviours.size(); ++i) {
        // The index is zero-based: a third entry without pacing is reported as
        // Behaviours[2].Config.
        const std::string field = "Behaviours[" + std::to_string(i) + "]";
        if (!Behaviours[i].Config) Reject(field + ".Config", "empty entry");
        // Entry 0 is never tested: its behaviour may stay empty.
        if (i > 0 && !Behaviours[i].Behaviour) Reject(field + ".Behaviour", "empty entry");
    }
}

}  // namespace game
