#pragma once
// What the hub shows of the store: whether it is initialised and a product's localised price
// text. The purchase service registers itself here while it lives; with nothing registered
// the store is not ready and no price text is known.
#include <optional>
#include <string>

#include "game/foundation/ShopProductNames.h"

namespace game {

class IStorePriceSeam {
public:
    virtual ~IStorePriceSeam() = default;

    virtual bool IsInitialized() = 0;
    // The product's price as the store words it for the player ("99,00 ₽"); empty when unknown.
    virtual std::string GetLocalizedPrice(ShopProductNames product) = 0;

    // The registered implementation, or nullptr. The registrant clears it before it goes away.
    static IStorePriceSeam* Current() { return s_current; }
    static void SetCurrent(IStorePriceSeam* store) { s_current = store; }

    // False with nothing registered.
    static bool IsReady() { return s_current && s_current->IsInitialized(); }
    // The price text of a ready store; none otherwise (or when the store has no text for it).
    static std::optional<std::string> PriceText(ShopProductNames product) {
        if (!IsReady()) return std::nullopt;
        std::string text = s_current->GetLocalizedPrice(product);
        if (text.empty()) return std::nullopt;
        return text;
    }

private:
    static inline IStorePriceSeam* s_current = nullptr;
};

}  // namespace game
