#pragma once
// The kit with ads started over the fake mediation SDK and analytics over the fake
// app-analytics and attribution SDKs; receipts for store purchases.
#include <string>

#include "engine/net/Json.h"
#include "kit/Analytics.h"
#include "kit/AnalyticsSettings.h"
#include "tests/kit/KitTest.h"

namespace heli::test {

class AnalyticsTest : public KitTest {
protected:
    void StartAnalytics(const quorvel::AnalyticsSettings& s = quorvel::AnalyticsSettings{}) {
        // The ad network reports ready when the test fires it.
        if (!quorvel::Ads::IsInitialized()) quorvel::Ads::Initialize(KitTest::Settings());
        quorvel::Analytics::Initialize(s);
    }

public:
    // A Google Play receipt: the payload carries the signed purchase data and its signature.
    static std::string Receipt(const std::string& purchaseJson, const std::string& store = "GooglePlay",
                               const std::string& signature = "SIGNATURE-abc123") {
        const std::string payload =
            engine::JsonObjectBuilder().Set("json", purchaseJson).Set("signature", signature).ToString();
        return engine::JsonObjectBuilder()
            .Set("Store", store)
            .Set("TransactionID", "GPA.1234-5678")
            .Set("Payload", payload)
            .ToString();
    }
    static std::string Purchase(const std::string& quantityJson = {}) {
        std::string json = R"({"orderId":"GPA.1234-5678","productId":"coins_1")";
        if (!quantityJson.empty()) json += R"(,"quantity":)" + quantityJson;
        return json + "}";
    }
    static quorvel::StoreProduct Product(const std::string& price = "0.99", const std::string& currency = "EUR") {
        quorvel::StoreProduct p;
        p.Id = "coins_1";
        p.LocalizedPrice = *engine::Decimal::Parse(price);
        p.IsoCurrencyCode = currency;
        return p;
    }
};

}  // namespace heli::test
