/*
 * Writes one text line per call into `calls` and keeps bulkier arguments in separate lists.
 * Attribution requests are the one asynchronous part: GetAttributionInfo stores the callback, and
 * nothing happens until the test calls AnswerAttribution.
 */
#include "services/attribution/FakeAttributionSdk.h"

#include <algorithm>

#include <fmt/format.h>

namespace services {

std::shared_ptr<IAttributionSdk> FakeAttributionSdk::GetInstance(const std::string& apiKey) {
    // The key goes into this list and not into the text line. Whatever the key, the caller gets
    // this same object back, so all calls land in one record.
    apiKeys.push_back(apiKey);
    calls.push_back("GetInstance");
    return shared_from_this();
}

void FakeAttributionSdk::SetAppStoreType(AttributionStoreType type) {
    calls.push_back("SetAppStoreType " + std::string(engine::EnumName(type)));
}

void FakeAttributionSdk::AppLovinImpressionFromJson(const std::string& json) {
    impressionsJson.push_back(json);
    calls.push_back("AppLovinImpressionFromJson");
}

void FakeAttributionSdk::Transaction(const std::string& productId, const std::string& currency, int quantity,
                                     double unitPrice, const std::string& transactionId, const std::string& receipt,
                                     const std::string& signature) {
    transactions.push_back({productId, currency, quantity, unitPrice, transactionId, receipt, signature});
    // Transaction id, receipt and signature are left out of the text; tests find them in
    // `transactions`.
    calls.push_back(fmt::format("Transaction {} {} {} {}", productId, currency, quantity, unitPrice));
}

void FakeAttributionSdk::GetAttributionInfo(AttributionCallback callback) {
    attributionRequests.push_back(std::move(callback));
    calls.push_back("GetAttributionInfo");
}

void FakeAttributionSdk::UpdatePostbackConversionValue(int value) {
    calls.push_back("UpdatePostbackConversionValue " + std::to_string(value));
}

void FakeAttributionSdk::UpdatePostbackConversionValue(int value, const std::string& coarseValue) {
    calls.push_back("UpdatePostbackConversionValue " + std::to_string(value) + " " + coarseValue);
}

void FakeAttributionSdk::AnswerAttribution(const AttributionInfo& info) {
    // The waiting list is emptied before the first callback runs. A callback that asks for
    // attribution again therefore joins the next round, and does not alter the list being walked
    // here.
    auto requests = std::move(attributionRequests);
    attributionRequests.clear();
    for (auto& r : requests) {
        // An empty std::function would throw when called, so such a request is dropped silently.
        if (r) r(info);
    }
}

int FakeAttributionSdk::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace services
