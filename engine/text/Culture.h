#pragma once
// The number symbols of a culture, passed explicitly to every formatting call. Texts sent to
// services use Culture::Invariant(); only texts shown to the player use the device's culture.
#include <string>
#include <string_view>

namespace engine {

struct Culture {
    std::string name;              // "" for the invariant culture, else like "ru-RU"
    std::string decimalSeparator;  // UTF-8
    std::string groupSeparator;    // UTF-8; groups are always of three digits
    std::string negativeSign = "-";
    std::string percentSymbol = "%";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    static const Culture& Invariant();  // '.' and ','
    static const Culture& EnglishUS();  // as invariant, with "∞" for infinity
    static const Culture& Russian();    // ',' and U+00A0 (no-break space)

    // Case-insensitive: "" -> invariant, "en"/"en-US" -> EnglishUS, "ru"/"ru-RU" -> Russian;
    // '_' counts as '-'. Find gives nullptr for a name it does not know, ByName the invariant one.
    static const Culture* Find(std::string_view name);
    static const Culture& ByName(std::string_view name);
};

}  // namespace engine
