/*
 * Turns a remotely configured number into the visibility of one button container. Awake hides the
 * container so nothing flashes up, and Start then begins two independent timed loops: one waits
 * for the configuration and stores the parsed value, the other looks at that stored value and ends
 * once it has shown the container.
 */
#include "game/interface/shop/ShopOfferButtons.h"

#include <charconv>
#include <string>

#include "engine/core/Registry.h"
#include "game/foundation/payments/IRemoteConfigSeam.h"

namespace game {

ENGINE_COMPONENT(ShopOfferButtons);

namespace {

// The whole text as an integer; 0 when it is not one.
int ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // "12" gives 12, while "12a" stops at the a and gives 0, so malformed text leaves the buttons
    // hidden.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

void ShopOfferButtons::Awake() {
    if (engine::GameObject* g = _container.TryGet()) g->SetActive(false);
}

void ShopOfferButtons::Start() {
    ReadRemoteConfig();
    UpdateButtons();
}

void ShopOfferButtons::ReadRemoteConfig() {
    _remoteConfigValue = 0;
    if (!IRemoteConfigSeam::IsReady()) {
        Invoke([this] { ReadRemoteConfig(); }, ReadRetryDelay);
        return;
    }
    _remoteConfigValue = ParseInt(IRemoteConfigSeam::Current()->GetRemoteConfigValue(RemoteKey, std::to_string(_remoteConfigValue)));
}

void ShopOfferButtons::UpdateButtons() {
    const bool shown = _remoteConfigValue != 0;
    if (engine::GameObject* g = _container.TryGet()) g->SetActive(shown);
    if (!shown) Invoke([this] { UpdateButtons(); }, UpdateDelay);
}

}  // namespace game
