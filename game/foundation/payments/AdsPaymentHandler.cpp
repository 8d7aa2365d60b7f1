#include "game/foundation/payments/AdsPaymentHandler.h"

#include "engine/core/Log.h"
#include "game/foundation/payments/IRewardedAdsSeam.h"
#include "game/foundation/payments/PriceService.h"

namespace game {

namespace {

// One step of the sequence; the reward of each ad runs the next step with one ad fewer.
// Stateless on purpose: the pending payment lives only in the closures handed to the ads.
void ShowNext(int adsLeft, const Price& price, const PriceCallback& callback) {
    if (adsLeft <= 0) {
        ReportPriceResult(callback, PriceResult::Success(price));
        return;
    }
    IRewardedAdsSeam* ads = IRewardedAdsSeam::Current();
    if (!ads) {
        engine::Log::Warning("AdsPaymentHandler: no rewarded ads service, the payment is not made");
        return;
    }
    ads->TryToShowRewarded(RewardedPlacementTypes::FreeMoney,
                           engine::Action([adsLeft, price, callback] { ShowNext(adsLeft - 1, price, callback); }));
}

}  // namespace

void AdsPaymentHandler::Pay(int adsCount, const Price& price, PriceCallback callback) {
    ShowNext(adsCount, price, callback);
}

}  // namespace game
