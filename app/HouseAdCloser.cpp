/*
 * Polls each frame for the ad's close button, taps it once it has been up for ReactionSeconds, and
 * invokes its click handler when tapping can't work or hasn't helped. The wait and the tap count
 * live in _seen and _taps, which start over when the button goes away.
 */
#include "app/HouseAdCloser.h"

#include <optional>

#include "app/ScreenTouch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/InputDevice.h"
#include "kit/LocalAd.h"

namespace heli {

void HouseAdCloser::Create() {
    engine::GameObject* go = engine::GameObject::Create("HouseAdCloser");
    go->AddComponent<HouseAdCloser>();
    engine::Object::DontDestroyOnLoad(go);
}

void HouseAdCloser::Update() {
    const bool closable = quorvel::LocalAd::IsShown() && quorvel::LocalAd::instance->CloseButton() &&
                          quorvel::LocalAd::instance->CloseButton()->gameObject()->activeInHierarchy();
    if (!closable) {
        _seen = -1.0f;
        _taps = 0;
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    if (_seen < 0.0f) _seen = now;
    if (now - _seen < ReactionSeconds || engine::InputDevice::PendingEvents() > 0) return;
    // A tap at 10.0 s moves the mark to 11.0, so the next attempt comes no earlier than 11.5.
    _seen = now + 1.0f;  // one tap, then a second's patience before another
    const std::optional<engine::Vector2> centre =
        heli_app::ScreenCentre(quorvel::LocalAd::instance->CloseButton()->gameObject());
    // A scene without an event system does not route taps: press the button itself.
    if (!centre || ++_taps > 2) {
        // Reached without a centre, or on the third attempt after two taps.
        _taps = 0;
        quorvel::LocalAd::instance->CloseButton()->onClick().Invoke();
        return;
    }
    engine::InputDevice::Tap(heli_app::HouseAdFinger, *centre);
}

}  // namespace heli
