#include "game/foundation/save/PurchasesData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/Saturating.h"

namespace game {
namespace {

// A shorter array becomes the full size: the old entries keep their indices, zeros follow.
void Grow(std::vector<int>& counts, int fullSize) {
    if (counts.size() < static_cast<size_t>(fullSize)) counts.resize(static_cast<size_t>(fullSize), 0);
}

// The entry at the type's value, the index held to the array (an empty array, which has no
// entry to hold it to, is made the full size first).
int& Entry(std::vector<int>& counts, int index, int fullSize) {
    if (counts.empty()) counts.assign(static_cast<size_t>(fullSize), 0);
    const int last = static_cast<int>(counts.size()) - 1;
    return counts[static_cast<size_t>(std::clamp(index, 0, last))];
}

template <class E>
int Index(E type) {
    return static_cast<int>(type);
}

}  // namespace

void PurchasesData::ReportReplaced(std::string_view name, std::string_view why) {
    engine::Log::Warningf("save repaired: IAP.{} was unreadable, now its default ({})", name, why);
}

void PurchasesData::OnBuySpecialOffer(SpecialOfferType type) {
    Grow(SpecialOffers, SpecialOffersCount);
    int& count = Entry(SpecialOffers, Index(type), SpecialOffersCount);
    count = SaturatingAdd(count, 1);
}

bool PurchasesData::IsSpecialOfferBuyed(SpecialOfferType type) {
    Grow(SpecialOffers, SpecialOffersCount);
    return Entry(SpecialOffers, Index(type), SpecialOffersCount) > 0;
}

void PurchasesData::OnBuyStarterOffer(StarterOfferType type) {
    Grow(StarterOffers, StarterOffersCount);
    Entry(StarterOffers, Index(type), StarterOffersCount) = 1;
}

void PurchasesData::OnBuySmartOffer(SmartOfferType type) {
    SmartOfferResult = SmartOfferShowResult(type, true);
    Entry(SmartOffers, Index(type), SmartOffersCount) = 1;
}

void PurchasesData::OnCloseSmartOffer(SmartOfferType type) { SmartOfferResult = SmartOfferShowResult(type, false); }

void PurchasesData::OnShowStarterOffer(StarterOfferType type) {
    LastShowedStarterOffers.push_back(type);
    // A loaded list may be longer still: it is brought back to the memory's size.
    while (LastShowedStarterOffers.size() > static_cast<size_t>(GlobalConstants::LastStarterOfferMemory))
        LastShowedStarterOffers.erase(LastShowedStarterOffers.begin());
}

bool PurchasesData::IsPaymentGranted(std::string_view paymentId) const {
    return std::find(GrantedPaymentIds.begin(), GrantedPaymentIds.end(), paymentId) != GrantedPaymentIds.end();
}

void PurchasesData::RememberGrantedPayment(const std::string& paymentId) {
    if (paymentId.empty() || IsPaymentGranted(paymentId)) return;
    GrantedPaymentIds.push_back(paymentId);
    while (GrantedPaymentIds.size() > static_cast<size_t>(GrantedPaymentsMemory))
        GrantedPaymentIds.erase(GrantedPaymentIds.begin());
}

}  // namespace game
