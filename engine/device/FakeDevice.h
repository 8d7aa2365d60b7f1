/*
 * Implements IDevice on plain public fields, so a test sets the answers beforehand and reads the
 * counters and lists afterwards. Requests with a lasting effect change the same fields the getters
 * return, as with the sleep timeout and the pending notifications. Nothing resets the records
 * between uses, so counts and lists grow for the lifetime of the object.
 */
#pragma once
// A device for tests: every fact is a public field to set, every request is recorded, and
// nothing is logged or passed on (Quit only counts).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/IDevice.h"

namespace engine {

class FakeDevice final : public IDevice {
public:
    std::string language = "English";
    std::string culture = "en-US";
    std::string region = "US";
    NetworkReachability reachability = NetworkReachability::Local;
    std::string appVersion = "1.0.0";
    std::string appIdentifier = "com.heli.game";
    engine::Platform platform = engine::Platform::Android;
    ScreenInfo screen;
    int sleepTimeout = SleepTimeout::SystemSetting;

    int quitCount = 0;
    std::vector<std::string> openedUrls;
    // Addresses that IsOpenableUrl turned down; an address passed to OpenURL lands either here or
    // in openedUrls.
    std::vector<std::string> refusedUrls;
    std::vector<HapticTypes> haptics;
    bool openedFromNotification = false;
    // Counts the calls to OpenedFromNotification, whatever they returned.
    int openedFromNotificationQueries = 0;
    int notificationInitializations = 0;
    std::vector<LocalNotification> notifications;  // pending, in scheduling order
    // Ids in the order of cancelling. CancelNotification adds its id even when nothing pending
    // matches, so an id can appear here twice or without ever having been scheduled.
    std::vector<int> cancelledNotifications;

    std::string SystemLanguage() const override { return language; }
    std::string CultureName() const override { return culture; }
    std::string Region() const override { return region; }
    NetworkReachability Reachability() const override { return reachability; }
    std::string AppVersion() const override { return appVersion; }
    std::string AppIdentifier() const override { return appIdentifier; }
    engine::Platform GetPlatform() const override { return platform; }
    ScreenInfo Screen() const override { return screen; }
    int SleepTimeout() const override { return sleepTimeout; }
    void SetSleepTimeout(int seconds) override { sleepTimeout = seconds; }

    void Quit() override { ++quitCount; }
    bool OpenURL(std::string_view url) override {
        const bool ok = IsOpenableUrl(url);
        (ok ? openedUrls : refusedUrls).emplace_back(url);
        return ok;
    }
    void Haptic(HapticTypes type) override { haptics.push_back(type); }
    void InitializeNotifications() override { ++notificationInitializations; }
    // Asking does not clear the flag, so repeated calls give the same answer until the test
    // changes it.
    bool OpenedFromNotification() override {
        ++openedFromNotificationQueries;
        return openedFromNotification;
    }
    int ScheduleNotification(LocalNotification notification) override {
        // Replaces any id the caller filled in. Numbering starts at 1 and goes on after
        // cancelling, so a cancelled id never comes back.
        notification.id = _nextId++;
        notifications.push_back(std::move(notification));
        return notifications.back().id;
    }
    void CancelNotification(int id) override {
        cancelledNotifications.push_back(id);
        std::erase_if(notifications, [id](const LocalNotification& n) { return n.id == id; });
    }
    void CancelAllNotifications() override {
        // Must run before the clear, which would lose the ids. With 1 and 3 pending after 2 was
        // cancelled, the record becomes 2, 1, 3.
        for (const LocalNotification& n : notifications) cancelledNotifications.push_back(n.id);
        notifications.clear();
    }

private:
    int _nextId = 1;
};

}  // namespace engine
