#pragma once
// What the player bought, declined and was last shown among the offers, the subscription
// state and the paying segment. Arrays are indexed by the offer type's value; the counts fix
// the sizes of new records only, a loaded record keeps the sizes it was stored with.
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "game/foundation/SmartOfferShowResult.h"
#include "game/foundation/StarterOfferType.h"

namespace game {

ENGINE_ENUM(PlayerPayingBehaviourTypes, int, Fry = 0, Dolphin = 1, Whale = 2);

struct PurchasesData {
    static constexpr int SpecialOffersCount = 32;
    static constexpr int StarterOffersCount = 48;
    static constexpr int SmartOffersCount = 32;
    static constexpr int InitialOffersCount = 8;

    std::vector<int> SpecialOffers = std::vector<int>(SpecialOffersCount, 0);  // purchases per offer
    std::vector<int> StarterOffers = std::vector<int>(StarterOffersCount, 0);  // 1 once bought
    std::vector<int> StarterOffersRejects = std::vector<int>(StarterOffersCount, 0);  // minus the declines
    std::vector<int> SmartOffers = std::vector<int>(SmartOffersCount, 0);      // 1 once bought
    std::vector<int> InitialOffers = std::vector<int>(InitialOffersCount, 0);  // 1 once bought
    std::vector<StarterOfferType> LastShowedStarterOffers;  // oldest first
    std::optional<SmartOfferShowResult> SmartOfferResult;   // none until a smart offer was shown
    PlayerPayingBehaviourTypes Type = PlayerPayingBehaviourTypes::Fry;
    int MoneyIAPAmount = 0;  // currency-bundle offers bought
    bool IsSubsctiptionActive = false;
    engine::DateTime LastSubsctiptionBonusDate = engine::DateTime::UtcNow();
    bool AutoResourceCampMode = false;

    friend bool operator==(const PurchasesData&, const PurchasesData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("SpecialOffers", SpecialOffers);
        a("StarterOffers", StarterOffers);
        a("StarterOffersRejects", StarterOffersRejects);
        a("SmartOffers", SmartOffers);
        a("InitialOffers", InitialOffers);
        a("LastShowedStarterOffers", LastShowedStarterOffers);
        a("SmartOfferResult", SmartOfferResult);
        a("Type", Type);
        a("MoneyIAPAmount", MoneyIAPAmount);
        a("IsSubsctiptionActive", IsSubsctiptionActive);
        a("LastSubsctiptionBonusDate", LastSubsctiptionBonusDate);
        a("AutoResourceCampMode", AutoResourceCampMode);
    }
};

}  // namespace game
