#pragma once
// How the desktop device presents itself. Defaults come from the environment's locale
// (LC_ALL, else LANG) and an Android phone; the command line can override each part
// (--device-language NAME, --region CC, --offline, --platform NAME).
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/IDevice.h"

namespace engine {

// The parts of a POSIX ("uk_UA.UTF-8@euro") or BCP 47 ("uk-UA") locale name.
struct LocaleParts {
    std::string language;   // lower case ISO 639 ("uk"); "" for C/POSIX
    std::string territory;  // upper case ISO 3166 ("UA"); "" when absent

    static LocaleParts Parse(std::string_view locale);
    // English language name for the language code; "English" when unknown.
    std::string LanguageName() const;
    // "uk-UA", "de", or "" for the invariant culture.
    std::string CultureName() const;
};

struct DeviceSettings {
    std::string locale;    // as in LANG; decides the defaults below
    std::string language;  // English name; "" = from the locale
    std::string region;    // ISO 3166 two letters; "" = from the locale ("US" without a territory)
    NetworkReachability reachability = NetworkReachability::Local;
    engine::Platform platform = engine::Platform::Android;
    std::string appVersion = "1.0.0";
    std::string appIdentifier = "com.heli.game";
    ScreenInfo screen;
    int sleepTimeout = SleepTimeout::SystemSetting;

    // Reads the locale from the environment.
    static DeviceSettings FromEnvironment();

    std::string EffectiveLanguage() const;
    std::string EffectiveRegion() const;
    std::string EffectiveCulture() const;

    // Command-line helpers: canonical values, or nullopt when the text names nothing known.
    // Language names match case-insensitively ("russian" -> "Russian").
    static std::optional<std::string> LanguageFromName(std::string_view name);
    static std::optional<engine::Platform> PlatformFromName(std::string_view name);
    static std::optional<std::string> RegionFromCode(std::string_view code);
};

}  // namespace engine
