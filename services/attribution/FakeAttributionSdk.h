/*
 * Plays the attribution SDK with public record lists that tests read directly. Simple calls are
 * recorded inline here, and those that also store arguments are defined in the source file. A test
 * drives the answer side itself, by calling AnswerAttribution after the code under test has made
 * its request.
 */
#pragma once
// The attribution SDK for tests: every call recorded as a line of text ("Connect",
// "SendEvent ad_impression 0.0025", "Transaction coins USD 2 6"), the attribution requests
// kept for the test to answer.
#include <string>
#include <vector>

#include "services/attribution/IAttributionSdk.h"

namespace services {

// GetInstance uses shared_from_this(), so the object must be owned by a shared_ptr; on a plain
// stack object that call throws std::bad_weak_ptr.
class FakeAttributionSdk final : public IAttributionSdk, public std::enable_shared_from_this<FakeAttributionSdk> {
public:
    // Filled by position in Transaction(), so the order of these fields must stay that of its
    // arguments.
    struct TransactionCall {
        std::string productId, currency;
        int quantity = 0;
        double unitPrice = 0.0;
        std::string transactionId, receipt, signature;
    };

    std::vector<std::string> calls;
    // One entry per GetInstance call, repeated keys included.
    std::vector<std::string> apiKeys;
    std::vector<std::string> impressionsJson;
    std::vector<TransactionCall> transactions;
    // Callbacks not answered yet; AnswerAttribution empties the list, so its size is the number
    // still waiting.
    std::vector<AttributionCallback> attributionRequests;

    std::shared_ptr<IAttributionSdk> GetInstance(const std::string& apiKey) override;
    void DebugLogs() override { calls.push_back("DebugLogs"); }
    void OptInOutUsingCMP() override { calls.push_back("OptInOutUsingCMP"); }
    void SetAppStoreType(AttributionStoreType type) override;
    void Connect() override { calls.push_back("Connect"); }
    void SubscribeAppLovinImpressions() override { calls.push_back("SubscribeAppLovinImpressions"); }
    void AppLovinImpressionFromJson(const std::string& json) override;
    void SendEvent(const std::string& name) override { calls.push_back("SendEvent " + name); }
    void SendEvent(const std::string& name, const std::string& value) override {
        calls.push_back("SendEvent " + name + " " + value);
    }
    void Transaction(const std::string& productId, const std::string& currency, int quantity, double unitPrice,
                     const std::string& transactionId, const std::string& receipt, const std::string& signature) override;
    void GetAttributionInfo(AttributionCallback callback) override;
    void UpdatePostbackConversionValue(int value) override;
    void UpdatePostbackConversionValue(int value, const std::string& coarseValue) override;

    // Answers every waiting attribution request with `info`.
    void AnswerAttribution(const AttributionInfo& info);
    // How many recorded lines equal `call` in full, arguments included.
    int Count(const std::string& call) const;
};

}  // namespace services
