#pragma once
// The device `heli` runs as: everything comes from DeviceSettings; what a phone would do
// (open a page, vibrate, post a notification) is recorded and logged instead. It never runs
// a program or a shell.
#include <functional>
#include <vector>

#include "engine/device/DeviceSettings.h"
#include "engine/device/IDevice.h"

namespace engine {

class DesktopDevice : public IDevice {
public:
    explicit DesktopDevice(DeviceSettings settings = DeviceSettings::FromEnvironment());

    std::string SystemLanguage() const override { return _language; }
    std::string CultureName() const override { return _culture; }
    std::string Region() const override { return _region; }
    NetworkReachability Reachability() const override { return _settings.reachability; }
    std::string AppVersion() const override { return _settings.appVersion; }
    std::string AppIdentifier() const override { return _settings.appIdentifier; }
    engine::Platform GetPlatform() const override { return _settings.platform; }
    ScreenInfo Screen() const override { return _settings.screen; }
    int SleepTimeout() const override { return _settings.sleepTimeout; }
    void SetSleepTimeout(int seconds) override { _settings.sleepTimeout = seconds; }

    void Quit() override;  // asks the application to quit
    bool OpenURL(std::string_view url) override;
    void Haptic(HapticTypes type) override;
    void InitializeNotifications() override { _notificationsInitialized = true; }
    // A run of `heli` is never started from a notification.
    bool OpenedFromNotification() override { return false; }
    int ScheduleNotification(LocalNotification notification) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;

    // The system browser: told each address opened (the simulated phone lets a payment page
    // go on); none by default.
    void SetBrowser(std::function<void(const std::string&)> browser) { _browser = std::move(browser); }

    // Reachability can change while running (a simulated connection drop).
    void SetReachability(NetworkReachability reachability) { _settings.reachability = reachability; }
    const DeviceSettings& Settings() const { return _settings; }

    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    const std::vector<HapticTypes>& Haptics() const { return _haptics; }
    bool NotificationsInitialized() const { return _notificationsInitialized; }
    // Scheduled and not cancelled, in scheduling order.
    const std::vector<LocalNotification>& PendingNotifications() const { return _notifications; }

private:
    DeviceSettings _settings;
    std::string _language;
    std::string _culture;
    std::string _region;
    std::vector<std::string> _openedUrls;
    std::function<void(const std::string&)> _browser;
    std::vector<HapticTypes> _haptics;
    std::vector<LocalNotification> _notifications;
    int _nextNotificationId = 1;
    bool _notificationsInitialized = false;
};

}  // namespace engine
