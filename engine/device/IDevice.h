#pragma once
// What the game asks of the phone it runs on: language and region, reachability, app facts,
// screen, URL opening, haptics and local notifications. DesktopDevice serves `heli`,
// FakeDevice serves tests; the game reaches either through the Device facade.
#include <string>
#include <string_view>

#include "engine/core/Enum.h"

namespace engine {

ENGINE_ENUM(NetworkReachability, int, None, Mobile, Local);
ENGINE_ENUM(Platform, int, Android, IOS, Desktop);
ENGINE_ENUM(HapticTypes, int, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact,
            RigidImpact);

// Screen sleep timeout values besides a number of seconds.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

struct SafeArea {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const SafeArea&, const SafeArea&) = default;
};

struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    SafeArea safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
};

struct LocalNotification {
    int id = 0;  // assigned by ScheduleNotification
    std::string title;
    std::string text;
    double delaySeconds = 0.0;  // from the moment it is scheduled
    std::string channel;
    std::string data;  // handed back to the game when the player opens it
    std::string smallIcon;  // names of the platform's notification icons
    std::string largeIcon;
};

class IDevice {
public:
    virtual ~IDevice() = default;

    // English name of the system language ("Russian", "Ukrainian", ...).
    virtual std::string SystemLanguage() const = 0;
    // Culture for number formatting, in "ll-CC" form ("uk-UA"); "" is the invariant culture.
    virtual std::string CultureName() const = 0;
    // ISO 3166 two-letter region ("UA").
    virtual std::string Region() const = 0;
    virtual NetworkReachability Reachability() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual std::string AppIdentifier() const = 0;
    virtual engine::Platform GetPlatform() const = 0;

    virtual ScreenInfo Screen() const = 0;
    virtual int SleepTimeout() const = 0;
    virtual void SetSleepTimeout(int seconds) = 0;

    virtual void Quit() = 0;
    // Only http and https addresses are opened; anything else is refused (false) and logged.
    virtual bool OpenURL(std::string_view url) = 0;
    virtual void Haptic(HapticTypes type) = 0;

    // Prepares local notifications (asks the player's leave where the platform wants it).
    virtual void InitializeNotifications() = 0;
    // Whether the player opened the app by tapping one of its notifications.
    virtual bool OpenedFromNotification() = 0;
    // Returns the notification's id.
    virtual int ScheduleNotification(LocalNotification notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void CancelAllNotifications() = 0;
};

// True for an http:// or https:// address with a host and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);
// The address without its query and fragment, for logs (those parts can carry tokens).
std::string UrlForLog(std::string_view url);

}  // namespace engine
