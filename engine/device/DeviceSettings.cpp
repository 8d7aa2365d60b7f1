/*
 * Turns a locale string into the language name, region and culture a device reports.
 * FromEnvironment stores the raw text, and the Effective methods parse it again when called, so a
 * changed locale shows in the next call. A non-empty language or region field wins over the
 * locale, while the culture comes from the locale alone. The static lookup helpers turn typed text
 * into its canonical spelling, or nullopt.
 */
#include "engine/device/DeviceSettings.h"

#include <cctype>
#include <cstdlib>
#include <iterator>

namespace engine {
namespace {

struct LanguageCode {
    std::string_view code;
    std::string_view name;
};

// ISO 639 codes (old ones included: "iw", "in", "no") to the English names the game uses.
constexpr LanguageCode Languages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},     {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

// Chinese is told apart by script, which the territory implies.
constexpr std::string_view TraditionalChineseTerritories[] = {"TW", "HK", "MO"};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast is needed because tolower is undefined for negative values other than EOF, and a
    // plain char may be negative.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool AllLetters(std::string_view s) {
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    // Empty text is refused too, so the loop passing over nothing doesn't count as a match.
    return !s.empty();
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

}  // namespace

// Works left to right and returns what it has once the text stops fitting, so C, POSIX and a
// malformed language leave both parts empty. "uk_UA.UTF-8@euro" is cut to "uk_UA", then split into
// "uk" and "UA".
LocaleParts LocaleParts::Parse(std::string_view locale) {
    LocaleParts parts;
    // Drop "@modifier" and ".codeset".
    locale = locale.substr(0, locale.find('@'));
    // When the mark is absent, find gives npos and substr keeps the whole text.
    locale = locale.substr(0, locale.find('.'));
    if (locale.empty() || locale == "C" || locale == "POSIX") return parts;
    const std::size_t sep = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, sep);
    if (!AllLetters(language) || language.size() < 2 || language.size() > 3) return parts;
    parts.language = Lower(language);
    if (sep == std::string_view::npos) return parts;
    // BCP 47 may put a script first ("zh-Hant-TW"): the territory is the two-letter part.
    std::string_view rest = locale.substr(sep + 1);
    while (!rest.empty()) {
        const std::size_t next = rest.find_first_of("_-");
        const std::string_view piece = rest.substr(0, next);
        // Pieces of another length are passed over: "zh-Hant-TW" skips "Hant" and takes "TW",
        // while "es-419" ends without a territory.
        if (piece.size() == 2 && AllLetters(piece)) {
            parts.territory = Upper(piece);
            break;
        }
        if (next == std::string_view::npos) break;
        rest.remove_prefix(next + 1);
    }
    return parts;
}

std::string LocaleParts::LanguageName() const {
    // Has to come before the table search, whose "zh" entry would give plain "Chinese". With
    // territory "HK" the result is ChineseTraditional, with "CN" ChineseSimplified.
    if (language == "zh") {
        for (std::string_view t : TraditionalChineseTerritories) {
            if (territory == t) return "ChineseTraditional";
        }
        return "ChineseSimplified";
    }
    for (const LanguageCode& entry : Languages) {
        // An exact comparison is enough because Parse lower-cases the language.
        if (entry.code == language) return std::string(entry.name);
    }
    return "English";
}

std::string LocaleParts::CultureName() const {
    if (language.empty()) return {};
    return territory.empty() ? language : language + "-" + territory;
}

DeviceSettings DeviceSettings::FromEnvironment() {
    DeviceSettings settings;
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to empty text counts as unset, so an empty LC_ALL still lets LANG decide.
        // With neither, locale stays empty and leads to English, US and the invariant culture.
        if (value && *value) {
            settings.locale = value;
            break;
        }
    }
    return settings;
}

std::string DeviceSettings::EffectiveLanguage() const {
    if (!language.empty()) return language;
    return LocaleParts::Parse(locale).LanguageName();
}

std::string DeviceSettings::EffectiveRegion() const {
    if (!region.empty()) return region;
    const LocaleParts parts = LocaleParts::Parse(locale);
    return parts.territory.empty() ? "US" : parts.territory;
}

std::string DeviceSettings::EffectiveCulture() const { return LocaleParts::Parse(locale).CultureName(); }

std::optional<std::string> DeviceSettings::LanguageFromName(std::string_view name) {
    // LanguageName can return these two names, but the table doesn't hold them, so they are
    // matched separately.
    for (std::string_view known : {"ChineseSimplified", "ChineseTraditional"}) {
        if (EqualsIgnoreCase(known, name)) return std::string(known);
    }
    for (const LanguageCode& entry : Languages) {
        if (EqualsIgnoreCase(entry.name, name)) return std::string(entry.name);
    }
    return std::nullopt;
}

std::optional<engine::Platform> DeviceSettings::PlatformFromName(std::string_view name) {
    for (const engine::Platform p : EnumValues<engine::Platform>()) {
        if (EqualsIgnoreCase(EnumName(p), name)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> DeviceSettings::RegionFromCode(std::string_view code) {
    // Checks the shape only: "ua" becomes "UA", and a pair that names no territory passes as well.
    if (code.size() != 2 || !AllLetters(code)) return std::nullopt;
    return Upper(code);
}

}  // namespace engine
