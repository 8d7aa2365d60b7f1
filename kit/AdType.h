#pragma once
// Ad formats as flag bits; a mask of formats is an AdType with several bits.
#include <array>

#include "engine/core/Enum.h"

namespace quorvel {

ENGINE_ENUM(AdType, int, Interstitial = 2, Rewarded = 4, Banner = 8, AppOpen = 16);

constexpr AdType operator|(AdType a, AdType b) { return static_cast<AdType>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr AdType operator&(AdType a, AdType b) { return static_cast<AdType>(static_cast<int>(a) & static_cast<int>(b)); }

struct AdTypes {
    static constexpr AdType All = static_cast<AdType>(2147483647);
    static constexpr AdType AllExcept(AdType x) { return static_cast<AdType>(static_cast<int>(All) & ~static_cast<int>(x)); }
    // The four formats in ascending bit order.
    static constexpr std::array<AdType, 4> Each = {AdType::Interstitial, AdType::Rewarded, AdType::Banner, AdType::AppOpen};
    static constexpr bool Contains(AdType mask, AdType type) { return (static_cast<int>(mask) & static_cast<int>(type)) != 0; }
};

}  // namespace quorvel

template <>
inline constexpr bool engine::EnumIsFlags<quorvel::AdType> = true;
