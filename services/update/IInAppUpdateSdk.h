#pragma once
// The platform's in-app update service as the game uses it (the Google Play calls it needs):
// read the update information, start an update with it. Both are asynchronous operations that
// a routine can await (they have IsDone) and that finish on the main thread.
// SimulatedInAppUpdateSdk serves `heli`, FakeInAppUpdateSdk serves tests.
#include <memory>

#include "engine/core/Enum.h"
#include "services/SdkSlot.h"

namespace services {

ENGINE_ENUM(UpdateAvailability, int, Unknown = 0, UpdateNotAvailable = 1, UpdateAvailable = 2,
            DeveloperTriggeredUpdateInProgress = 3);
ENGINE_ENUM(AppUpdateType, int, Flexible = 0, Immediate = 1);
ENGINE_ENUM(AppUpdateError, int, NoError, Unknown, ApiNotAvailable, NetworkError, UpdateUnavailable, UpdateNotAllowed,
            UserCanceled);

struct AppUpdateInfo {
    UpdateAvailability Availability = UpdateAvailability::Unknown;
    int AvailableVersionCode = 0;
    bool IsImmediateAllowed = false;
    bool IsFlexibleAllowed = false;
};

struct AppUpdateOptions {
    AppUpdateType Type = AppUpdateType::Flexible;
    bool AllowAssetPackDeletion = false;

    static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
        return {AppUpdateType::Immediate, allowAssetPackDeletion};
    }
};

// One request to the service. The service finishes it once; later calls change nothing.
class AppUpdateOperation {
public:
    bool IsDone() const { return _done; }
    bool IsSuccessful() const { return _done && _error == AppUpdateError::NoError; }
    AppUpdateError Error() const { return _error; }
    // The update information (an info request), or the information the update was started with.
    const AppUpdateInfo& GetResult() const { return _result; }

    void Succeed(AppUpdateInfo result) {
        if (_done) return;
        _result = result;
        _done = true;
    }
    void Fail(AppUpdateError error) {
        if (_done) return;
        _error = error == AppUpdateError::NoError ? AppUpdateError::Unknown : error;
        _done = true;
    }

private:
    bool _done = false;
    AppUpdateError _error = AppUpdateError::NoError;
    AppUpdateInfo _result;
};

class IInAppUpdateSdk {
public:
    virtual ~IInAppUpdateSdk() = default;

    virtual std::shared_ptr<AppUpdateOperation> GetAppUpdateInfo() = 0;
    virtual std::shared_ptr<AppUpdateOperation> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) = 0;
};

// The service the game talks to; none until Use() is given one (no update check then).
class InAppUpdateSdk final : public SdkSlot<IInAppUpdateSdk> {};

}  // namespace services
