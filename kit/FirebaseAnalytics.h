#pragma once
// Placeholder: accepts everything and sends nothing; its set-up only marks it initialised.
#include <deque>
#include <functional>

#include "kit/Analytics.h"
#include "kit/PlaceholderAnalytics.h"

namespace quorvel {

class FirebaseAnalytics final : public PlaceholderAnalytics {
public:
    bool Enabled() const {
        return AnalyticsProviderTypes::Contains(Analytics::Settings.EnabledProviders, AnalyticsProviderType::Firebase);
    }

private:
    std::deque<std::function<void()>> postponedActions;  // stays empty
};

}  // namespace quorvel
