#pragma once
// The online flag and the country flags that the purchase side reads. The country flags start
// from the device's region; one request per launch to a geo-IP service (GET <host>/json/) may
// clear them a little later (10 s into the first launch, 1 s into later ones, on game time).
// The answer never sets a flag: a phone set to Russia but used elsewhere loses IsRussia, a
// phone set elsewhere but used in Russia never gains it.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"

namespace engine {
struct HttpResponse;
}

namespace game {

class InternetConnectionSystem final : public SingletonBehaviourDontDestroy<InternetConnectionSystem> {
public:
    static constexpr std::string_view LocationPath = "/json/";
    // The answer is awaited in steps of real time, so a paused game still hears it.
    static constexpr float PollSeconds = 0.5f;
    static constexpr double LocationTimeoutSeconds = 10.0;
    // A real answer is well under a kilobyte; anything this big is not one.
    static constexpr std::size_t MaxLocationAnswerBytes = 16 * 1024;

    bool IsOnline() const { return _isOnline; }
    bool IsOffline() const { return !_isOnline; }
    bool IsRussia() const { return _isRussia; }
    bool IsBrasil() const { return _isBrasil; }
    bool IsChina() const { return _isChina; }

    // The geo-IP address: the host setting with the service's path; "" when the setting is
    // not an https address (an http one only to this machine).
    std::string LocationUrl() const;

    void Fields(engine::FieldVisitor& v) override { v("_locationHost", _locationHost); }

protected:
    void Start() override;

private:
    engine::Routine CheckCountry(float delay);
    void ApplyLocation(const engine::HttpResponse& response);

    std::string _locationHost;  // "https://host", a setting of the build
    bool _isOnline = true;
    bool _isRussia = false;
    bool _isBrasil = false;
    bool _isChina = false;
};

}  // namespace game
