/*
 * Ticks registered clients in the order they were added, holding them weakly so that they need not
 * unregister.
 */
#include "services/ServiceClock.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace services {

void ServiceClock::Add(std::weak_ptr<Client> client) { _clients.push_back(std::move(client)); }

void ServiceClock::OnFrameStart() {
    std::erase_if(_clients, [](const std::weak_ptr<Client>& c) { return c.expired(); });
    // Clients added during a tick get their first one next frame.
    const auto clients = _clients;  // a tick may add clients
    for (const auto& weak : clients) {
        if (auto client = weak.lock()) {
            // One throwing client does not stop the others.
            try {
                client->Tick(engine::Time::realtimeSinceStartupAsDouble());
            } catch (...) {
                engine::Log::CurrentException("simulated service");
            }
        }
    }
}

}  // namespace services
