#pragma once
// A finger on the manual-aim stick, as a player's thumb works it: real touches on the stick's
// place on the screen, on a part of its base that no other control covers. The reticle moves by
// how far the stick is dragged, not by where it is held, so it is brought to a place by short
// swipes, then held down there, which keeps the manual aim on.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Scene;
}

namespace game {
class ManualAimInputJoystick;
}

namespace heli_app {

class AimStickFinger {
public:
    // Stick units of one swipe: well past the dead zone and the drag threshold, and on the screen.
    static constexpr float SwipeLength = 1.2f;
    // Ground distance from the wanted offset within which the reticle counts as there (the aim
    // magnet pulls it onto a target that close).
    static constexpr float AimTolerance = 2.5f;

    void OnSceneLoaded(engine::Scene& scene);

    // One frame of a swipe toward `direction` (stick axes), finger lifted after it.
    void Swipe(engine::Vector2 direction);
    // One frame toward a reticle at `wanted` from the helicopter (world x, z), the reticle being
    // at `current` now; once there the finger stays down.
    void AimAt(engine::Vector2 wanted, engine::Vector2 current);
    // Lifts the finger if it is down.
    void Release();

    bool IsDown() const { return _phase != Phase::Up; }
    // The stick is on the screen and can be touched.
    bool CanTouch() const;

private:
    enum class Phase { Up, Touched, Swiped, Holding };
    // Screen centre and radius (pixels) of the stick's base.
    bool Geometry(engine::Vector2& centre, float& radius) const;
    // Where to put the finger down: the base's centre, else the first point around it where the
    // stick is the topmost control; none when it is covered everywhere.
    bool TouchPoint(engine::Vector2& point, float& radius) const;
    void TouchDown(Phase phase);

    engine::Ref<game::ManualAimInputJoystick> _stick;
    Phase _phase = Phase::Up;
    engine::Vector2 _down{0.0f};  // where the finger went down
};

}  // namespace heli_app
