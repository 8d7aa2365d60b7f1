#pragma once
// The in-app update service for tests: every call recorded as a line of text
// ("GetAppUpdateInfo", "StartUpdate Immediate UpdateAvailable"), each operation kept
// unfinished for the test to finish by hand.
#include <string>
#include <vector>

#include "services/update/IInAppUpdateSdk.h"

namespace services {

class FakeInAppUpdateSdk final : public IInAppUpdateSdk {
public:
    struct StartCall {
        AppUpdateInfo info;
        AppUpdateOptions options;
        std::shared_ptr<AppUpdateOperation> operation;
    };

    std::vector<std::string> calls;
    std::vector<std::shared_ptr<AppUpdateOperation>> infoRequests;
    std::vector<StartCall> starts;

    std::shared_ptr<AppUpdateOperation> GetAppUpdateInfo() override;
    std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) override;
};

}  // namespace services
