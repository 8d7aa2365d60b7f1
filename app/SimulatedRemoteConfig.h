#pragma once
// The remote configuration values of the simulated phone (the "remoteConfig" block of
// services.json), answered through the game's remote configuration seam while nothing else
// answers it. Registered for the object's life.
#include <map>
#include <string>
#include <string_view>

#include "game/foundation/payments/IRemoteConfigSeam.h"

namespace heli_app {

class SimulatedRemoteConfig final : public game::IRemoteConfigSeam {
public:
    explicit SimulatedRemoteConfig(std::map<std::string, std::string> values) : _values(std::move(values)) {
        if (!Current()) SetCurrent(this);
    }
    ~SimulatedRemoteConfig() override {
        if (Current() == this) SetCurrent(nullptr);
    }
    SimulatedRemoteConfig(const SimulatedRemoteConfig&) = delete;
    SimulatedRemoteConfig& operator=(const SimulatedRemoteConfig&) = delete;

    bool IsRemoteConfigReady() override { return true; }
    std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) override {
        const auto it = _values.find(std::string(key));
        return it == _values.end() ? std::string(defaultValue) : it->second;
    }

private:
    std::map<std::string, std::string> _values;
};

}  // namespace heli_app
