/*
 * Answers device requests on a desktop by storing them in vectors that the getters expose.
 * Language, culture and region are worked out once at construction, while the other facts are read
 * from _settings on each call. Apart from logging, only Quit and an installed browser callback
 * reach outside the object.
 */
#include "engine/device/DesktopDevice.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

// The Effective calls read _settings, since the parameter is already moved from; _settings must
// stay declared before the three strings.
DesktopDevice::DesktopDevice(DeviceSettings settings)
    : _settings(std::move(settings)),
      _language(_settings.EffectiveLanguage()),
      _culture(_settings.EffectiveCulture()),
      _region(_settings.EffectiveRegion()) {}

void DesktopDevice::Quit() {
    Log::Info("Device: quit requested");
    Application::Quit();
}

bool DesktopDevice::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warningf("Device: refused to open '{}': only http and https addresses are opened", UrlForLog(url));
        return false;
    }
    Log::Infof("Device: open URL {}", UrlForLog(url));
    _openedUrls.emplace_back(url);
    if (_browser) _browser(_openedUrls.back());
    return true;
}

void DesktopDevice::Haptic(HapticTypes type) { _haptics.push_back(type); }

// Overwrites any id the caller set. Ids are not reused: schedule 1 and 2, cancel 1, and the next
// is 3.
int DesktopDevice::ScheduleNotification(LocalNotification notification) {
    notification.id = _nextNotificationId++;
    Log::Infof("Device: notification {} scheduled in {} s: {}", notification.id, notification.delaySeconds,
               notification.title);
    _notifications.push_back(std::move(notification));
    return _notifications.back().id;
}

void DesktopDevice::CancelNotification(int id) {
    std::erase_if(_notifications, [id](const LocalNotification& n) { return n.id == id; });
}

void DesktopDevice::CancelAllNotifications() { _notifications.clear(); }

}  // namespace engine
