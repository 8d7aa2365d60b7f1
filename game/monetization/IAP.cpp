/*
 * Runs a purchase from request to grant over one of two routes, the platform store or a web
 * payment. AfterInit schedules the store's start-up; its answer marks the store ready and starts a
 * restore routine that waits for the save, regrants owned products and then picks up an open web
 * payment. MakePurchase records the product, the grant and the route before it calls out, and the
 * store's answer comes back through IAPCallback to either SuccessfulPurchase or FailPurchase.
 * Those steps share one set of fields describing a single purchase, so the in-flight flag has to
 * be set before the call and cleared before listeners or the grant run.
 */
#include "game/monetization/IAP.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/store/PreferenceStore.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/GlobalGamePrefs.h"
#include "game/foundation/InAppSettings.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/InternetConnectionSystem.h"
#include "game/foundation/payments/IRemoteConfigSeam.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/monetization/IPaymentBlocker.h"
#include "game/monetization/PaymentBlockerUIEvents.h"
#include "game/monetization/StoreCatalogue.h"
#include "game/monetization/KitStoreProduct.h"
#include "game/monetization/YookassaSettings.h"
#include "kit/Ads.h"
#include "kit/Analytics.h"

namespace game {

ENGINE_COMPONENT(IAP);

namespace {

constexpr std::string_view RemoteSwitchKey = "Yookassa";
constexpr float RemoteRetryDelay = 5.0f;

// The enumerator's spelling is the identifier given to the store for buying and for prices, so
// renaming an enumerator changes which product is asked for.
std::string Name(ShopProductNames product) { return std::string(engine::EnumName(product)); }

}  // namespace

void IAP::Fields(engine::FieldVisitor& v) {
    v("_iapSettings", _iapSettings);
    v("_catalogue", _catalogue);
    v("_paymentBlockerPrefab", _paymentBlockerPrefab);
    SoldWeaponFields(v, _weapons);
    v("paymentURL", paymentURL);
    v("waitForPaymentResultURL", waitForPaymentResultURL);
    v("_isYookassaTestShop", _isYookassaTestShop);
    v("_yookassa", _yookassa);
    v("_appUrlScheme", _appUrlScheme);
}

void IAP::AfterInit() {
    SingletonBehaviour::AfterInit();
    engine::Object::DontDestroyOnLoad(gameObject());
    float delay = Initializer::IAPBaseStartTime;
    // The key is written on the first run, so the first-start delay applies once and later runs
    // use the base delay.
    if (!engine::PlayerPrefs::HasKey(GlobalGamePrefs::FirstLaunchIAP)) {
        engine::PlayerPrefs::SetInt(GlobalGamePrefs::FirstLaunchIAP, 1);
        delay = Initializer::IAPFirstStartTime;
    }
    Invoke([this] { InitializeIAP(); }, delay);
    ListenWhileEnabled(PaymentBlockerUIEvents::OnGetMail, &IAP::OnEnterMail);
    ListenWhileEnabled(SaveSystem::OnLoadSave, &IAP::OnLoadSave);
    // Both store seams answer from this one service, or neither does (another registrant
    // holding one of them keeps both).
    if (!IPurchaseSeam::Current() && !IStorePriceSeam::Current()) {
        IPurchaseSeam::SetCurrent(this);
        IStorePriceSeam::SetCurrent(this);
    } else {
        engine::Log::Warning("IAP: another store service is registered; it keeps answering");
    }
}

// Each seam is cleared only while it still points here, so destroying this object never
// unregisters another service, and no pointer to a dead object stays behind.
void IAP::OnDestroy() {
    if (IPurchaseSeam::Current() == this) IPurchaseSeam::SetCurrent(nullptr);
    if (IStorePriceSeam::Current() == this) IStorePriceSeam::SetCurrent(nullptr);
}

// Needs the successful init callback, the library's own state and a connection. With no connection
// system the device counts as online. MakePurchase checks this before it picks a route, so web
// purchases need a ready store too.
bool IAP::IsInitialized() {
    const auto store = services::StoreSdk::Current();
    const InternetConnectionSystem* connection = InternetConnectionSystem::Instance();
    return _storeInitialized && store && store->IsInitialized() && (!connection || connection->IsOnline());
}

// Here a missing connection system means no: without a known country the purchase takes the store
// route.
bool IAP::Yookassa() const {
    const InternetConnectionSystem* connection = InternetConnectionSystem::Instance();
    return connection && connection->IsRussia() && _yookassaRemoteFlag;
}

// Gives an empty string while the store is not ready, so callers have to cope with a price that
// has no text yet.
std::string IAP::GetLocalizedPrice(ShopProductNames product) {
    const auto store = services::StoreSdk::Current();
    return store && IsInitialized() ? store->LocalizedPriceText(Name(product)) : std::string();
}

void IAP::InitializeIAP() {
    const auto store = services::StoreSdk::Current();
    if (!store) {
        engine::Log::Warning("IAP: no store library; the store stays unavailable");
        TryToGetYookassaRemoteConfig();
        return;
    }
    std::vector<services::StoreProductDefinition> catalogue;
    if (const StoreCatalogue* c = _catalogue.TryGet()) catalogue = c->Definitions();
    else engine::Log::Error("IAP: no store catalogue is set; the store sells nothing");
    // The callback holds a Ref instead of a raw pointer because the answer can come after this
    // object is gone; it is then dropped.
    const engine::Ref<IAP> self(this);
    store->Initialize(catalogue, [self](services::StoreStatus status, const std::string& message,
                                        const std::vector<services::StoreProduct>& products) {
        if (IAP* iap = self.TryGet()) iap->InitializeResultCallback(status, message, products);
    });
}

void IAP::InitializeResultCallback(services::StoreStatus status, const std::string& message,
                                   const std::vector<services::StoreProduct>& products) {
    engine::Log::Info("Колбэк инициализации " + std::string(engine::EnumName(status)) + ", message: " + message);
    // On any other status the ready flag stays false and no restore starts, but the remote switch
    // is still read below.
    if (status == services::StoreStatus::Success) {
        _storeInitialized = true;
        StartRoutine(RestorePurchaseCoroutine(products));
    }
    TryToGetYookassaRemoteConfig();
}

void IAP::TryToGetYookassaRemoteConfig() {
    if (!IRemoteConfigSeam::IsReady()) {
        // Tries again every 5 seconds without a limit. Until a read succeeds the flag keeps its
        // initial value, true.
        Invoke([this] { TryToGetYookassaRemoteConfig(); }, RemoteRetryDelay);
        return;
    }
    const std::string value = IRemoteConfigSeam::Current()->GetRemoteConfigValue(RemoteSwitchKey, "1");
    // "0" alone turns the web route off; any other text leaves it on.
    _yookassaRemoteFlag = value != "0";
    engine::Log::Info(_yookassaRemoteFlag ? "Удаленно включили Юкассу" : "Удаленно выключили Юкассу");
}

void IAP::OnLoadSave(SaveData& data) {
    // Despite its name, true means the save has loaded. RestorePurchaseCoroutine waits for it,
    // since grants write into the save.
    _isWaitForLoadScene = true;
    const InAppSettings defaults;
    const InAppSettings* settings = _iapSettings.TryGet();
    RecalculatePayBehaviour(data, settings ? *settings : defaults);
}

void IAP::RecalculatePayBehaviour(SaveData& data, const InAppSettings& settings) {
    // No rule gives Dolphin; with the shipped thresholds every payer is Fry.
    if (data.Analytics.PurchasesCount() < settings.MinimumDolphinIAPCount) return;
    data.IAP.Type = settings.WhaleAverageRevenue <= 0.0f ? PlayerPayingBehaviourTypes::Whale : PlayerPayingBehaviourTypes::Fry;
}

// The list is taken by value because the routine can be suspended long after the store callback
// that lent it has returned.
engine::Routine IAP::RestorePurchaseCoroutine(std::vector<services::StoreProduct> products) {
    while (!_isWaitForLoadScene) co_await engine::WaitForSeconds(1.0);
    bool granted = false;
    for (const services::StoreProduct& product : products) {
        // Consumables are skipped because this runs at every start and would pay them out again;
        // inactive products are not owned now.
        if (product.Type == services::StoreProductType::Consumable || !product.Active) continue;
        // RestoreGrant stands on the left so that it runs for each product. With the operands
        // swapped, the first grant would make || skip the rest.
        granted = RestoreGrant(product.Name) || granted;
    }
    // A restored product survives a stop before the next write point.
    if (granted) SaveNow();
    // Comes last, so the save is loaded by the time a web payment can be granted.
    ResumeWebPayment();
}

bool IAP::RestoreGrant(const std::string& productName) {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !GrantOneTimeProduct(save->Data(), productName, _weapons)) return false;
    // A name that matches no enumerator raises no event, yet the result is still true, so the
    // caller saves the grant.
    if (const auto product = engine::EnumFromName<ShopProductNames>(productName)) OnProductRestored.Invoke(*product);
    return true;
}

