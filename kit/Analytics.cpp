/*
 * Sends events and revenue records to the analytics providers, and makes them from ad callbacks
 * and store receipts. Initialize fills the static provider table, hooks the static handlers to the
 * ad provider and may send a session event; Reset undoes this and is also the first step of
 * Initialize. Sends go through ExecuteOnProviders, which filters the providers and contains their
 * exceptions, except for the non-validated purchase path, which calls AppMetrica directly. The ad
 * provider has to exist before Initialize runs, because its hooks are added there.
 */
#include "kit/Analytics.h"

#include <charconv>
#include <climits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/net/Json.h"
#include "kit/Ads.h"
#include "kit/AppMetricaAnalytics.h"
#include "kit/FacebookAnalytics.h"
#include "kit/FirebaseAnalytics.h"
#include "kit/IAdsProvider.h"
#include "kit/TenjinAnalytics.h"
#include "kit/UsdCurrency.h"

namespace quorvel {
namespace {

// "quantity" as an integer (a number or a text of digits); anything else counts as 1.
int ReadQuantity(const engine::JsonReader& entry) {
    // Wider than the result on purpose: the text "3000000000" still parses into 64 bits, and the
    // range check at the end then turns it into 1.
    std::int64_t value = 1;
    if (entry.IsNumber()) {
        const double d = entry.AsDouble(1.0);
        // A fraction does not survive the round trip through an integer: 2.5 becomes 2, differs
        // from the original and counts as 1, while 2.0 passes.
        if (d != static_cast<double>(static_cast<std::int64_t>(d))) return 1;
        value = entry.AsInt(1);
    } else if (entry.IsString()) {
        const std::string text = entry.AsString();
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(text.data(), end, value);
        // The parse has to use up the whole text: "3x" reads as 3 but stops before the end, so the
        // result is 1.
        if (error != std::errc() || at != end || text.empty()) return 1;
    } else {
        return 1;
    }
    return value < INT_MIN || value > INT_MAX ? 1 : static_cast<int>(value);
}

// The reason only: the receipt itself is a secret.
void WarnInvalidReceipt(std::string_view reason) {
    engine::Log::Warning(fmt::format("[Analytics] Invalid IAP receipt: {}.", reason));
}

}  // namespace

void Analytics::Initialize(const AnalyticsSettings& settings) {
    // Starts from a clean state, so a second call neither hooks the same ad provider twice nor
    // keeps the old providers.
    Reset();
    // Stored before any set-up below, so code that reads Analytics::Settings while it starts sees
    // the new values.
    Settings = settings;
    UsdCurrency::Initialize();
    Providers = {
        {AnalyticsProviderType::AppMetrica, std::make_shared<AppMetricaAnalytics>()},
        {AnalyticsProviderType::Facebook, std::make_shared<FacebookAnalytics>()},
        {AnalyticsProviderType::Firebase, std::make_shared<FirebaseAnalytics>()},
        {AnalyticsProviderType::Tenjin, std::make_shared<TenjinAnalytics>()},
    };
    // A provider whose set-up throws is logged but stays in the table and still gets later calls.
    // The others are set up regardless.
    for (const auto& [type, provider] : Providers) {
        try {
            provider->Initialize(Settings);
        } catch (...) {
            engine::Log::CurrentException("analytics provider set-up");
        }
    }
    // With no ad provider at this point, nothing is hooked until the next Initialize. Revenue is
    // hooked whatever SendAdShowEventsToAppMetrica says; that flag covers the lifecycle events
    // alone.
    if (const auto& ads = Ads::Provider()) {
        _adsProvider = ads;
        ads->OnAdRevenue.Add(&Analytics::OnAdRevenue);
        if (Settings.SendAdShowEventsToAppMetrica) Subscribe(*ads);
    }
    // Comes last because it needs the filled table: sent before that, the event would find no
    // provider to go to.
    if (Settings.SendSessionEventToAppMetrica) SendEvent(AnalyticsProviderType::AppMetrica, "new_session");
}

void Analytics::Reset() {
    // The hooks come off the provider remembered by Initialize, not off the current
    // Ads::Provider(), which may be another one by now. If the remembered one is gone, its events
    // went with it. Unsubscribe is called even when the flag kept Subscribe from running, so this
    // step does not depend on Settings.
    if (auto ads = _adsProvider.lock()) {
        ads->OnAdRevenue.Remove(&Analytics::OnAdRevenue);
        Unsubscribe(*ads);
    }
    _adsProvider.reset();
    // Providers may look at the table while they go: empty it first.
    auto providers = std::move(Providers);
    Providers.clear();
    // Drops the table's references. A provider that a caller still holds from Provider() lives on.
    providers.clear();
    // Cleared after the providers: one that calls Analytics::Log while it is destroyed is still
    // filtered by the settings it ran with.
    Settings = AnalyticsSettings{};
    UsdCurrency::Reset();
}

// Compares the exact type, not a mask, so a combination of bits finds nothing. EnabledProviders
// plays no part: a disabled provider is returned as well. Null before Initialize and after Reset.
std::shared_ptr<IAnalyticsProvider> Analytics::Provider(AnalyticsProviderType type) {
    for (const auto& [t, provider] : Providers) {
        if (t == type) return provider;
    }
    return nullptr;
}

// Keep in step with Unsubscribe: a hook added here but not removed there would still fire after
// Reset. OnAdRevenue is hooked separately, in Initialize.
void Analytics::Subscribe(IAdsProvider& p) {
    p.OnAdStarted.Add(&Analytics::OnAdStarted);
    p.OnAdRequestFailed.Add(&Analytics::OnAdRequestFailed);
    p.OnAdCompleted.Add(&Analytics::OnAdCompleted);
    p.OnLocalAdCompleted.Add(&Analytics::OnLocalAdCompleted);
    p.OnAdLoaded.Add(&Analytics::OnAdLoaded);
    p.OnAdError.Add(&Analytics::OnAdError);
}

void Analytics::Unsubscribe(IAdsProvider& p) {
    p.OnAdStarted.Remove(&Analytics::OnAdStarted);
    p.OnAdRequestFailed.Remove(&Analytics::OnAdRequestFailed);
    p.OnAdCompleted.Remove(&Analytics::OnAdCompleted);
    p.OnLocalAdCompleted.Remove(&Analytics::OnLocalAdCompleted);
    p.OnAdLoaded.Remove(&Analytics::OnAdLoaded);
    p.OnAdError.Remove(&Analytics::OnAdError);
}

// Runs the action, in table order, on the providers whose bit is in both the mask and
// EnabledProviders. With a mask of 5 (AppMetrica and Firebase) and EnabledProviders at 4, only
// Firebase is called, since 4 & 1 is 0. An exception is logged and ends that provider's turn, not
// the loop.
void Analytics::ExecuteOnProviders(AnalyticsProviderType mask, const std::function<void(IAnalyticsProvider&)>& action) {
    const auto providers = Providers;  // an action may not change the table under the loop
    for (const auto& [type, provider] : providers) {
        if (!AnalyticsProviderTypes::Contains(Settings.EnabledProviders, type) ||
            !AnalyticsProviderTypes::Contains(mask, type))
            continue;
        try {
            action(*provider);
        } catch (...) {
            engine::Log::CurrentException("analytics provider");
        }
    }
}

void Analytics::SendEvent(AnalyticsProviderType mask, const std::string& name) {
    ExecuteOnProviders(mask, [&](IAnalyticsProvider& p) { p.SendEvent(name); });
}

void Analytics::SendEvent(AnalyticsProviderType mask, const std::string& name, const std::string& value) {
    const std::optional<std::string> v = value;
    ExecuteOnProviders(mask, [&](IAnalyticsProvider& p) { p.SendEvent(name, v); });
}

void Analytics::SendEvent(AnalyticsProviderType mask, const std::string& name, const AnalyticsParameters& parameters) {
    ExecuteOnProviders(mask, [&](IAnalyticsProvider& p) { p.SendEvent(name, parameters); });
}

void Analytics::SendEvent(AnalyticsProviderType mask, const std::string& name,
                          const std::vector<std::pair<std::string, AnalyticsValue>>& pairs) {
    AnalyticsParameters parameters;
    for (const auto& [key, value] : pairs) {
        if (parameters.contains(key)) {
            engine::Log::Errorf("[Analytics] event \"{}\" names the parameter \"{}\" twice; it is not sent", name, key);
            return;
        }
        parameters.insert({key, value});
    }
    SendEvent(mask, name, parameters);
}

void Analytics::SendAdRevenue(AnalyticsProviderType mask, const std::string& name, const AdRevenueData& record) {
    ExecuteOnProviders(mask, [&](IAnalyticsProvider& p) { p.SendAdRevenue(name, record); });
}

void Analytics::SendIapRevenue(AnalyticsProviderType mask, const std::string& name, const IapRevenueData& record) {
    ExecuteOnProviders(mask, [&](IAnalyticsProvider& p) { p.SendIapRevenue(name, record); });
}

// Works from the outside in. The receipt is a JSON object; on Android its Payload is JSON text
// again, and the "json" field inside that is a third JSON text holding the order. Each layer has
// to parse as an object before the next one is read.
std::optional<IapRevenueData> Analytics::ReadIapRevenue(const StoreProduct& product, const std::string& text) {
    const auto document = engine::JsonReader::Parse(text);
    if (!document || !document->IsObject()) {
        WarnInvalidReceipt("not a JSON object");
        return std::nullopt;
    }
    const Receipt receipt{document->GetString("Store"), document->GetString("TransactionID"), document->GetString("Payload")};
    // Ends without a warning, unlike a receipt that cannot be read.
    if (receipt.Store == "fake") return std::nullopt;

    int quantity = 1;
    std::string json;
    std::string signature;
    // Only the Android payload is opened. On other platforms the record keeps quantity 1 with
    // empty Data and Signature, and Payload is passed on as it came.
    if (engine::Device::GetPlatform() == engine::Platform::Android) {
        const auto payload = engine::JsonReader::Parse(receipt.Payload);
        if (!payload || !payload->IsObject()) {
            WarnInvalidReceipt("the payload is not a JSON object");
            return std::nullopt;
        }
        signature = payload->GetString("signature");
        // Kept as the original text and not rebuilt from the parsed object: a signature covers
        // exact characters, so a rewritten copy might no longer match it.
        json = payload->GetString("json");
        const auto purchase = engine::JsonReader::Parse(json);
        if (!purchase || !purchase->IsObject()) {
            WarnInvalidReceipt("the payload's json is missing or not a JSON object");
            return std::nullopt;
        }
        if (purchase->GetString("orderId").empty()) {
            engine::Log::Warning("[Analytics] Invalid IAP receipt: missing orderId.");
            return std::nullopt;
        }
        quantity = ReadQuantity(purchase->Get("quantity"));
    }

    IapRevenueData record;
    record.ProductType = product.Type;
    record.ProductID = product.Id;
    // Quantity is not multiplied into either price: three units at a price of 2 are recorded as
    // price 2 and quantity 3.
    record.UsdPrice = UsdCurrency::GetFrom(static_cast<float>(product.LocalizedPrice.ToDouble()), product.IsoCurrencyCode);
    record.LocalizedPrice = product.LocalizedPrice;
    record.CurrencyCode = product.IsoCurrencyCode;
    record.Quantity = quantity;
    record.Payload = receipt.Payload;
    record.Data = json;
    record.Signature = signature;
    record.TransactionID = receipt.TransactionID;
    return record;
}

// Takes its mask from IapRevenueReceivers and leaves reading, sending and error handling to the
// next overload.
void Analytics::SendIapRevenue(const StoreProduct& product, const std::string& receipt) {
    SendIapRevenue(Settings.IapRevenueReceivers, product, receipt);
}

void Analytics::SendIapRevenue(AnalyticsProviderType mask, const StoreProduct& product, const std::string& receipt) {
    // A purchase is already paid for: its report must not throw into the store's callback.
    try {
        // The argument types pick the overload: a name and a record go to the one that sends,
        // while a product and a text would come back to this method. An empty result means the
        // receipt gave no record, and nothing is sent.
        if (auto record = ReadIapRevenue(product, receipt)) SendIapRevenue(mask, IAP_REVENUE_EVENT, *record);
    } catch (...) {
        engine::Log::Error("[Analytics] the purchase revenue of " + product.Id + " could not be reported");
    }
}

void Analytics::SendIapRevenue(const StoreProduct& product) { SendIapRevenue(product, product.Receipt); }

void Analytics::SendIapRevenue(AnalyticsProviderType mask, const StoreProduct& product) {
    SendIapRevenue(mask, product, product.Receipt);
}

// Builds the record from the product alone. No receipt is read, so Payload, Data, Signature and
// TransactionID keep their defaults. The id "gold" with the suffix "_web" is reported as
// "gold_web". A null product is ignored without a log line.
void Analytics::SendIapRevenueNonValidated(const StoreProduct* product, const std::string& paymentSuffix) {
    if (!product) return;
    try {
        IapRevenueData record;
        record.ProductType = product->Type;
        record.ProductID = product->Id + paymentSuffix;
        record.UsdPrice = UsdCurrency::GetFrom(static_cast<float>(product->LocalizedPrice.ToDouble()), product->IsoCurrencyCode);
        record.LocalizedPrice = product->LocalizedPrice;
        record.CurrencyCode = product->IsoCurrencyCode;
        record.Quantity = 1;
        SendIapRevenueNonValidated(AnalyticsProviderType::AppMetrica, IAP_REVENUE_EVENT, record);
    } catch (...) {
        engine::Log::Error("[Analytics] the web payment revenue of " + product->Id + " could not be reported");
    }
}

// Does not go through ExecuteOnProviders, so it has to test EnabledProviders itself, and an
// exception from the provider reaches the caller. The overload above catches it in its own try
// block.
void Analytics::SendIapRevenueNonValidated(AnalyticsProviderType, const std::string& name, const IapRevenueData& record) {
    if (!AnalyticsProviderTypes::Contains(Settings.EnabledProviders, AnalyticsProviderType::AppMetrica)) return;
    // The pointer is null before Initialize and after Reset; the call then does nothing.
    if (auto appMetrica = Provider(AnalyticsProviderType::AppMetrica)) appMetrica->SendIapRevenueNonValidated(name, record);
}

void Analytics::Log(std::string_view message, AnalyticsProviderType type) {
    if (!AnalyticsProviderTypes::Contains(Settings.LoggedProviders, type)) return;
    engine::Log::Info(fmt::format("[Analytics] [{}] {}", engine::EnumName(type), message));
}

// Errors obey the same filter as plain messages: without the provider's bit in LoggedProviders the
// text is dropped.
void Analytics::LogError(std::string_view message, AnalyticsProviderType type) {
    if (!AnalyticsProviderTypes::Contains(Settings.LoggedProviders, type)) return;
    engine::Log::Error(fmt::format("[Analytics] [{}] {}", engine::EnumName(type), message));
}

std::string Analytics::AdTypeToString(AdType type) {
    switch (type) {
        case AdType::Interstitial: return "inter";
        case AdType::Rewarded: return "reward";
        case AdType::Banner: return "banner";
        case AdType::AppOpen: return "appopen";
    }
    // Reached by a combination such as Interstitial | Rewarded, since the cases match single
    // types. The ad handlers below test IsTrackedAdType before they ask for a name.
    throw std::invalid_argument("type");
}

// Has no tracked-type test, so banner revenue is reported too, while the lifecycle handlers below
// leave banners out.
void Analytics::OnAdRevenue(AdType, AdRevenueData record) {
    SendAdRevenue(Settings.AdRevenueReceivers, AD_REVENUE_EVENT, record);
}

void Analytics::OnAdLoaded(AdType type) {
    if (IsTrackedAdType(type)) SendEvent(AnalyticsProviderType::AppMetrica, "ad_loaded", AdTypeToString(type));
}

void Analytics::OnAdStarted(AdType type, const std::string& placement) {
    // The ad type is the parameter's key and the placement its value, as in {"reward": "shop"}.
    // OnAdRequestFailed uses the same form; OnAdError puts the message in the value's place.
    if (IsTrackedAdType(type)) SendEvent(AnalyticsProviderType::AppMetrica, "ad_started", AnalyticsParameters{{AdTypeToString(type), placement}});
}

void Analytics::OnAdRequestFailed(AdType type, const std::string& placement) {
    if (IsTrackedAdType(type))
        SendEvent(AnalyticsProviderType::AppMetrica, "ad_request_failed", AnalyticsParameters{{AdTypeToString(type), placement}});
}

void Analytics::OnAdError(AdType type, const std::string&, const std::string& message) {
    if (IsTrackedAdType(type)) SendEvent(AnalyticsProviderType::AppMetrica, "ad_error", AnalyticsParameters{{AdTypeToString(type), message}});
}

// Sends one event for each row whose mask contains the type, so a show counts under its own name
// and in the combined ones. A rewarded ad gives reward_show, IR_show and IRA_show; an app-open ad
// gives appopen_show, IA_show and IRA_show. No row holds Banner, so a banner sends nothing.
void Analytics::OnAdCompleted(AdType type, const std::string& placement) {
    static constexpr std::pair<AdType, const char*> events[] = {
        {AdType::AppOpen, "appopen_show"},
        {AdType::Rewarded, "reward_show"},
        {AdType::Interstitial, "inter_show"},
        {AdType::Interstitial | AdType::AppOpen, "IA_show"},
        {AdType::Interstitial | AdType::Rewarded, "IR_show"},
        {AdType::Interstitial | AdType::Rewarded | AdType::AppOpen, "IRA_show"},
    };
    for (const auto& [mask, name] : events) {
        if (AdTypes::Contains(mask, type)) SendEvent(AnalyticsProviderType::AppMetrica, name, placement);
    }
}

// Carries no AdType, so neither the tracked-type test nor the combined events apply here.
void Analytics::OnLocalAdCompleted(const std::string& placement) {
    SendEvent(AnalyticsProviderType::AppMetrica, "local_show", placement);
}

}  // namespace quorvel
