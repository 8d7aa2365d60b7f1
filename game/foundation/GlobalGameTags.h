/*
 * Gives tag names as compile-time string views over literals, so using them needs no start-up
 * initialisation.
 */
#pragma once
// Object tag names.
#include <string_view>

namespace game {

struct GlobalGameTags {
    static constexpr std::string_view UntaggedTag = "Untagged";
    static constexpr std::string_view CollectableTag = "Collectable";
    static constexpr std::string_view ScannerCapsuleTag = "ScannerCapsule";
};

}  // namespace game
