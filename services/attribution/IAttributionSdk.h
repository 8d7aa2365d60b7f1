#pragma once
// The attribution SDK as the kit uses it (the Tenjin calls it needs, nothing more).
// SimulatedAttributionSdk serves `heli`, FakeAttributionSdk serves tests. Callbacks are
// raised on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Enum.h"
#include "services/SdkSlot.h"

namespace services {

ENGINE_ENUM(AttributionStoreType, int, Unspecified = 0, GooglePlay = 1, Amazon = 2, Other = 3);

class IAttributionSdk {
public:
    using AttributionInfo = std::map<std::string, std::string>;
    using AttributionCallback = std::function<void(const AttributionInfo&)>;

    virtual ~IAttributionSdk() = default;

    // The instance that speaks for this API key.
    virtual std::shared_ptr<IAttributionSdk> GetInstance(const std::string& apiKey) = 0;
    virtual void DebugLogs() = 0;
    virtual void OptInOutUsingCMP() = 0;
    virtual void SetAppStoreType(AttributionStoreType type) = 0;
    virtual void Connect() = 0;
    // The SDK listens to the mediation SDK's paid impressions by itself.
    virtual void SubscribeAppLovinImpressions() = 0;
    virtual void AppLovinImpressionFromJson(const std::string& json) = 0;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendEvent(const std::string& name, const std::string& value) = 0;
    virtual void Transaction(const std::string& productId, const std::string& currency, int quantity, double unitPrice,
                             const std::string& transactionId, const std::string& receipt,
                             const std::string& signature) = 0;
    // The callback may come later, or never.
    virtual void GetAttributionInfo(AttributionCallback callback) = 0;
    virtual void UpdatePostbackConversionValue(int value) = 0;
    virtual void UpdatePostbackConversionValue(int value, const std::string& coarseValue) = 0;
};

// The SDK the kit talks to; none until Use() is given one (attribution then stays off).
class AttributionSdk final : public SdkSlot<IAttributionSdk> {};

}  // namespace services
