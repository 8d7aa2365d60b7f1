#pragma once
// Placeholder kept for the kit's users: never registered and never enabled; its set-up only
// marks it initialised.
#include "kit/PlaceholderAnalytics.h"

namespace quorvel {

class ByteBrewAnalytics final : public PlaceholderAnalytics {
public:
    bool Enabled() const { return false; }
};

}  // namespace quorvel
