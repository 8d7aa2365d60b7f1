#pragma once
// The game's access point to the device. Until Use() is given one, a DesktopDevice built
// from the environment serves; Use(nullptr) returns to it.
#include <string>
#include <string_view>
#include <utility>

#include "engine/device/IDevice.h"

namespace engine {

class Device {
public:
    // The caller keeps ownership and keeps the device alive while it is in use.
    static void Use(IDevice* device);
    static IDevice& Get();

    static std::string SystemLanguage() { return Get().SystemLanguage(); }
    static std::string CultureName() { return Get().CultureName(); }
    static std::string Region() { return Get().Region(); }
    static NetworkReachability Reachability() { return Get().Reachability(); }
    static bool IsOnline() { return Reachability() != NetworkReachability::None; }
    static std::string AppVersion() { return Get().AppVersion(); }
    static std::string AppIdentifier() { return Get().AppIdentifier(); }
    static engine::Platform GetPlatform() { return Get().GetPlatform(); }
    static ScreenInfo Screen() { return Get().Screen(); }
    static int SleepTimeout() { return Get().SleepTimeout(); }
    static void SetSleepTimeout(int seconds) { Get().SetSleepTimeout(seconds); }
    static void Quit() { Get().Quit(); }
    static bool OpenURL(std::string_view url) { return Get().OpenURL(url); }
    static void Haptic(HapticTypes type) { Get().Haptic(type); }
    static void InitializeNotifications() { Get().InitializeNotifications(); }
    static bool OpenedFromNotification() { return Get().OpenedFromNotification(); }
    static int ScheduleNotification(LocalNotification notification) {
        return Get().ScheduleNotification(std::move(notification));
    }
    static void CancelNotification(int id) { Get().CancelNotification(id); }
    static void CancelAllNotifications() { Get().CancelAllNotifications(); }
};

}  // namespace engine
