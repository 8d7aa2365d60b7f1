/*
 * Works the manual-aim joystick through touches sent to the input device, one step per call. Swipe
 * and AimAt are called again each frame, and _phase remembers how far the gesture has got: finger
 * down, dragged, then lifted or held. A new touch or drag waits until the queued input events are
 * gone. OnSceneLoaded has to find the joystick first, because without it Geometry fails and no
 * touch begins.
 */
#include "app/AimStickFinger.h"

#include <cmath>
#include <vector>

#include "app/ScreenTouch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/input/ManualAimInputJoystick.h"

namespace heli_app {

// Inactive sticks are searched too, so one that is shown later is still found; CanTouch tests
// whether it is active at the time of use.
void AimStickFinger::OnSceneLoaded(engine::Scene& scene) {
    _stick.Reset();
    _phase = Phase::Up;
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (auto* stick = root->GetComponentInChildren<game::ManualAimInputJoystick>(true)) {
            _stick = engine::Ref<game::ManualAimInputJoystick>(stick);
            return;
        }
}

bool AimStickFinger::CanTouch() const {
    const game::ManualAimInputJoystick* stick = _stick.TryGet();
    return stick && stick->isActiveAndEnabled();
}

bool AimStickFinger::Geometry(engine::Vector2& centre, float& radius) const {
    const game::ManualAimInputJoystick* stick = _stick.TryGet();
    if (!stick) return false;
    // The base is the stick's first child; the stick's own rect is the wider touch area.
    const engine::GameObject* base = stick->gameObject();
    for (engine::Transform* child : stick->transform()->children())
        if (child && child->gameObject()->GetComponent<engine::RectTransform>()) {
            base = child->gameObject();
            break;
        }
    const auto* rect = base->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: x values of 100 and
    // 300 give centre 200 and radius 100.
    centre = engine::Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    radius = (corners[2].x - corners[0].x) * 0.5f;
    return radius > 0.0f;
}

bool AimStickFinger::TouchPoint(engine::Vector2& point, float& radius) const {
    engine::Vector2 centre;
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!Geometry(centre, radius) || !events) return false;
    // Dereferenced without a check because Geometry has just succeeded, which needs a live stick.
    const engine::Transform* stick = _stick->transform();
    auto onStick = [&](engine::Vector2 at) {
        engine::PointerEventData probe;
        probe.position = at;
        const std::vector<engine::RaycastResult> hits = events->RaycastAll(probe);
        const engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.TryGet();
        return hit && hit->transform()->IsChildOf(stick);
    };
    if (onStick(centre)) {
        point = centre;
        return true;
    }
    for (const float ring : {0.5f, 0.8f})
        for (int step = 0; step < 8; ++step) {
            // Steps of 45 degrees, the inner ring first. With radius 100, step 1 of the 0.5 ring
            // lies about 35 pixels right and 35 up from the centre.
            const float angle = engine::Mathf::PI * 0.25f * static_cast<float>(step);
            const engine::Vector2 at = centre + engine::Vector2(std::cos(angle), std::sin(angle)) * (ring * radius);
            if (onStick(at)) {
                point = at;
                return true;
            }
        }
    return false;
}

void AimStickFinger::TouchDown(Phase phase) {
    float radius = 0.0f;
    // On failure the phase stays Up, so the next call simply tries again.
    if (engine::InputDevice::PendingEvents() > 0 || !CanTouch() || !TouchPoint(_down, radius)) return;
    engine::InputDevice::TouchBegin(AimFinger, _down);
    _phase = phase;
}

void AimStickFinger::Swipe(engine::Vector2 direction) {
    if (engine::InputDevice::PendingEvents() > 0) return;
    engine::Vector2 centre;
    float radius = 0.0f;
    if (!Geometry(centre, radius)) return;
    const float length = engine::Magnitude(direction);
    // A direction of almost no length cannot be normalised, so it becomes straight up.
    const engine::Vector2 way = length > 1e-5f ? direction / length : engine::Vector2(0.0f, 1.0f);
    switch (_phase) {
        case Phase::Up: TouchDown(Phase::Touched); return;
        case Phase::Touched:
            // Measured from the touch point, not the base's centre, so an off-centre touch drags
            // just as far: 120 pixels for radius 100.
            engine::InputDevice::TouchMove(AimFinger, _down + way * (SwipeLength * radius));
            _phase = Phase::Swiped;
            return;
        case Phase::Swiped:
        case Phase::Holding: Release(); return;
    }
}

void AimStickFinger::AimAt(engine::Vector2 wanted, engine::Vector2 current) {
    const engine::Vector2 error = wanted - current;
    // A hold starts within 2.5 but ends only beyond 5.0, so a reticle 4 units off stays held
    // instead of flickering between phases.
    const bool there = engine::Magnitude(error) <= AimTolerance;
    switch (_phase) {
        case Phase::Up:
            // Down without a drag: the reticle stays and the aim is manual.
            if (there) {
                TouchDown(Phase::Holding);
                return;
            }
            Swipe(error);
            return;
        case Phase::Touched: Swipe(error); return;
        case Phase::Swiped:
            if (there) _phase = Phase::Holding;
            else Release();
            return;
        case Phase::Holding:
            // Drifted off (the target or the helicopter moved): lift and swipe again.
            if (engine::Magnitude(error) > 2.0f * AimTolerance) Release();
            return;
    }
}

void AimStickFinger::Release() {
    // Keeps a touch end from being sent without a touch begin before it.
    if (_phase == Phase::Up) return;
    engine::InputDevice::TouchEnd(AimFinger);
    _phase = Phase::Up;
}

}  // namespace heli_app
