#pragma once
// The player segments in the order they are tried, each with its interstitial pacing. Entry 0
// is the default: it is never tested and answers when no other entry matches.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/monetization/AdBehaviour.h"
#include "game/monetization/AdBehaviourData.h"
#include "game/monetization/AdBehaviourInterstitialConfig.h"

namespace game {

struct AdBehaviourSettings {
    engine::AssetRef<AdBehaviour> Behaviour;
    engine::AssetRef<AdBehaviourInterstitialConfig> Config;

    void Fields(engine::FieldVisitor& v) {
        v("Behaviour", Behaviour);
        v("Config", Config);
    }
};

class AdBehaviourList final : public engine::DataAsset {
public:
    std::vector<AdBehaviourSettings> Behaviours;

    // The first entry from index 1 on whose behaviour the player meets, else entry 0; an entry
    // without a behaviour never matches. An empty list (refused when loaded from a file)
    // answers an empty pair.
    AdBehaviourSettings GetBehaviour(const AdBehaviourData& data) const;

    void Fields(engine::FieldVisitor& v) override { v("Behaviours", Behaviours); }

protected:
    // Refuses an empty list, entries without a configuration and tested entries without a
    // behaviour.
    void OnEnable() override;
};

}  // namespace game
