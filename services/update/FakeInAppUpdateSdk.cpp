/*
 * Gives the caller and the test the same shared operation, so calling Succeed or Fail on the kept
 * one finishes what the caller awaits.
 */
#include "services/update/FakeInAppUpdateSdk.h"

namespace services {

std::shared_ptr<AppUpdateOperation> FakeInAppUpdateSdk::GetAppUpdateInfo() {
    calls.emplace_back("GetAppUpdateInfo");
    infoRequests.push_back(std::make_shared<AppUpdateOperation>());
    return infoRequests.back();
}

std::shared_ptr<AppUpdateOperation> FakeInAppUpdateSdk::StartUpdate(const AppUpdateInfo& info,
                                                                    const AppUpdateOptions& options) {
    calls.push_back("StartUpdate " + std::string(engine::EnumName(options.Type)) + " " +
                    std::string(engine::EnumName(info.Availability)));
    // Holds copies of the arguments, so they can be checked after the caller's own are gone.
    starts.push_back({info, options, std::make_shared<AppUpdateOperation>()});
    return starts.back().operation;
}

}  // namespace services
