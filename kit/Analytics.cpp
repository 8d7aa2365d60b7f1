#include "kit/Analytics.h"

namespace quorvel {

// Keeps the settings; no provider is registered yet, so nothing is sent.
void Analytics::Initialize(const AnalyticsSettings& settings) { Settings = settings; }

}  // namespace quorvel
