#pragma once
// Counters and histories that analytics and the ad and offer rules read. Counters stick at
// the int maximum instead of overflowing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/save/AnalyticMissionsData.h"
#include "game/foundation/InterstitialPlacementTypes.h"
#include "game/foundation/RewardedPlacementTypes.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/ShopProductNames.h"

namespace game {

struct AnalyticsData {
    int SessionCount = 0;
    int Playtime = 0;  // seconds
    int Earn = 0;      // all currency added through PlayerResourcesData::Add
    int Spend = 0;     // all currency spent through PlayerResourcesData::TrySpend
    std::map<ShopProductNames, int> Purchases;
    std::map<RewardedPlacementTypes, int> Rewarded;
    std::map<InterstitialPlacementTypes, int> Interstitials;
    // Achievement names; nothing in the game adds any, so they are kept as stored text.
    std::vector<std::string> Achievements;
    std::vector<std::string> TutorialEventsRegistered;
    std::vector<AnalyticMissionsData> Missions;

    void AddIAP(ShopProductNames product) { Count(Purchases, product); }
    void AddRewarded(RewardedPlacementTypes placement) { Count(Rewarded, placement); }
    void AddInterstitial(InterstitialPlacementTypes placement) { Count(Interstitials, placement); }
    int GetIAP(ShopProductNames product) const { return Lookup(Purchases, product); }
    int GetRewarded(RewardedPlacementTypes placement) const { return Lookup(Rewarded, placement); }
    int GetInterstitial(InterstitialPlacementTypes placement) const { return Lookup(Interstitials, placement); }
    int PurchasesCount() const { return Sum(Purchases); }
    int RewardedCount() const { return Sum(Rewarded); }

    void AddMissionData(std::string id, int playtime, int reward);
    // True (and the id recorded) the first time an id is offered, false afterwards.
    bool TryToRegisterTutorialEvent(const std::string& id);

    friend bool operator==(const AnalyticsData&, const AnalyticsData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("SessionCount", SessionCount);
        a("Playtime", Playtime);
        a("Earn", Earn);
        a("Spend", Spend);
        a("Purchases", Purchases);
        a("Rewarded", Rewarded);
        a("Interstitials", Interstitials);
        a("Achievements", Achievements);
        a("TutorialEventsRegistered", TutorialEventsRegistered);
        a("Missions", Missions);
    }

private:
    template <class K>
    static void Count(std::map<K, int>& counts, K key) {
        int& count = counts.try_emplace(key, 0).first->second;
        count = SaturatingAdd(count, 1);
    }
    template <class K>
    static int Lookup(const std::map<K, int>& counts, K key) {
        const auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    }
    template <class K>
    static int Sum(const std::map<K, int>& counts) {
        int64_t total = 0;  // a few dozen ints cannot overflow 64 bits
        for (const auto& entry : counts) total += entry.second;
        return SaturateToInt(total);
    }
};

}  // namespace game