void IAP::RestorePurchases() {
    const auto store = services::StoreSdk::Current();
    if (!store) return;
    const engine::Ref<IAP> self(this);
    store->RestorePurchases(
        [self](services::StoreStatus status, const std::string&, const services::StoreProduct& product,
               const std::optional<services::StoreProductObject>&, const std::string&) {
            IAP* iap = self.TryGet();
            if (!iap || status != services::StoreStatus::Success) return;
            if (iap->RestoreGrant(product.Name)) iap->SaveNow();
        },
        [] {});
}

void IAP::SaveNow() {
    if (SaveSystem* save = SaveSystem::Instance()) save->Save();
}

// A refusal here only logs: the grant is dropped without a call and OnPurchaseFinished is not
// raised, so callers must not wait for it.
void IAP::MakePurchase(ShopProductNames product, float price, engine::Action onSuccessfulPurchase) {
    if (!IsInitialized()) {
        engine::Log::Info("IAP: the store is not ready; " + Name(product) + " is not bought");
        return;
    }
    if (_purchaseInFlight) {
        engine::Log::Warningf("IAP: the purchase of {} is still running; {} is refused", Name(_lastBuyedProduct),
                              Name(product));
        return;
    }
    // Read once, so a change of the remote switch or the country halfway cannot move a running
    // purchase to the other route.
    const bool web = Yookassa();
    if (web && engine::PlayerPrefs::HasKey(GlobalGamePrefs::YookassaLastPaymentId)) {
        // One web payment at a time: the open one may still be paid, so it is looked at again.
        const std::string open = engine::PlayerPrefs::GetString(GlobalGamePrefs::YookassaLastPaymentId);
        // The polling check keeps a second poller off the same payment. The last argument is false
        // because no purchase is in flight at this point.
        if (!IsPolling()) StartPolling(open, engine::PlayerPrefs::GetString(GlobalGamePrefs::YookassaProductName),
                                       NewPaymentCooldown, false);
        engine::Log::Warningf("IAP: the web payment {} is still open; {} is refused until it ends", open, Name(product));
        return;
    }
    _onSuccessfulPurchase = std::move(onSuccessfulPurchase);
    _lastBuyedProduct = product;
    _lastBuyedProductPrice = price;
    _route = web ? PurchaseRoute::Web : PurchaseRoute::Store;
    // Set, along with the route, before the store is called: IAPCallback ignores an answer that
    // finds either one unset, even one that comes at once.
    _purchaseInFlight = true;
    ShowPaymentBlocker();
    CallSDKPurchase(product);
    // Looked up again after the call, because an immediate success has already destroyed the
    // overlay and reset the reference.
    engine::GameObject* overlay = _paymentBlocketUI.TryGet();
    if (IPaymentBlocker* blocker = overlay ? overlay->GetComponent<IPaymentBlocker>() : nullptr) blocker->Launch(web);
}

