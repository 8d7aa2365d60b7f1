#pragma once
// The answer of a payment. Ads and store payments only ever answer Success; AdsUnavailable and
// PurchaseCanceled exist for callers that switch over every kind.
#include <optional>

#include "engine/core/Enum.h"
#include "game/foundation/payments/Price.h"

namespace game {

ENGINE_ENUM(PriceResultType, int, Success = 0, NotEnoughResources = 1, AdsUnavailable = 2, PurchaseCanceled = 3,
            Failed = 4);

class PriceResult {
public:
    static PriceResult Success(const game::Price& price) { return PriceResult(PriceResultType::Success, price); }
    static PriceResult Fail(PriceResultType type, std::optional<Price> price) {
        return PriceResult(type, std::move(price));
    }

    PriceResultType ResultType() const { return _resultType; }
    // The price this answers; none when the payment was asked without one.
    const std::optional<game::Price>& Price() const { return _price; }
    bool IsSuccess() const { return _resultType == PriceResultType::Success; }

private:
    PriceResult(PriceResultType type, std::optional<game::Price> price) : _resultType(type), _price(std::move(price)) {}

    PriceResultType _resultType;
    std::optional<game::Price> _price;
};

}  // namespace game
