/*
 * Keeps the one process-wide pointer behind Use and Current; it starts empty, and passing null
 * empties it again.
 */
#include "services/ads/IAdMediationSdk.h"

namespace services {
namespace {
std::shared_ptr<IAdMediationSdk>& Slot() {
    static std::shared_ptr<IAdMediationSdk> sdk;
    return sdk;
}
}  // namespace

void AdMediationSdk::Use(std::shared_ptr<IAdMediationSdk> sdk) { Slot() = std::move(sdk); }
std::shared_ptr<IAdMediationSdk> AdMediationSdk::Current() { return Slot(); }

}  // namespace services
