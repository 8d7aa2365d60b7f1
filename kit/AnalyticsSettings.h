/*
 * Holds the default values of the analytics settings and passes them to a visitor by name. The
 * outer masks steer Analytics: EnabledProviders limits the sends, the two receiver masks choose
 * who gets revenue when the caller gives no mask, and LoggedProviders filters the log. Each
 * provider has a block of its own, passed on as one nested field. Analytics::Initialize copies the
 * whole struct, so a later change to the source has no effect until it runs again.
 */
#pragma once
// The analytics block of the kit's settings asset.
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "kit/AnalyticsProviderType.h"

namespace quorvel {

struct AnalyticsSettings {
    struct AppMetricaSettings {
        std::string ApiKey;
        bool CrashReporting = true;
        int SessionTimeout = 10;
        bool LocationTracking = false;
        bool DataSendingEnabled = true;
        bool RevenueAutoTrackingEnabled = true;

        void Fields(engine::FieldVisitor& v) {
            v("ApiKey", ApiKey);
            v("CrashReporting", CrashReporting);
            v("SessionTimeout", SessionTimeout);
            v("LocationTracking", LocationTracking);
            v("DataSendingEnabled", DataSendingEnabled);
            v("RevenueAutoTrackingEnabled", RevenueAutoTrackingEnabled);
        }
    };

    struct TenjinSettings {
        // The numbers are written out, so reordering the names leaves each value as it is.
        ENGINE_NESTED_ENUM(ImpressionsMethod, int, None = 0, Subscribe = 1, Json = 2);
        ENGINE_NESTED_ENUM(AppStoreType, int, Unspecified = 0, GooglePlay = 1, Amazon = 2, Other = 3);

        std::string ApiKeyAndroid;
        std::string ApiKeyIos;
        AppStoreType StoreType = AppStoreType::GooglePlay;
        bool RequestATT = true;
        bool SendSKAD = true;
        ImpressionsMethod ImpressionsMethodType = ImpressionsMethod::Subscribe;
        bool ImportAttributionToAppMetrica = true;
        bool OptInOutUsingCMP = false;

        void Fields(engine::FieldVisitor& v) {
            v("ApiKeyAndroid", ApiKeyAndroid);
            v("ApiKeyIos", ApiKeyIos);
            v("StoreType", StoreType);
            v("RequestATT", RequestATT);
            v("SendSKAD", SendSKAD);
            v("ImpressionsMethodType", ImpressionsMethodType);
            v("ImportAttributionToAppMetrica", ImportAttributionToAppMetrica);
            v("OptInOutUsingCMP", OptInOutUsingCMP);
        }
    };

    // Empty, yet passed to the visitor like the other blocks, so an option added here and in this
    // Fields is visited without a change to the outer struct.
    struct FacebookSettings {
        void Fields(engine::FieldVisitor&) {}
    };
    struct FirebaseSettings {
        void Fields(engine::FieldVisitor&) {}
    };

    // The public dollar-rates document (UsdCurrency), tried in this order.
    static constexpr const char* DefaultUsdRateUri = "https://cdn.jsdelivr.net/npm/@fawazahmed0/currency-api@latest/v1/currencies/usd.json";
    static constexpr const char* DefaultUsdRateMirrorUri = "https://latest.currency-api.pages.dev/v1/currencies/usd.json";

    // All is 2147483647, the 31 low bits set, so it contains the four flags and also covers a
    // provider added later.
    AnalyticsProviderType EnabledProviders = AnalyticsProviderTypes::All;
    // With None, Analytics::Log and LogError write nothing for a provider until its bit is set
    // here.
    AnalyticsProviderType LoggedProviders = AnalyticsProviderType::None;
    // Both receiver masks are cut down by EnabledProviders: receivers at 15 with EnabledProviders
    // at 1 leave AppMetrica alone.
    AnalyticsProviderType IapRevenueReceivers = AnalyticsProviderTypes::All;
    AnalyticsProviderType AdRevenueReceivers = AnalyticsProviderTypes::All;
    // Read in Analytics::Initialize; switching it later neither adds nor removes the hooks.
    bool SendAdShowEventsToAppMetrica = true;
    bool SendSessionEventToAppMetrica = true;
    AppMetricaSettings AppMetrica;
    TenjinSettings Tenjin;
    FacebookSettings Facebook;
    FirebaseSettings Firebase;
    std::vector<std::string> UsdRateUris{DefaultUsdRateUri, DefaultUsdRateMirrorUri};

    void Fields(engine::FieldVisitor& v) {
        v("EnabledProviders", EnabledProviders);
        v("LoggedProviders", LoggedProviders);
        v("IapRevenueReceivers", IapRevenueReceivers);
        v("AdRevenueReceivers", AdRevenueReceivers);
        v("SendAdShowEventsToAppMetrica", SendAdShowEventsToAppMetrica);
        v("SendSessionEventToAppMetrica", SendSessionEventToAppMetrica);
        v("AppMetrica", AppMetrica);
        v("Tenjin", Tenjin);
        v("Facebook", Facebook);
        v("Firebase", Firebase);
        v("UsdRateUris", UsdRateUris);
    }
};

}  // namespace quorvel