void IAP::ShowPaymentBlocker() {
    if (!_paymentBlockerPrefab) {
        engine::Log::Warning("IAP: no payment overlay is set");
        return;
    }
    engine::GameObject* overlay = engine::Instantiate(_paymentBlockerPrefab);
    _paymentBlocketUI = engine::Ref<engine::GameObject>(overlay);
}

void IAP::DestroyPaymentBlocker() {
    if (engine::GameObject* overlay = _paymentBlocketUI.TryGet()) engine::Object::Destroy(overlay);
    _paymentBlocketUI.Reset();
}

void IAP::CallSDKPurchase(ShopProductNames product) {
    // Coming back from the store or the browser shows no app-open ad.
    quorvel::Ads::SkipNextAppOpen();
    if (_route == PurchaseRoute::Web) {
        // An address left from an earlier purchase must not be taken for this one.
        _isEmailCatched = false;
        _email.clear();
        StartRoutine(MakePaymentRequest(product));
        return;
    }
    const engine::Ref<IAP> self(this);
    // Relies on MakePurchase having passed IsInitialized, which requires a current store.
    services::StoreSdk::Current()->Buy(
        Name(product), [self](services::StoreStatus status, const std::string& message, const services::StoreProduct& p,
                              const std::optional<services::StoreProductObject>& object, const std::string& receipt) {
            if (IAP* iap = self.TryGet()) iap->IAPCallback(status, message, p, object, receipt);
        });
}

