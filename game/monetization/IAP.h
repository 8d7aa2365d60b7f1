#pragma once
// The game's purchase service. Every paid item is bought through MakePurchase with a product of
// the catalogue and a grant: through the platform store, or, for players in Russia while the
// remote switch "Yookassa" allows it, as a web payment (the payment API over https, its page in
// the system browser, its status polled until it is final; a payment still open at the end of
// a run is looked at again at the next start). It initialises the store at start, restores the
// owned one-time products at every start and on request, and answers the store seams the price
// service, the shop, the currency panels and the remove-ads button read, so they all agree.
//
// One purchase runs at a time: MakePurchase while one runs is refused (logged), and so is a
// web purchase while an earlier web payment is still open (that payment is looked at again
// instead). A failed or cancelled purchase drops its grant. A web payment is granted once:
// its id is remembered in the save with the grant, before its keys are deleted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/InitialOfferType.h"
#include "game/foundation/ShopProductNames.h"
#include "game/foundation/SingletonBehaviour.h"
#include "game/foundation/SmartOfferType.h"
#include "game/foundation/SpecialOfferType.h"
#include "game/foundation/StarterOfferType.h"
#include "game/foundation/SubscriptionOfferType.h"
#include "game/foundation/WeaponTypes.h"
#include "game/foundation/payments/IPurchaseSeam.h"
#include "game/foundation/payments/IStorePriceSeam.h"
#include "game/foundation/save/SkipAdsSaveData.h"
#include "game/monetization/ProductGrants.h"
#include "services/store/IStoreSdk.h"

namespace engine {
class GameObject;
}

namespace game {

struct SaveData;
class InAppSettings;
class StoreCatalogue;
class YookassaSettings;

ENGINE_ENUM(PurchaseRoute, int, Store, Web);
ENGINE_ENUM(PurchaseOutcome, int, Granted, Failed, Cancelled);

class IAP final : public SingletonBehaviour<IAP>, public IPurchaseSeam, public IStorePriceSeam {
public:
    static constexpr std::string_view RandomChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::string_view CancelStatus = "canceled";
    static constexpr std::string_view SuccessStatus = "succeeded";
    static constexpr int MaxPendingCounter = 50;
    static constexpr std::string_view PaymentDescription = "Покупка товара Rotorgale: ";
    static constexpr int IdempotenceKeyLength = 16;
    // Seconds between status checks: of a payment made in this run, of one resumed at start.
    static constexpr float NewPaymentCooldown = 2.0f;
    static constexpr float ResumedPaymentCooldown = 5.0f;
    // Real seconds a web purchase waits for its receipt address before it fails.
    static constexpr double MailWaitSeconds = 10.0;

    // Never raised; nothing listens (kept for the offer code).
    static inline engine::Event<const std::string&, float, const std::string&, const std::string&, const std::string&> OnInApp;
    static inline engine::Event<WeaponTypes> OnBuyWeapon;
    static inline engine::Event<float> OnBuySubscription;
    // A purchase ended (a web payment resumed at start too), and a one-time product restored.
    static inline engine::Event<ShopProductNames, PurchaseRoute, PurchaseOutcome> OnPurchaseFinished;
    static inline engine::Event<ShopProductNames> OnProductRestored;

    // The store library is initialised and the device online.
    bool IsInitialized() override;
    // Runs `onSuccessfulPurchase` once when the purchase succeeds; nothing on failure.
    void MakePurchase(ShopProductNames product, float price, engine::Action onSuccessfulPurchase) override;
    std::string GetLocalizedPrice(ShopProductNames product) override;
    // The player is in Russia and the remote switch allows web payments.
    bool Yookassa() const;
    // Asks the store for the owned products and grants them (saved at once).
    void RestorePurchases();
    // Completes the purchase in flight: its grant runs once.
    void SuccessfulPurchase();
    // Drops the purchase in flight and the payment keys.
    void ClearPurchase();
    void BuyWeapon(WeaponTypes type) { OnBuyWeapon.Invoke(type); }
    void OnEnterMail(const std::string& mail);
    // The paying segment, as each load of the save sets it.
    static void RecalculatePayBehaviour(SaveData& data, const InAppSettings& settings);
    // `length` characters uniform over RandomChars, from the operating system's random source.
    static std::string GenerateRandomKey(int length);

