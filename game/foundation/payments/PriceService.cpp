/*
 * Checks and makes payments by the kind of price. Currency is settled at once against the save, so
 * its callback runs before Pay returns, with success or a failure. Ads and store prices are passed
 * to their handlers along with the callback, and the answer comes from there. Pay does not repeat
 * the CanPay check, so callers have to ask first.
 */
#include "game/foundation/payments/PriceService.h"

#include "engine/core/Log.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/payments/IPurchaseSeam.h"
#include "game/foundation/payments/IRewardedAdsSeam.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

namespace {

bool IsCurrency(PriceType type) { return type == PriceType::SoftCurrency || type == PriceType::HardCurrency; }

// Every kind but HardCurrency comes out as Soft, so IsCurrency must have been checked first.
CurrencyType CurrencyOf(PriceType type) {
    return type == PriceType::HardCurrency ? CurrencyType::Hard : CurrencyType::Soft;
}

}  // namespace

void ReportPriceResult(const PriceCallback& callback, const PriceResult& result) {
    if (!callback) return;
    try {
        callback(result);
    } catch (...) {
        engine::Log::CurrentException("price callback");
    }
}

PriceService::PriceService(std::unique_ptr<IAdsPaymentHandler> adsHandler, std::unique_ptr<IIapPaymentHandler> iapHandler)
    : _adsHandler(std::move(adsHandler)), _iapHandler(std::move(iapHandler)) {}

bool PriceService::CanPay(const Price* price) {
    if (!price) return false;
    if (IsCurrency(price->Type)) {
        SaveSystem* save = SaveSystem::Instance();
        return save && save->Resources().Get(CurrencyOf(price->Type)) >= price->Amount;
    }
    if (price->Type == PriceType::Ads) {
        IRewardedAdsSeam* ads = IRewardedAdsSeam::Current();
        // A count of zero or less is refused here because the ads handler takes it as already
        // watched and would report success without an ad. Readiness is asked once, not for each ad
        // of the sequence.
        return price->Amount > 0 && ads && ads->IsReadyToShowRewarded();
    }
    if (price->Type == PriceType::InAppPurchase) {
        IPurchaseSeam* store = IPurchaseSeam::Current();
        return store && store->IsInitialized();
    }
    return false;
}

void PriceService::Pay(const Price* price, PriceCallback callback) {
    if (!price) {
        ReportPriceResult(callback, PriceResult::Fail(PriceResultType::Failed, std::nullopt));
        return;
    }
    if (IsCurrency(price->Type)) {
        SaveSystem* save = SaveSystem::Instance();
        if (!save) {
            // Nothing to take the currency from: a failure, never a free item.
            engine::Log::Error("PriceService: no save record to pay from");
            ReportPriceResult(callback, PriceResult::Fail(PriceResultType::Failed, *price));
            return;
        }
        // TrySpend has the last word on the balance, so a sum spent since CanPay said yes ends in
        // NotEnoughResources.
        const bool paid = save->Resources().TrySpend(CurrencyOf(price->Type), price->Amount);
        ReportPriceResult(callback, paid ? PriceResult::Success(*price)
                                         : PriceResult::Fail(PriceResultType::NotEnoughResources, *price));
        return;
    }
    if (price->Type == PriceType::Ads) {
        if (_adsHandler) _adsHandler->Pay(price->Amount, *price, std::move(callback));
        return;
    }
    if (price->Type == PriceType::InAppPurchase) {
        if (_iapHandler) _iapHandler->Pay(price->ProductName, price->AnalyticsUsdPrice, *price, std::move(callback));
        return;
    }
    // Any other kind is ignored and never answered.
}

}  // namespace game