void IAP::IAPCallback(services::StoreStatus status, const std::string& message, const services::StoreProduct&,
                      const std::optional<services::StoreProductObject>& object, const std::string& receipt) {
    engine::Log::Info("Status = " + std::string(engine::EnumName(status)));
    if (!_purchaseInFlight || _route != PurchaseRoute::Store) {
        // Nothing of ours is waiting for it: an answer out of turn grants nothing.
        engine::Log::Warning("IAP: a store answer came with no store purchase running; it is ignored");
        return;
    }
    if (status != services::StoreStatus::Success) {
        FailPurchase(status == services::StoreStatus::Cancel ? PurchaseOutcome::Cancelled : PurchaseOutcome::Failed, message);
        return;
    }
    // Copied first, because the grant may start another purchase and overwrite _lastBuyedProduct
    // before the event below is raised.
    const ShopProductNames product = _lastBuyedProduct;
    SuccessfulPurchase();
    if (object) quorvel::Analytics::SendIapRevenue(KitStoreProduct(*object, receipt), receipt);
    OnPurchaseFinished.Invoke(product, PurchaseRoute::Store, PurchaseOutcome::Granted);
}

void IAP::SuccessfulPurchase() {
    engine::Log::Info("SuccessfulPurchase");
    DestroyPaymentBlocker();
    // The grant is moved out and the flag cleared before it runs, so a second call finds nothing
    // to pay and the grant itself may start a new purchase.
    const engine::Action grant = std::exchange(_onSuccessfulPurchase, engine::Action());
    _purchaseInFlight = false;
    if (!grant) return;
    engine::Log::Info("Call _onSuccessfulPurchase");
    if (SaveSystem* save = SaveSystem::Instance()) save->Data().Analytics.AddIAP(_lastBuyedProduct);
    // A throwing grant is logged and goes no further, so IAPCallback still reports the revenue and
    // the finished event.
    try {
        grant();
    } catch (...) {
        engine::Log::CurrentException("IAP: the grant of " + Name(_lastBuyedProduct));
    }
}

void IAP::EndPurchase() {
    _onSuccessfulPurchase = engine::Action();
    _purchaseInFlight = false;
}

void IAP::FailPurchase(PurchaseOutcome outcome, std::string_view why) {
    engine::Log::Warningf("IAP: the purchase of {} via {} ended as {}: {}", Name(_lastBuyedProduct), engine::EnumName(_route),
                          engine::EnumName(outcome), why);
    // Ends the purchase before the event, so a listener can start a new one right away.
    // EndPurchase leaves the product and route in place for the event's arguments.
    EndPurchase();
    OnPurchaseFinished.Invoke(_lastBuyedProduct, _route, outcome);
}

// Unlike FailPurchase this raises no event; the grant disappears silently.
void IAP::ClearPurchase() {
    EndPurchase();
    DeletePaymentKeys();
}

void IAP::DeletePaymentKeys() {
    // The id first: a product key alone never grants anything.
    engine::PlayerPrefs::DeleteKey(GlobalGamePrefs::YookassaLastPaymentId);
    engine::PlayerPrefs::DeleteKey(GlobalGamePrefs::YookassaProductName);
    engine::PlayerPrefs::DeleteKey(GlobalGamePrefs::XsollaLastOrderId);
    engine::PlayerPrefs::DeleteKey(GlobalGamePrefs::XsollaProductName);
}

// The catalogue is asked first, then the text is tried as an enumerator name; empty when neither
// knows it.
std::optional<ShopProductNames> IAP::ProductOfStoreId(const std::string& storeId) const {
    if (const StoreCatalogue* c = _catalogue.TryGet())
        if (const StoreCatalogueEntry* e = c->FindByStoreId(storeId)) return e->Product;
    // A key that holds the product's own name.
    return engine::EnumFromName<ShopProductNames>(storeId);
}

void IAP::OnEnterMail(const std::string& mail) {
    _email = mail;
    // Set for empty text too. CallSDKPurchase resets the flag and the address when a web purchase
    // begins.
    _isEmailCatched = true;
}

// RandomChars holds 62 characters, so a key of 16 has 62^16, about 4.8e28, possible values.
std::string IAP::GenerateRandomKey(int length) { return engine::Random::OsRandomString(length, RandomChars); }

}  // namespace game
