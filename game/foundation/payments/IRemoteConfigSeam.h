#pragma once
// The remote configuration values the game reads ("AppleReview"). The analytics service
// registers itself here while it lives; with nothing registered the values are never ready.
#include <string>
#include <string_view>

namespace game {

class IRemoteConfigSeam {
public:
    virtual ~IRemoteConfigSeam() = default;

    virtual bool IsRemoteConfigReady() = 0;
    // The value of `key` as text, or `defaultValue` when the service has none.
    virtual std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) = 0;

    // The registered implementation, or nullptr. The registrant clears it before it goes away.
    static IRemoteConfigSeam* Current() { return s_current; }
    static void SetCurrent(IRemoteConfigSeam* config) { s_current = config; }

    // False with nothing registered.
    static bool IsReady() { return s_current && s_current->IsRemoteConfigReady(); }

private:
    static inline IRemoteConfigSeam* s_current = nullptr;
};

}  // namespace game
