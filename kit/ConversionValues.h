#pragma once
// Accumulated revenue in US dollars mapped to an attribution conversion value and handed to
// the attribution SDK: only ever rising, and never from 24 h to 48 h after the first attempt.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/attribution/IAttributionSdk.h"

namespace quorvel {

class ConversionValues {
public:
    static constexpr const char* CONVERSATION_VALUE_SAVE_KEY = "Postback_Conversion_Value";
    static constexpr float SEND_INTERVAL_HOURS = 24.0f;
    static constexpr const char* INSTALL_TIME = "TJ_InstallTime";
    static constexpr const char* TOTAL_ADS_REVENUE = "TJ_TotalAdsRevenue";
    static constexpr const char* TOTAL_IAP_REVENUE = "TJ_TotalIapRevenue";
    static constexpr const char* TOTAL_SUB_REVENUE = "TJ_TotalSubRevenue";

    struct ConversationValuePair {
        int Index = 0;
        float UsdRange = 0.0f;  // upper bound in dollars, inclusive
    };

    static const std::vector<ConversationValuePair> ADImpression;
    static const std::vector<ConversationValuePair> IapRevenue;
    static const std::vector<ConversationValuePair> Subscription;

    explicit ConversionValues(std::shared_ptr<services::IAttributionSdk> tenjinInstance)
        : tenjinInstance(std::move(tenjinInstance)) {}

    void SendAdConversionValue(float revenue);
    void SendIapConversionValue(float revenue);
    void SendSubscriptionConversionValue(float revenue);

    static float GetAndSaveTotalRevenue(float revenue, const std::string& key);
    static ConversationValuePair GetAdImpressionByCurrencyValue(float amount) { return Lookup(ADImpression, amount); }
    static ConversationValuePair GetIapRevenueByPrice(float amount) { return Lookup(IapRevenue, amount); }
    static ConversationValuePair GetSubscription(float amount) { return Lookup(Subscription, amount); }
    static std::string GetCoarseValue(float amount);

    // Empty coarse: none.
    void TrySendConversionValue(int value, const std::string& coarse);
    void SendConversionValue(int value, const std::string& coarse);
    static int LoadConversionValue();
    static void SaveConversationValue(int value);

private:
    // The first row whose bound is at least the amount, else the first row.
    static ConversationValuePair Lookup(const std::vector<ConversationValuePair>& table, float amount);

    std::shared_ptr<services::IAttributionSdk> tenjinInstance;
};

}  // namespace quorvel
