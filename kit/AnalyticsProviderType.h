#pragma once
// Analytics providers as flag bits; masks select providers.
#include "engine/core/Enum.h"

namespace quorvel {

ENGINE_ENUM(AnalyticsProviderType, int, None = 0, AppMetrica = 1, Facebook = 2, Firebase = 4, Tenjin = 8);

struct AnalyticsProviderTypes {
    static constexpr AnalyticsProviderType All = static_cast<AnalyticsProviderType>(2147483647);
    static constexpr AnalyticsProviderType AllExcept(AnalyticsProviderType x) {
        return static_cast<AnalyticsProviderType>(static_cast<int>(All) & ~static_cast<int>(x));
    }
    // Every bit of `type` lies inside `mask`.
    static constexpr bool Contains(AnalyticsProviderType mask, AnalyticsProviderType type) {
        return (static_cast<int>(mask) & static_cast<int>(type)) == static_cast<int>(type);
    }
};

}  // namespace quorvel

template <>
inline constexpr bool engine::EnumIsFlags<quorvel::AnalyticsProviderType> = true;
