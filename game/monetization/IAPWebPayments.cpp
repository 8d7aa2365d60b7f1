// IAP's web route: the create request, the status poll, the resume at start and the grant.
#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/net/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/store/PreferenceStore.h"
#include "game/foundation/GlobalGamePrefs.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/monetization/IAP.h"
#include "game/monetization/KitStoreProduct.h"
#include "game/monetization/RestorePurchaseService.h"
#include "game/monetization/YookassaSettings.h"
#include "kit/Analytics.h"

namespace game {
namespace {

// Both the create request and each status check cap the answer body at this size.
constexpr std::size_t MaxAnswerBytes = 64 * 1024;
constexpr std::size_t MaxPaymentIdLength = 64;
constexpr double RequestTimeoutSeconds = 30.0;

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a
// non-ASCII byte can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsLoopbackHost(std::string_view url) {
    std::string_view rest = url.substr(url.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // Tested before the port is cut off: the colons inside an IPv6 address would end the host at
    // "[".
    if (rest.starts_with("[::1]")) return true;
    const std::string host = Lower(rest.substr(0, rest.find(':')));
    return host == "localhost" || host.starts_with("127.");
}

// https, or plain http to this machine (loopback test servers).
bool IsPaymentApiAddress(std::string_view url) {
    if (!engine::IsOpenableUrl(url)) return false;
    const std::string scheme = Lower(url.substr(0, url.find("://")));
    return scheme == "https" || (scheme == "http" && IsLoopbackHost(url));
}

bool IsHttpsAddress(std::string_view url) {
    return engine::IsOpenableUrl(url) && Lower(url.substr(0, url.find("://"))) == "https";
}

// An id safe to put in an address: letters, digits, '-' and '_'.
bool IsPaymentId(std::string_view id) {
    // The empty id is refused by name because all_of is true for an empty range. The id is
    // appended as it is to the status address, so a '/' or '?' in it would change the request.
    return !id.empty() && id.size() <= MaxPaymentIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// Two decimals and a point whatever the device's language ("0.00", en-US).
std::string RoublesText(int roubles) { return fmt::format("{:.2f}", static_cast<double>(roubles)); }

// A failed request, malformed JSON and JSON that is not an object all come back as a null value.
// Callers need no separate check, since contains and find on null simply find nothing.
nlohmann::json ReadObject(const engine::HttpResponse& response) {
    if (!response.Succeeded()) return {};
    // The false turns parse exceptions off; bad text then gives a discarded value, which is_object
    // refuses.
    nlohmann::json doc = nlohmann::json::parse(response.body, nullptr, false);
    return doc.is_object() ? doc : nlohmann::json();
}

// A missing key and a value of another type look the same to the caller: an "id" of 12, a number,
// reads as empty text.
std::string TextAt(const nlohmann::json& doc, std::string_view key) {
    const auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Why a request did not answer as hoped, without anything the answer carried.
std::string Failure(const engine::HttpResponse& r) {
    // An answer that arrived but lacked the expected fields is reported by its status, so "HTTP
    // 200" here means the body was the trouble.
    if (r.IsTransportError()) return r.errorMessage;
    return fmt::format("HTTP {}", r.status);
}

engine::HttpClient& Http() { return engine::Runtime::Current().System<engine::HttpClient>(); }

}  // namespace

// Builds the HTTP Basic value from "shop:key" for the test or the live shop. Empty text means that
// the settings or one of the two parts is missing, and SendPaymentRequest stops on it before
// sending.
std::string IAP::Authorization() const {
    const YookassaSettings* settings = _yookassa.TryGet();
    if (!settings) return {};
    const std::string shop = settings->GetMerchantID(_isYookassaTestShop);
    const std::string key = settings->GetKey(_isYookassaTestShop);
    if (shop.empty() || key.empty()) return {};
    return "Basic " + engine::Base64::Encode(shop + ":" + key);
}

// Prepares all of the body that does not depend on the player, waits for the receipt address, adds
// the receipt and hands over to SendPaymentRequest. Each early exit goes through FailPurchase, so
// the purchase does not stay open.
engine::Routine IAP::MakePaymentRequest(ShopProductNames product) {
    const YookassaSettings* settings = _yookassa.TryGet();
    if (!settings) {
        FailPurchase(PurchaseOutcome::Failed, "no web payment settings are set");
        co_return;
    }
    const std::string price = RoublesText(settings->GetPrice(product));
    const std::string description = settings->GetDescription(product);
    const auto store = services::StoreSdk::Current();
    std::string storeId = store ? store->StoreIdentifier(std::string(engine::EnumName(product))) : std::string();
    // Without a store, or without an id in it, the enum name stands in, so the prefs and a later
    // resume still have a text to find the product by.
    if (storeId.empty()) storeId = std::string(engine::EnumName(product));
    nlohmann::ordered_json body;
    body["amount"] = {{"value", price}, {"currency", "RUB"}};
    body["capture"] = true;
    body["confirmation"] = {{"type", "redirect"}, {"return_url", _appUrlScheme + "://return"}};
    body["description"] = std::string(PaymentDescription) + description;

    // Fixed once before the loop, so the wait is bounded in seconds whatever the frame rate. The
    // flag is tested before the deadline, so an address that is already there is still taken when
    // the time has run out.
    const double deadline = engine::Time::realtimeSinceStartupAsDouble() + MailWaitSeconds;
    while (!_isEmailCatched) {
        if (engine::Time::realtimeSinceStartupAsDouble() > deadline) {
            FailPurchase(PurchaseOutcome::Failed, "no receipt address came for the payment");
            co_return;
        }
        co_await engine::NextFrame{};
    }
    nlohmann::ordered_json item;
    item["description"] = description;
    item["quantity"] = "1.000";
    // The same price text as the payment's amount, for one item, so the receipt adds up to what is
    // charged.
    item["amount"] = {{"value", price}, {"currency", "RUB"}};
    item["vat_code"] = 4;
    item["payment_mode"] = "full_prepayment";
    item["payment_subject"] = "commodity";
    item["measure"] = "piece";
    body["receipt"] = {{"customer", {{"email", _email}}}, {"items", nlohmann::ordered_json::array({item})}};
    co_await SendPaymentRequest(body.dump(), storeId);
}

// Creates the payment, then stores it, starts the poll and opens the page. The address and the
// credentials are checked before anything is sent, and the answer's id and page before anything is
// stored, so a failure leaves the stored keys as they were.
engine::Routine IAP::SendPaymentRequest(std::string body, std::string storeId) {
    if (!IsPaymentApiAddress(paymentURL)) {
        FailPurchase(PurchaseOutcome::Failed, "the payment API address is not an https address");
        co_return;
    }
    const std::string authorization = Authorization();
    if (authorization.empty()) {
        FailPurchase(PurchaseOutcome::Failed, "no shop credentials are configured");
        co_return;
    }
    // The payment API uses this key to recognise a repeat of one request, so each purchase needs a
    // new one.
    _idempotenceKey = GenerateRandomKey(IdempotenceKeyLength);
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = paymentURL;
    request.body = std::move(body);
    request.timeoutSeconds = RequestTimeoutSeconds;
    request.maxResponseBytes = MaxAnswerBytes;
    request.Header("Authorization", authorization).Header("Idempotence-Key", _idempotenceKey).Header("Content-Type", "application/json");
    const auto op = Http().Send(std::move(request));
    co_await op;
    const nlohmann::json answer = ReadObject(op->Result());
    // Covers transport errors, HTTP errors and unreadable bodies in one test, because ReadObject
    // turns them all into null.
    if (!answer.contains("confirmation")) {
        FailPurchase(PurchaseOutcome::Failed, "the payment was not created (" + Failure(op->Result()) + ")");
        co_return;
    }
    const std::string paymentId = TextAt(answer, "id");
    // A confirmation that is not an object gives an empty page address, which the https check
    // below turns into a failed purchase.
    const std::string page = answer["confirmation"].is_object() ? TextAt(answer["confirmation"], "confirmation_url") : "";
    if (!IsPaymentId(paymentId)) {
        FailPurchase(PurchaseOutcome::Failed, "the payment API answered no usable payment id");
        co_return;
    }
    if (!IsHttpsAddress(page)) {
        // Never opened: only an https payment page is handed to the browser.
        FailPurchase(PurchaseOutcome::Failed, "the payment page '" + engine::UrlForLog(page) + "' is not an https address");
        co_return;
    }
    // Written together now that the payment exists, the product first: an id never stands
    // beside another purchase's product.
    engine::PlayerPrefs::SetString(GlobalGamePrefs::YookassaProductName, storeId);
    // ResumeWebPayment looks for this key first; while it is present, the payment is taken up
    // again at the next start.
    engine::PlayerPrefs::SetString(GlobalGamePrefs::YookassaLastPaymentId, paymentId);
    StartPolling(paymentId, storeId, NewPaymentCooldown, true);
    // Comes last because the player leaves the app here and may not return to this run; by now the
    // keys are set and the poll has begun.
    engine::Device::OpenURL(page);
}

// One poll runs at a time: the earlier routine is stopped before its handle is overwritten, or it
// would go on with nothing left to stop it by.
void IAP::StartPolling(const std::string& paymentId, const std::string& storeId, float cooldown, bool forPurchaseInFlight) {
    StopRoutine(_waitingPaymentResultCoroutine);
    _lastPaymendId = paymentId;
    _waitingCooldown = cooldown;
    _waitingPaymentResultCoroutine = StartRoutine(YookassaWaitingResultCoroutine(paymentId, storeId, forPurchaseInFlight));
}

// Asks for the payment's status until it is cancelled, succeeded or pending too often. The texts
// are taken by value because the routine outlives its caller: ResumeWebPayment's local strings are
// gone by the second check. `forPurchaseInFlight` tells a purchase of this run, which must be
// closed here, from a resumed one, which has only its stored keys.
engine::Routine IAP::YookassaWaitingResultCoroutine(std::string paymentId, std::string storeId, bool forPurchaseInFlight) {
    if (!IsPaymentApiAddress(waitForPaymentResultURL)) {
        engine::Log::Error("IAP: the payment status address is not an https address; payment " + paymentId +
                           " is kept for a later start");
        if (forPurchaseInFlight) EndPurchase();
        co_return;
    }
    int pending = 0;
    while (pending < MaxPendingCounter) {
        engine::HttpRequest request = engine::HttpRequest::Get(waitForPaymentResultURL + paymentId);
        request.timeoutSeconds = RequestTimeoutSeconds;
        request.maxResponseBytes = MaxAnswerBytes;
        request.Header("Authorization", Authorization());
        const auto op = Http().Send(std::move(request));
        co_await op;
        if (!op->Result().Succeeded()) {
            // Not counted: the payment's state is unknown, not pending.
            co_await engine::WaitForSeconds(_waitingCooldown);
            continue;
        }
        const std::string status = TextAt(ReadObject(op->Result()), "status");
        if (status == CancelStatus) {
            OnWebPaymentCanceled(storeId, forPurchaseInFlight);
            co_return;
        }
        if (status == SuccessStatus) {
            OnWebPaymentSucceeded(paymentId, storeId, forPurchaseInFlight);
            co_return;
        }
        // Reached for any status but the two above. The count rises here alone, so failed requests
        // between the checks do not bring the loop nearer its end.
        ++pending;
        co_await engine::WaitForSeconds(_waitingCooldown);
    }
    engine::Log::Warningf("IAP: payment {} was still pending after {} checks; it is looked at again at the next start",
                          paymentId, MaxPendingCounter);
    if (forPurchaseInFlight) EndPurchase();
}

// Takes up the payment an earlier run left in the prefs. It passes false for
// `forPurchaseInFlight`, so the outcome is worked out from the stored store id and leaves the
// state of a current purchase alone.
void IAP::ResumeWebPayment() {
    if (!engine::PlayerPrefs::HasKey(GlobalGamePrefs::YookassaLastPaymentId)) return;
    const std::string paymentId = engine::PlayerPrefs::GetString(GlobalGamePrefs::YookassaLastPaymentId);
    const std::string storeId = engine::PlayerPrefs::GetString(GlobalGamePrefs::YookassaProductName);
    const SaveSystem* save = SaveSystem::Instance();
    // Without a save record the poll still starts; OnWebPaymentSucceeded looks for the record and
    // the earlier grant again.
    if (save && save->Data().IAP.IsPaymentGranted(paymentId)) {
        // Granted and saved before the keys could go.
        DeletePaymentKeys();
        return;
    }
    // The stored text will become part of the status address, so it passes the same test as a
    // fresh id.
    if (!IsPaymentId(paymentId)) {
        engine::Log::Error("IAP: the stored web payment id is not one the payment API gives; its keys are dropped");
        DeletePaymentKeys();
        return;
    }
    // Whatever the route is now: a payment already made is still granted when it completes.
    StartPolling(paymentId, storeId, ResumedPaymentCooldown, false);
}

void IAP::OnWebPaymentCanceled(const std::string& storeId, bool forPurchaseInFlight) {
    // Copied before ClearPurchase runs, so the event below can still name the product. A resumed
    // payment maps its store id back instead; if nothing matches, the keys go and no event is
    // sent.
    const std::optional<ShopProductNames> product = forPurchaseInFlight ? _lastBuyedProduct : ProductOfStoreId(storeId);
    if (forPurchaseInFlight) ClearPurchase();
    else DeletePaymentKeys();
    if (product) OnPurchaseFinished.Invoke(*product, PurchaseRoute::Web, PurchaseOutcome::Cancelled);
}

// Grants a paid purchase through the buyer's callback while that purchase still runs, otherwise by
// name through RestorePurchaseService. What could prevent the grant is checked first, and those
// exits keep the keys so that the next start tries again.
void IAP::OnWebPaymentSucceeded(const std::string& paymentId, const std::string& storeId, bool forPurchaseInFlight) {
    SaveSystem* save = SaveSystem::Instance();
    if (!save) {
        engine::Log::Error("IAP: no save record to grant web payment " + paymentId + " into; it is kept for the next start");
        if (forPurchaseInFlight) EndPurchase();
        return;
    }
    if (save->Data().IAP.IsPaymentGranted(paymentId)) {
        engine::Log::Warning("IAP: web payment " + paymentId + " was granted before; it is not granted again");
        if (forPurchaseInFlight) ClearPurchase();
        else DeletePaymentKeys();
        return;
    }
    const std::optional<ShopProductNames> product = forPurchaseInFlight ? _lastBuyedProduct : ProductOfStoreId(storeId);
    const bool byCallback = forPurchaseInFlight && _purchaseInFlight && _onSuccessfulPurchase;
    RestorePurchaseService* byName = RestorePurchaseService::Instance();
    // Must come before the id is remembered: a remembered payment counts as granted, so the next
    // start would drop its keys with nothing given.
    if (!byCallback && !byName) {
        engine::Log::Error("IAP: nothing can grant web payment " + paymentId + "; it is kept for the next start");
        if (forPurchaseInFlight) EndPurchase();
        return;
    }
    // Remembered in the record the grant is saved with: granted at most once.
    save->Data().IAP.RememberGrantedPayment(paymentId);
    const auto store = services::StoreSdk::Current();
    if (product && store) {
        // Only the revenue report depends on the store's product object; without one the report is
        // skipped and the grant goes on.
        if (const auto object = store->ProductObject(std::string(engine::EnumName(*product)))) {
            const quorvel::StoreProduct paid = KitStoreProduct(*object, "");
            quorvel::Analytics::SendIapRevenueNonValidated(&paid, "_yookassa");
        }
    }
    if (byCallback) {
        SuccessfulPurchase();
        // Saves the goods and the remembered id together. The other branch needs no call of its
        // own, because MakePurchase saves.
        save->Save();
    } else {
        if (forPurchaseInFlight) DestroyPaymentBlocker();
        byName->MakePurchase(product ? std::string_view(engine::EnumName(*product)) : std::string_view(storeId));
    }
    // The keys go after the save. If the run ends between the two, the next start finds the id
    // among the granted ones and only drops the keys.
    if (forPurchaseInFlight) ClearPurchase();
    else DeletePaymentKeys();
    if (product) OnPurchaseFinished.Invoke(*product, PurchaseRoute::Web, PurchaseOutcome::Granted);
}

}  // namespace game
