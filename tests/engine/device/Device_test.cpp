#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/DeviceSettings.h"
#include "engine/device/FakeDevice.h"

namespace {

using engine::DesktopDevice;
using engine::DeviceSettings;
using engine::HapticTypes;
using engine::LocaleParts;

TEST(DeviceLocale, LocaleGivesLanguageRegionAndCulture) {
    struct Row {
        const char* locale;
        const char* language;
        const char* region;
        const char* culture;
    };
    const Row rows[] = {
        {"uk_UA.UTF-8", "Ukrainian", "UA", "uk-UA"},
        {"ru_RU.UTF-8", "Russian", "RU", "ru-RU"},
        {"ru_KZ", "Russian", "KZ", "ru-KZ"},
        {"en_GB.ISO-8859-1", "English", "GB", "en-GB"},
        {"de_AT.UTF-8@euro", "German", "AT", "de-AT"},
        {"de", "German", "US", "de"},
        {"pt-BR", "Portuguese", "BR", "pt-BR"},
        {"zh_TW.UTF-8", "ChineseTraditional", "TW", "zh-TW"},
        {"zh-Hans-CN", "ChineseSimplified", "CN", "zh-CN"},
        {"nb_NO.UTF-8", "Norwegian", "NO", "nb-NO"},
        {"iw_IL", "Hebrew", "IL", "iw-IL"},
        {"tlh_XX", "English", "XX", "tlh-XX"},  // unknown language
        {"C.UTF-8", "English", "US", ""},
        {"POSIX", "English", "US", ""},
        {"", "English", "US", ""},
        {"1234", "English", "US", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        DeviceSettings settings;
        settings.locale = row.locale;
        const DesktopDevice device(settings);
        EXPECT_EQ(device.SystemLanguage(), row.language);
        EXPECT_EQ(device.Region(), row.region);
        EXPECT_EQ(device.CultureName(), row.culture);
    }
}

TEST(DeviceLocale, SettingsOverrideTheLocale) {
    DeviceSettings settings;
    settings.locale = "en_US.UTF-8";
    settings.language = *DeviceSettings::LanguageFromName("russian");
    settings.region = *DeviceSettings::RegionFromCode("by");
    settings.platform = *DeviceSettings::PlatformFromName("ios");
    settings.reachability = engine::NetworkReachability::None;  // --offline
    const DesktopDevice device(settings);
    EXPECT_EQ(device.SystemLanguage(), "Russian");
    EXPECT_EQ(device.Region(), "BY");
    EXPECT_EQ(device.CultureName(), "en-US");
    EXPECT_EQ(device.GetPlatform(), engine::Platform::IOS);
    EXPECT_EQ(device.Reachability(), engine::NetworkReachability::None);

    EXPECT_FALSE(DeviceSettings::LanguageFromName("Klingon"));
    EXPECT_FALSE(DeviceSettings::PlatformFromName("Amiga"));
    EXPECT_FALSE(DeviceSettings::RegionFromCode("USA"));
    EXPECT_FALSE(DeviceSettings::RegionFromCode("1A"));
    EXPECT_EQ(DeviceSettings{}.platform, engine::Platform::Android);
}

TEST(DeviceUrl, OnlyHttpAndHttpsAreOpened) {
    struct Row {
        const char* url;
        bool opened;
    };
    const Row rows[] = {
        {"https://play.example.com/store/apps/details?id=com.heli.game", true},
        {"HTTP://example.com", true},
        {"http://127.0.0.1:8080/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"mailto:someone@example.com", false},
        {"https://", false},
        {"https://host/with space", false},
        {"https://host/\n; rm -rf /", false},
        {"; xdg-open https://example.com", false},
        {"", false},
    };
    DesktopDevice desktop{DeviceSettings{}};
    engine::FakeDevice fake;
    engine::LogCapture log;
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(desktop.OpenURL(row.url), row.opened);
        EXPECT_EQ(fake.OpenURL(row.url), row.opened);
        if (row.opened) expected.emplace_back(row.url);
    }
    EXPECT_EQ(desktop.OpenedUrls(), expected);
    EXPECT_EQ(fake.openedUrls, expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "file:///etc/passwd"));
    // Queries can carry tokens: the log shows the address without them.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "https://play.example.com/store/apps/details (query hidden)"));
    EXPECT_FALSE(log.Contains("id=com.heli.game"));
    EXPECT_EQ(engine::UrlForLog("https://user:secret@pay.example.com/checkout?session=abc"),
              "https://pay.example.com/checkout (query hidden)");
}

TEST(DeviceUrl, TheBrowserIsToldEveryAddressOpenedAndNoneRefused) {
    DesktopDevice desktop{DeviceSettings{}};
    engine::LogCapture log;
    std::vector<std::string> shown;
    desktop.SetBrowser([&](const std::string& url) { shown.push_back(url); });
    desktop.OpenURL("https://pay.example.com/checkout?orderId=7");
    desktop.OpenURL("javascript:alert(1)");
    EXPECT_EQ(shown, std::vector<std::string>{"https://pay.example.com/checkout?orderId=7"});
    desktop.SetBrowser(nullptr);
    desktop.OpenURL("https://example.com");
    EXPECT_EQ(shown.size(), 1u);
}

engine::LocalNotification Note(std::string title, double delaySeconds) {
    engine::LocalNotification n;
    n.title = std::move(title);
    n.delaySeconds = delaySeconds;
    return n;
}

TEST(DeviceRecording, HapticsNotificationsAndQuitAreRecorded) {
    DesktopDevice desktop{DeviceSettings{}};
    engine::FakeDevice fake;
    for (engine::IDevice* device : {static_cast<engine::IDevice*>(&desktop), static_cast<engine::IDevice*>(&fake)}) {
        engine::Device::Use(device);
        for (const HapticTypes type : engine::EnumValues<HapticTypes>()) engine::Device::Haptic(type);
        const int a = engine::Device::ScheduleNotification(Note("Fuel is full", 3600));
        const int b = engine::Device::ScheduleNotification(Note("Daily reward", 86400));
        const int c = engine::Device::ScheduleNotification(Note("Come back", 7200));
        EXPECT_NE(a, b);
        engine::Device::CancelNotification(b);
        engine::Device::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
        EXPECT_EQ(engine::Device::SleepTimeout(), engine::SleepTimeout::NeverSleep);
        (void)c;
    }
    engine::Device::Use(nullptr);

    const std::vector<HapticTypes> all(engine::EnumValues<HapticTypes>().begin(), engine::EnumValues<HapticTypes>().end());
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(desktop.Haptics(), all);
    EXPECT_EQ(fake.haptics, all);
    ASSERT_EQ(desktop.PendingNotifications().size(), 2u);
    EXPECT_EQ(desktop.PendingNotifications()[1].title, "Come back");
    ASSERT_EQ(fake.notifications.size(), 2u);
    EXPECT_EQ(fake.notifications[0].delaySeconds, 3600);
    EXPECT_EQ(fake.cancelledNotifications.size(), 1u);
    fake.CancelAllNotifications();
    EXPECT_TRUE(fake.notifications.empty());

    fake.Quit();
    EXPECT_EQ(fake.quitCount, 1);
    engine::Application::ClearQuitRequest();
    desktop.Quit();
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ClearQuitRequest();
}

TEST(DeviceRecording, NotificationsAreInitialisedTellWhetherOneOpenedTheAppAndKeepTheirIcons) {
    DesktopDevice desktop{DeviceSettings{}};
    engine::FakeDevice fake;
    fake.openedFromNotification = true;
    engine::LocalNotification note = Note("Come back", 86400);
    note.smallIcon = "small";
    note.largeIcon = "large";
    for (engine::IDevice* device : {static_cast<engine::IDevice*>(&desktop), static_cast<engine::IDevice*>(&fake)}) {
        engine::Device::Use(device);
        engine::Device::InitializeNotifications();
        EXPECT_EQ(engine::Device::OpenedFromNotification(), device == &fake);
        engine::Device::ScheduleNotification(note);
    }
    engine::Device::Use(nullptr);

    EXPECT_TRUE(desktop.NotificationsInitialized());
    EXPECT_EQ(fake.notificationInitializations, 1);
    EXPECT_EQ(fake.openedFromNotificationQueries, 1);
    using Pending = std::vector<engine::LocalNotification>;
    for (const Pending& pending : {desktop.PendingNotifications(), static_cast<const Pending&>(fake.notifications)}) {
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending.front().smallIcon, "small");
        EXPECT_EQ(pending.front().largeIcon, "large");
    }
}

}  // namespace
