/*
 * Combines the device's own online state with a flag that an endless probe refreshes; the flag
 * starts true, so until the first answer the device state alone decides.
 */
#include "kit/Network.h"

#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "kit/Ads.h"

namespace quorvel {

bool Network::HasConnection() { return engine::Device::IsOnline() && hasConnection; }

int Network::ProbeSeconds() {
    // A period of 0 or less would probe every frame.
    return Ads::Settings.PingNetworkCooldown > 0 ? Ads::Settings.PingNetworkCooldown : 1;
}

engine::Routine Network::CheckConnectionRoutine() {
    for (;;) {
        // Read again each round, so a changed setting applies without restarting the loop.
        const int seconds = ProbeSeconds();
        engine::HttpRequest request = engine::HttpRequest::Head(Ads::Settings.PingNetworkUrl);
        request.timeoutSeconds = seconds;
        auto op = engine::Runtime::Current().System<engine::HttpClient>().Send(std::move(request));
        co_await op;
        const engine::HttpResponse& r = op->Result();
        hasConnection = r.error == engine::HttpError::None && r.status >= 200 && r.status <= 299;
        // The wait starts after the answer: with 5 seconds set, a timed-out probe puts rounds
        // about 10 seconds apart.
        co_await engine::WaitForSecondsRealtime(seconds);
    }
}

}  // namespace quorvel
