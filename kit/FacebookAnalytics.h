#pragma once
// Placeholder: accepts everything and sends nothing; its set-up does nothing, so it never
// reports itself initialised.
#include "kit/Analytics.h"
#include "kit/PlaceholderAnalytics.h"

namespace quorvel {

class FacebookAnalytics final : public PlaceholderAnalytics {
public:
    bool Enabled() const {
        return AnalyticsProviderTypes::Contains(Analytics::Settings.EnabledProviders, AnalyticsProviderType::Facebook);
    }
    void Initialize(const AnalyticsSettings&) override {}
};

}  // namespace quorvel
