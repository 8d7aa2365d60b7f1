#pragma once
// What the player bought, declined and was last shown among the offers, the subscription
// state and the paying segment. Arrays are indexed by the offer type's value; the counts fix
// the sizes of new records only, a loaded record keeps the sizes it was stored with (the
// special and starter arrays grow to their full size when an offer reads them). A stored list
// that is not a list of whole numbers is replaced by a fresh one (logged) instead of making
// the whole save unreadable.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/store/JsonArchive.h"
#include "game/foundation/SmartOfferShowResult.h"
#include "game/foundation/SmartOfferType.h"
#include "game/foundation/SpecialOfferType.h"
#include "game/foundation/StarterOfferType.h"

namespace game {

ENGINE_ENUM(PlayerPayingBehaviourTypes, int, Fry = 0, Dolphin = 1, Whale = 2);

struct PurchasesData {
    static constexpr int SpecialOffersCount = 32;
    static constexpr int StarterOffersCount = 48;
    static constexpr int SmartOffersCount = 32;
    static constexpr int InitialOffersCount = 8;
    // Web payments whose grant is remembered, newest last.
    static constexpr int GrantedPaymentsMemory = 32;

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
    // Written with the grant in one save, so a paid web payment is granted once even when the
    // game stops before its keys are deleted.
    std::vector<std::string> GrantedPaymentIds;

    void OnBuySpecialOffer(SpecialOfferType type);
    bool IsSpecialOfferBuyed(SpecialOfferType type);
    void OnBuyStarterOffer(StarterOfferType type);
    void OnBuySmartOffer(SmartOfferType type);
    void OnCloseSmartOffer(SmartOfferType type);
    void OnShowStarterOffer(StarterOfferType type);

    bool IsPaymentGranted(std::string_view paymentId) const;
    void RememberGrantedPayment(const std::string& paymentId);

    friend bool operator==(const PurchasesData&, const PurchasesData&) = default;

    template <class A>
    void Serialize(A& a) {
        Counts(a, "SpecialOffers", SpecialOffers, SpecialOffersCount);
        Counts(a, "StarterOffers", StarterOffers, StarterOffersCount);
        Counts(a, "StarterOffersRejects", StarterOffersRejects, StarterOffersCount);
        Counts(a, "SmartOffers", SmartOffers, SmartOffersCount);
        Counts(a, "InitialOffers", InitialOffers, InitialOffersCount);
        Replaceable(a, "LastShowedStarterOffers", LastShowedStarterOffers, {});
        a("SmartOfferResult", SmartOfferResult);
        a("Type", Type);
        a("MoneyIAPAmount", MoneyIAPAmount);
        a("IsSubsctiptionActive", IsSubsctiptionActive);
        a("LastSubsctiptionBonusDate", LastSubsctiptionBonusDate);
        a("AutoResourceCampMode", AutoResourceCampMode);
        a("GrantedPaymentIds", GrantedPaymentIds);
    }

private:
    template <class A>
    static void Counts(A& a, std::string_view name, std::vector<int>& counts, int fullSize) {
        Replaceable(a, name, counts, std::vector<int>(static_cast<size_t>(fullSize), 0));
    }
    // Read as stored; a stored value of the wrong kind gives `fresh` instead.
    template <class A, class T>
    static void Replaceable(A& a, std::string_view name, T& member, T fresh) {
        if constexpr (A::IsReading) {
            try {
                a(name, member);
            } catch (const engine::JsonArchiveError& e) {
                member = std::move(fresh);
                ReportReplaced(name, e.what());
            }
        } else {
            a(name, member);
        }
    }
    static void ReportReplaced(std::string_view name, std::string_view why);
};

}  // namespace game
