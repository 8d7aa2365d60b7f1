#pragma once
// The last smart offer shown and whether it was bought; it steers the next smart offer.
#include <string>

#include "game/foundation/SmartOfferType.h"

namespace game {

struct SmartOfferShowResult {
    SmartOfferType ShowedType = SmartOfferType::Smart_Offer_Start_1;
    bool IsPurchased = false;

    SmartOfferShowResult() = default;
    SmartOfferShowResult(SmartOfferType showedType, bool isPurchased)
        : ShowedType(showedType), IsPurchased(isPurchased) {}

    // "<type name>: True" or "<type name>: False".
    std::string Debug() const {
        return std::string(engine::EnumName(ShowedType)) + ": " + (IsPurchased ? "True" : "False");
    }

    friend bool operator==(const SmartOfferShowResult&, const SmartOfferShowResult&) = default;

    template <class A>
    void Serialize(A& a) {
        a("ShowedType", ShowedType);
        a("IsPurchased", IsPurchased);
    }
};

}  // namespace game
