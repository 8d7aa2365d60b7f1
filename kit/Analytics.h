#pragma once
// The kit's analytics entry.
#include "kit/AnalyticsSettings.h"

namespace quorvel {

class Analytics {
public:
    static inline AnalyticsSettings Settings;

    static void Initialize(const AnalyticsSettings& settings);
};

}  // namespace quorvel
