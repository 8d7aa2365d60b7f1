/*
 * Sends events, ad revenue and purchases to the attribution SDK, holding back events until the
 * connection is made. Initialize copies the settings and subscribes to the mediation SDK; its
 * ready event, or the app regaining focus, leads to Connect and from there to OnConnected.
 * OnConnected hooks up impressions and the AppMetrica import, raises OnInitialized and then drains
 * postponedActions. The methods share `_initialized`, which decides whether TrySendEvent runs a
 * step or queues it.
 */
#include "kit/TenjinAnalytics.h"

#include "engine/core/Log.h"
#include "engine/net/Decimal.h"
#include "engine/net/Json.h"
#include "kit/Analytics.h"
#include "kit/AppMetricaAnalytics.h"
#include "kit/Save.h"

namespace quorvel {

TenjinAnalytics::TenjinAnalytics()
    : TenjinAnalytics(services::AttributionSdk::Current(), services::AdMediationSdk::Current()) {}

TenjinAnalytics::TenjinAnalytics(std::shared_ptr<services::IAttributionSdk> sdk,
                                 std::shared_ptr<services::IAdMediationSdk> mediation)
    : _sdk(std::move(sdk)), _mediation(std::move(mediation)) {}

// The subscribed closures capture a raw `this`, so they must be removed before the object goes.
// AppMetrica is held weakly and may already be gone.
TenjinAnalytics::~TenjinAnalytics() {
    if (_mediation) {
        _mediation->SdkInitialized.RemoveTarget(this);
        for (services::AdFormat f : engine::EnumValues<services::AdFormat>()) _mediation->Events(f).RevenuePaid.RemoveTarget(this);
    }
    if (auto appMetrica = _appMetrica.lock()) appMetrica->OnInitialized.RemoveTarget(this);
}

// Reads the shared Analytics::Settings, not the argument of Initialize, so the shared copy must be
// filled in before Initialize is called.
bool TenjinAnalytics::Enabled() const {
    return AnalyticsProviderTypes::Contains(Analytics::Settings.EnabledProviders, AnalyticsProviderType::Tenjin);
}

void TenjinAnalytics::Initialize(const AnalyticsSettings& settings) {
    if (!Enabled()) return;
    apiKey = settings.Tenjin.ApiKeyAndroid;
    _settings = settings.Tenjin;
    _logged = AnalyticsProviderTypes::Contains(settings.LoggedProviders, AnalyticsProviderType::Tenjin);
    if (!_mediation) {
        engine::Log::Error("Quorvel analytics: no ad mediation SDK is bound; Tenjin never connects");
        return;
    }
    _mediation->SdkInitialized.Add(engine::Delegate<const services::MaxSdkConfiguration&>::Closure(
        this, [this](const services::MaxSdkConfiguration& configuration) {
            _countryCode = configuration.CountryCode;
            Connect();
        }));
    // A mediation SDK that was ready before this subscription would never be heard again.
    if (_mediation->IsInitialized()) Connect();
}

void TenjinAnalytics::Connect() {
    if (!Enabled() || _connectStarted) return;
    if (!_sdk) {
        engine::Log::Error("Quorvel analytics: no attribution SDK is bound; Tenjin stays off");
        return;
    }
    // Marked before the SDK is touched, so a further ready event or focus change cannot connect a
    // second time.
    _connectStarted = true;
    tenjinInstance = _sdk->GetInstance(apiKey);
    if (!tenjinInstance) return;
    conversionValues = std::make_shared<ConversionValues>(tenjinInstance);
    if (_logged) tenjinInstance->DebugLogs();
    if (_settings.OptInOutUsingCMP) tenjinInstance->OptInOutUsingCMP();
    // The cast goes through int, so both store enums must keep the same numeric values.
    tenjinInstance->SetAppStoreType(static_cast<services::AttributionStoreType>(static_cast<int>(_settings.StoreType)));
    tenjinInstance->Connect();
    OnConnected();
}

void TenjinAnalytics::OnConnected() {
    using Method = AnalyticsSettings::TenjinSettings::ImpressionsMethod;
    if (_settings.ImpressionsMethodType == Method::Json) SubscribeJsonImpressions();
    else if (_settings.ImpressionsMethodType == Method::Subscribe) tenjinInstance->SubscribeAppLovinImpressions();
    if (_settings.ImportAttributionToAppMetrica) ImportAttributionToAppMetrica();
    // Set before the event and the drain, so that anything sent from a handler or a step goes
    // straight out instead of joining the queue being emptied.
    _initialized = true;
    OnInitialized.Invoke();
    while (!postponedActions.empty()) {
        // Moved out and popped before it runs, so a step that throws is not run again and the loop
        // goes on to the next one.
        auto step = std::move(postponedActions.front());
        postponedActions.pop_front();
        try {
            if (step) step();
        } catch (...) {
            engine::Log::CurrentException("Tenjin postponed event");
        }
    }
}

void TenjinAnalytics::SubscribeJsonImpressions() {
    // A second subscription would report each paid impression twice.
    if (_jsonSubscribed || !_mediation) return;
    _jsonSubscribed = true;
    for (services::AdFormat format : engine::EnumValues<services::AdFormat>()) {
        _mediation->Events(format).RevenuePaid.Add(engine::Delegate<const std::string&, const services::MaxAdInfo&>::Closure(
            this, [this](const std::string& unitId, const services::MaxAdInfo& info) { OnAdRevenuePaidEvent(unitId, info); }));
    }
}

// Revenue goes through a finite-or-default helper with 0.0 as the fallback, since JSON has no way
// to write NaN or infinity.
std::string TenjinAnalytics::ImpressionJson(const services::MaxAdInfo& info) const {
    engine::JsonObjectBuilder json;
    json.Set("creative_id", info.CreativeIdentifier)
        .Set("placement", info.Placement)
        .Set("format", info.AdFormat)
        .Set("country", _countryCode)
        .Set("ad_revenue_currency", "USD")
        .Set("network_placement", info.NetworkPlacement)
        .Set("revenue_precision", info.RevenuePrecision)
        .Set("ad_unit_id", info.AdUnitIdentifier)
        .Set("revenue", AdRevenueData::GetFiniteDoubleOrDefault(info.Revenue, 0.0))
        .Set("network_name", info.NetworkName);
    return json.ToString();
}

// The separate unit id is ignored because `info` already carries it as AdUnitIdentifier.
void TenjinAnalytics::OnAdRevenuePaidEvent(const std::string&, const services::MaxAdInfo& info) {
    if (tenjinInstance) tenjinInstance->AppLovinImpressionFromJson(ImpressionJson(info));
}

void TenjinAnalytics::ImportAttributionToAppMetrica() {
    auto appMetrica = Analytics::Provider(AnalyticsProviderType::AppMetrica);
    if (!appMetrica) return;
    _appMetrica = appMetrica;
    // Subscribing and then testing IsInitialized covers both start orders; ImportStep drops the
    // subscription first, so the import is not repeated by a later event.
    appMetrica->OnInitialized.Add(engine::Action::Closure(this, [this] { ImportStep(); }));
    if (appMetrica->IsInitialized()) ImportStep();
}

void TenjinAnalytics::ImportStep() {
    if (auto appMetrica = _appMetrica.lock()) appMetrica->OnInitialized.RemoveTarget(this);
    // The key must be tested before the next line writes it, or no install would count as the
    // first.
    const bool firstInstall = !Save::HasKey(INSTALLED);
    Save::SetInt(INSTALLED, 1);
    // The answer may arrive after this provider is destroyed, so the callback holds a weak
    // pointer. That needs the provider to be owned by a shared_ptr; otherwise the pointer is
    // expired from the start and the import does nothing.
    std::weak_ptr<TenjinAnalytics> weak = weak_from_this();
    tenjinInstance->GetAttributionInfo([weak, firstInstall](const services::IAttributionSdk::AttributionInfo& info) {
        if (weak.expired()) return;
        auto target = std::dynamic_pointer_cast<AppMetricaAnalytics>(Analytics::Provider(AnalyticsProviderType::AppMetrica));
        if (!target) return;
        target->ReportExternalAttribution("tenjin", info);
        if (!firstInstall) return;
        // With an "ad_network" entry the event carries that network as a parameter; without one it
        // carries the plain value "organic".
        if (auto it = info.find("ad_network"); it != info.end())
            target->SendEvent("new_install", AnalyticsParameters{{"ad_network", it->second}});
        else target->SendEvent("new_install", std::optional<std::string>("organic"));
    });
}

// Events of a disabled provider are discarded, not queued. Steps may dereference tenjinInstance
// unchecked, because `_initialized` becomes true only after Connect has found it non-null.
void TenjinAnalytics::TrySendEvent(std::function<void()> step) {
    if (!Enabled()) return;
    if (!_initialized) {
        postponedActions.push_back(std::move(step));
        return;
    }
    step();
}

void TenjinAnalytics::SendEvent(const std::string& name) {
    // The name is captured by copy, as the step may run long after the caller's string is gone.
    TrySendEvent([this, name] { tenjinInstance->SendEvent(name); });
}

void TenjinAnalytics::SendEvent(const std::string& name, const std::optional<std::string>& value) {
    // No value means the plain event; an empty string still counts as a value.
    if (!value) return SendEvent(name);
    TrySendEvent([this, name, v = *value] { tenjinInstance->SendEvent(name, v); });
}

void TenjinAnalytics::SendEvent(const std::string&, const AnalyticsParameters&) {
    Analytics::LogError("Tenjin can't send event with values!", AnalyticsProviderType::Tenjin);
}

void TenjinAnalytics::SendAdRevenue(const std::string& name, AdRevenueData record) {
    if (!_initialized) return;
    tenjinInstance->SendEvent(name, record.AdRevenue.ToString());
}

void TenjinAnalytics::SendIapRevenue(const std::string&, const IapRevenueData& record) {
    if (!_initialized) return;
    tenjinInstance->Transaction(record.ProductID, "USD", record.Quantity, record.UsdPrice, {}, record.Data, record.Signature);
}

void TenjinAnalytics::OnAppFocus(bool focus) {
    if (focus) Connect();
}

}  // namespace quorvel
