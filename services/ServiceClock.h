#pragma once
// Drives the simulated back ends: once per frame, before input, each live client gets the
// real time since start and delivers what has come due (callbacks on the main thread).
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace services {

class ServiceClock final : public engine::EngineSystem {
public:
    class Client {
    public:
        virtual ~Client() = default;
        virtual void Tick(double realtime) = 0;
    };

    void Add(std::weak_ptr<Client> client);
    void OnFrameStart() override;

private:
    std::vector<std::weak_ptr<Client>> _clients;
};

}  // namespace services
