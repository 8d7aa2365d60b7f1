#pragma once
// Connectivity: the device's reachability and the answer of a probe that sends a HEAD request
// every PingNetworkCooldown seconds of real time (at least 1 s). Only a 2xx answer counts
// as connected: a captive portal's redirect does not.
#include <string>

#include "engine/core/Routine.h"

namespace quorvel {

class Network {
public:
    static inline bool hasConnection = true;

    static bool HasConnection();
    // The probe loop; it never ends by itself.
    static engine::Routine CheckConnectionRoutine();
    // The period and timeout in seconds, from the ad settings.
    static int ProbeSeconds();
};

}  // namespace quorvel