    // A purchase is running (from MakePurchase until it ends).
    bool IsPurchaseInFlight() const { return _purchaseInFlight; }
    // The id of the web payment being polled ("" when none).
    const std::string& PolledPaymentId() const { return _lastPaymendId; }
    bool IsPolling() const { return IsRunning(_waitingPaymentResultCoroutine); }

    // The offers' grants.
    void OnBuyInitialOffer(InitialOfferType type);
    void OnBuySubscriptionOffer(SubscriptionOfferType type);
    void OnBuySpecialOffer(SpecialOfferType type);
    void OnBuyStarterOffer(StarterOfferType type);
    void OnBuySmartOffer(SmartOfferType type);
    void OnBuySkipAdsSpecialOffer(SkipAdsTypes type);
    void AddSkipAds(int amount);
    void EnableSubscription();
    void CheckDailySubscriptionRewards();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void AfterInit() override;
    void OnDestroy() override;

private:
    void InitializeIAP();
    void InitializeResultCallback(services::StoreStatus status, const std::string& message,
                                  const std::vector<services::StoreProduct>& products);
    void TryToGetYookassaRemoteConfig();
    void OnLoadSave(SaveData& data);
    engine::Routine RestorePurchaseCoroutine(std::vector<services::StoreProduct> products);
    bool RestoreGrant(const std::string& productName);
    void CallSDKPurchase(ShopProductNames product);
    void IAPCallback(services::StoreStatus status, const std::string& message, const services::StoreProduct& product,
                     const std::optional<services::StoreProductObject>& object, const std::string& receipt);
    void ShowPaymentBlocker();
    void DestroyPaymentBlocker();
    // The purchase in flight ends without its grant.
    void EndPurchase();
    void FailPurchase(PurchaseOutcome outcome, std::string_view why);
    void SaveNow();
    std::optional<ShopProductNames> ProductOfStoreId(const std::string& storeId) const;

    // The web route.
    engine::Routine MakePaymentRequest(ShopProductNames product);
    engine::Routine SendPaymentRequest(std::string body, std::string storeId);
    engine::Routine YookassaWaitingResultCoroutine(std::string paymentId, std::string storeId, bool forPurchaseInFlight);
    void StartPolling(const std::string& paymentId, const std::string& storeId, float cooldown, bool forPurchaseInFlight);
    void ResumeWebPayment();
    void OnWebPaymentSucceeded(const std::string& paymentId, const std::string& storeId, bool forPurchaseInFlight);
    void OnWebPaymentCanceled(const std::string& storeId, bool forPurchaseInFlight);
    void DeletePaymentKeys();
    std::string Authorization() const;

    engine::AssetRef<InAppSettings> _iapSettings;
    engine::AssetRef<StoreCatalogue> _catalogue;
    engine::PrefabRef _paymentBlockerPrefab;
    SoldWeapons _weapons;
    std::string paymentURL;
    std::string waitForPaymentResultURL;
    bool _isYookassaTestShop = false;
    engine::AssetRef<YookassaSettings> _yookassa;
    // The app's own link scheme: the payment page sends the player back to "<scheme>://return".
    std::string _appUrlScheme = "heli";

    engine::RoutineHandle _waitingPaymentResultCoroutine;
    float _waitingCooldown = NewPaymentCooldown;
    std::string _idempotenceKey;
    std::string _lastPaymendId;
    std::string _email;
    bool _isEmailCatched = false;

    engine::Action _onSuccessfulPurchase;
    ShopProductNames _lastBuyedProduct = ShopProductNames::Money_1;
    float _lastBuyedProductPrice = 0.0f;
    PurchaseRoute _route = PurchaseRoute::Store;
    bool _purchaseInFlight = false;
    engine::Ref<engine::GameObject> _paymentBlocketUI;
    bool _isWaitForLoadScene = false;
    bool _yookassaRemoteFlag = true;
    bool _storeInitialized = false;
};

}  // namespace game
