#pragma once
// Interstitial cooldowns by play time: from each play time on, its cooldown; before the first,
// the default. Held by the ad placements for designers; the kit's own cooldowns are in force.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class InterstitialCooldownPerPlaytimeSO : public engine::DataAsset {
public:
    int DefaultCooldown = 0;
    std::vector<int> Playtime;  // ascending, seconds
    std::vector<int> Cooldown;  // seconds, one per play time

    // The cooldown of the last play time below `playtime`; the default when none is.
    int GetCooldown(int playtime) const;

    void Fields(engine::FieldVisitor& v) override {
        v("DefaultCooldown", DefaultCooldown);
        v("Playtime", Playtime);
        v("Cooldown", Cooldown);
    }

protected:
    void OnEnable() override {
        if (Playtime.size() != Cooldown.size()) Reject("Cooldown", "needs one cooldown per play time");
    }
};

}  // namespace game
