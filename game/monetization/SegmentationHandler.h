#pragma once
// Measures the player from the save's analytics record, picks the first matching ad-behaviour
// segment and announces its interstitial pacing. Nothing calls it at start-up and nothing
// listens to the announcement: it runs where a scene or a tool calls OnFinishLoading.
#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"
#include "game/monetization/AdBehaviourData.h"
#include "game/monetization/AdBehaviourInterstitialConfig.h"
#include "game/monetization/AdBehaviourList.h"

namespace game {

struct AnalyticsData;
struct SaveData;

class SegmentationHandler final : public SingletonBehaviourDontDestroy<SegmentationHandler> {
public:
    static inline engine::Event<const AdBehaviourInterstitialConfig&> OnSetInterstitialConfig;

    // Rewarded ads per whole hour of play, the divisor 1 below two whole hours.
    static AdBehaviourData Measure(const AnalyticsData& analytics);

    void OnFinishLoading(const SaveData& data);

    // Takes effect for the next OnFinishLoading (tests, tools).
    void SetBehaviourConfig(engine::AssetRef<AdBehaviourList> config) { _behaviourConfig = std::move(config); }

    void Fields(engine::FieldVisitor& v) override { v("_behaviourConfig", _behaviourConfig); }

private:
    engine::AssetRef<AdBehaviourList> _behaviourConfig;
};

}  // namespace game
