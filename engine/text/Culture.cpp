/*
 * Holds the three built-in cultures as function-local statics, so references and pointers to them
 * stay valid while the program runs. Lookup by name goes through a canonical spelling that is
 * compared with the known keys.
 */
#include "engine/text/Culture.h"

namespace engine {
namespace {

// Folds ASCII letters only and independently of the locale: "ru_RU" becomes "ru-ru".
std::string Canonical(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '_') c = '-';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    return out;
}

}  // namespace

const Culture& Culture::Invariant() {
    // Members not listed here keep the defaults of the struct.
    static const Culture culture{"", ".", ","};
    return culture;
}

const Culture& Culture::EnglishUS() {
    static const Culture culture{"en-US", ".", ",", "-", "%", "NaN", "\u221E", "-\u221E"};
    return culture;
}

const Culture& Culture::Russian() {
    static const Culture culture{"ru-RU", ",", "\u00A0", "-", "%", "не число", "\u221E", "-\u221E"};
    return culture;
}

const Culture* Culture::Find(std::string_view name) {
    const std::string key = Canonical(name);
    if (key.empty()) return &Invariant();
    if (key == "en" || key == "en-us") return &EnglishUS();
    if (key == "ru" || key == "ru-ru") return &Russian();
    return nullptr;
}

const Culture& Culture::ByName(std::string_view name) {
    const Culture* found = Find(name);
    return found != nullptr ? *found : Invariant();
}

}  // namespace engine
