#include "app/HouseAdCloser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/RectTransform.h"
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
    _seen = now + 1.0f;  // one tap, then a second's patience before another
    auto* rect = quorvel::LocalAd::instance->CloseButton()->gameObject()->GetComponent<engine::RectTransform>();
    // A scene without an event system does not route taps: press the button itself.
    if (!rect || ++_taps > 2) {
        _taps = 0;
        quorvel::LocalAd::instance->CloseButton()->onClick().Invoke();
        return;
    }
    // An overlay canvas lays out in screen pixels.
    const auto corners = rect->GetWorldCorners();
    engine::InputDevice::Tap(7, {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
}

}  // namespace heli
