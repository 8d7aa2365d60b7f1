/*
 * Chooses the interstitial configuration for a player once the save data is loaded. Measure
 * reduces the analytics to play time, sessions, rewarded ads per hour and purchases; the behaviour
 * list picks by these, and the result is announced through OnSetInterstitialConfig.
 */
#include "game/monetization/SegmentationHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/foundation/save/SaveData.h"

namespace game {

ENGINE_COMPONENT(SegmentationHandler);

namespace {

constexpr int SecondsPerHour = 3600;
constexpr int MinimumHoursForRate = 2;

}  // namespace

AdBehaviourData SegmentationHandler::Measure(const AnalyticsData& analytics) {
    const int hours = analytics.Playtime / SecondsPerHour;
    // Under two whole hours (none, or one) the count itself is the rate.
    const int divisor = hours < MinimumHoursForRate ? 1 : hours;
    // Whole-number division throughout: 7200 seconds and 5 rewarded ads give 5 / 2 = 2, while 7199
    // seconds count as one hour and give 5.
    return AdBehaviourData(analytics.Playtime, analytics.SessionCount, analytics.RewardedCount() / divisor,
                           analytics.PurchasesCount());
}

void SegmentationHandler::OnFinishLoading(const SaveData& data) {
    const AdBehaviourData player = Measure(data.Analytics);
    AdBehaviourSettings picked;
    if (const AdBehaviourList* list = _behaviourConfig.TryGet()) picked = list->GetBehaviour(player);
    if (const AdBehaviourInterstitialConfig* config = picked.Config.TryGet()) {
        OnSetInterstitialConfig.Invoke(*config);
        return;
    }
    engine::Log::Error("SegmentationHandler: no ad-behaviour configuration to pick from; the default one is announced");
    // Static, so the reference handed to listeners stays valid after this method returns.
    static const AdBehaviourInterstitialConfig defaults;
    OnSetInterstitialConfig.Invoke(defaults);
}

}  // namespace game
