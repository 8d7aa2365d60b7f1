/*
 * Start launches one coroutine that waits, asks for update information and starts the update,
 * ending quietly at the first step that yields nothing.
 */
#include "game/foundation/InAppUpdate.h"

#include "engine/core/Registry.h"
#include "engine/device/Device.h"
#include "services/update/IInAppUpdateSdk.h"

namespace game {

ENGINE_COMPONENT(InAppUpdate);

void InAppUpdate::Start() { StartRoutine(CheckForUpdate()); }

engine::Routine InAppUpdate::CheckForUpdate() {
    co_await engine::WaitForSeconds(DelayBeforeCheckUpdate);
    if (engine::Device::GetPlatform() != engine::Platform::Android) co_return;
    // Held by shared pointer so the service stays alive while the coroutine is suspended below.
    const std::shared_ptr<services::IInAppUpdateSdk> manager = services::InAppUpdateSdk::Current();
    if (!manager) co_return;
    const auto info = manager->GetAppUpdateInfo();
    if (!info) co_return;
    co_await info;
    // The result is read only after this check.
    if (!info->IsSuccessful()) co_return;
    // The outcome of the update is the platform's to show.
    const auto update =
        manager->StartUpdate(info->GetResult(), services::AppUpdateOptions::ImmediateAppUpdateOptions());
    if (update) co_await update;
}

}  // namespace game
