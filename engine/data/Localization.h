#pragma once
// Localised texts from the sheets under assets/localization: CSV files whose header row is
// "Key,Russian,German,English,..." (one column per language, named as the language).
//
//   Localization::SetLanguage("German");
//   Localization::Get("menu.play")                        -> "Spielen"
//   Localization::Format(culture, "hud.ammo", 3, 10)      -> "Munition: 3/10" for "Munition: {0}/{1}"
//
// A missing key reads as the key itself (with one warning per key); an empty cell falls back
// to English, then to the key. The sheets load on first use (or Load, with another folder).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AssetError.h"
#include "engine/text/CompositeFormat.h"

namespace engine {

class Localization {
public:
    static constexpr std::string_view FallbackLanguage = "English";

    // Reads every *.csv of the folder (default <assets root>/localization), in name order,
    // replacing what was loaded. Returns the problems (also logged as warnings).
    static std::vector<AssetError> Load(const std::filesystem::path& folder = {});
    // Adds one sheet; `file` names it in problems.
    static std::vector<AssetError> LoadSheet(std::string_view csv, const std::string& file);
    static void Clear();  // forgets every sheet; the next use loads them again

    static void SetLanguage(std::string_view language);
    static const std::string& CurrentLanguage();
    static std::vector<std::string> Languages();

    static std::string Get(std::string_view key);
    static bool Has(std::string_view key);

    // The text of `key` as a composite format ("{0}: {1}/{2}") filled with `args`.
    template <class... Args>
    static std::string Format(const Culture& culture, std::string_view key, const Args&... args) {
        const std::string pattern = Get(key);
        try {
            return FormatComposite(culture, pattern, args...);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Localization: the text of '{}' is not a valid format: {}", key, e.what()));
            return pattern;
        }
    }
};

}  // namespace engine
