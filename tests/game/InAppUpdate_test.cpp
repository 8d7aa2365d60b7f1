// The in-app update check: 4 s of game time after start, on Android only; an immediate update
// is started with whatever information was read.
#include "game/foundation/InAppUpdate.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "services/update/FakeInAppUpdateSdk.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using services::AppUpdateError;
using services::AppUpdateInfo;
using services::AppUpdateType;
using services::UpdateAvailability;

namespace {

// One case: the platform, the answer to the information request and the exact SDK calls expected.
// `calls` is compared as a whole, so an extra, missing or reordered call fails; an empty list
// means the SDK was not asked for anything.
struct UpdateRow {
    const char* name;
    Platform platform;
    std::optional<UpdateAvailability> info;  // none: the information request fails
    std::vector<std::string> calls;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const UpdateRow& c, std::ostream* os) { *os << c.name; }

class UpdateCheck : public heli::test::EngineTest, public ::testing::WithParamInterface<UpdateRow> {
protected:
    // Both fakes are members, so they already exist when this body installs them, and they are in
    // place before a test creates the component.
    UpdateCheck() {
        Device::Use(&device);
        services::InAppUpdateSdk::Use(sdk);
    }
    // The device is registered by address, so it is unregistered here, before the members are
    // destroyed.
    ~UpdateCheck() override {
        services::InAppUpdateSdk::Use(nullptr);
        Device::Use(nullptr);
    }
    FakeDevice device;
    std::shared_ptr<services::FakeInAppUpdateSdk> sdk = std::make_shared<services::FakeInAppUpdateSdk>();
};

TEST_P(UpdateCheck, AfterFourSecondsTheInformationIsReadAndAnImmediateUpdateStarted) {
    const UpdateRow& row = GetParam();
    device.platform = row.platform;
    GameObject::Create("Boot")->AddComponent<game::InAppUpdate>();
    // With a delay of 4 s this stops at 3.9 s, where nothing may have been called; the next 0.2 s
    // crosses the limit to 4.1 s.
    rt().StepSeconds(game::InAppUpdate::DelayBeforeCheckUpdate - 0.1);
    EXPECT_TRUE(sdk->calls.empty());
    rt().StepSeconds(0.2);
    // There is no request to answer on iOS. The guard keeps the index valid, and the comparison of
    // calls below still checks that row.
    if (!sdk->infoRequests.empty()) {
        AppUpdateInfo info;
        if (row.info) {
            info.Availability = *row.info;
            // A recognisable value, looked for again in the started update to show that the
            // information was passed on.
            info.AvailableVersionCode = 9;
            sdk->infoRequests[0]->Succeed(info);
        } else {
            sdk->infoRequests[0]->Fail(AppUpdateError::NetworkError);
        }
    }
    Step(2);
    EXPECT_EQ(sdk->calls, row.calls);
    if (!sdk->starts.empty()) {
        EXPECT_EQ(sdk->starts[0].options.Type, AppUpdateType::Immediate);
        EXPECT_EQ(sdk->starts[0].info.AvailableVersionCode, 9) << "started with the information read";
        // The update ends as cancelled by the user, and the 10 s that follow, more than two
        // delays, must bring no new call.
        sdk->starts[0].operation->Fail(AppUpdateError::UserCanceled);
    }
    rt().StepSeconds(10.0);
    EXPECT_EQ(sdk->calls, row.calls) << "one check per start; nothing retried";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateCheck,
    ::testing::Values(
        UpdateRow{"UpdateAvailable", Platform::Android, UpdateAvailability::UpdateAvailable,
                  {"GetAppUpdateInfo", "StartUpdate Immediate UpdateAvailable"}},
        UpdateRow{"StartedWhateverTheInformationSays", Platform::Android, UpdateAvailability::UpdateNotAvailable,
                  {"GetAppUpdateInfo", "StartUpdate Immediate UpdateNotAvailable"}},
        UpdateRow{"FailedRequestEndsTheCheck", Platform::Android, std::nullopt, {"GetAppUpdateInfo"}},
        UpdateRow{"OnlyOnAndroid", Platform::IOS, UpdateAvailability::UpdateAvailable, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
