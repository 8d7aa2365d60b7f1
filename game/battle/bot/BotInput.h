#pragma once
// The play-test bot's input source: flies toward a random live enemy, circles it once close,
// and asks for a ready weapon while the active one reloads. A runner may point it at a place
// instead (a goal to destroy, an item to winch up, a base to land on).
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/combat/input/IPlayerInput.h"

namespace game {

class Enemy;
class WeaponsHolder;

class BotInput final : public engine::Object, public IPlayerInput {
public:
    static constexpr float DefaultMinDistanceToTarget = 20.0f;

    // What the bot does at a place it was pointed at.
    enum class Arrival {
        Circle,  // like an enemy: close in, then circle it
        Hold,    // stop over it
    };

    engine::Vector2 SmoothMovement() const override { return _smoothMovement; }
    engine::Vector2 ControlMovement() const override { return _controlMovement; }
    std::optional<WeaponTypes> RequestWeaponSwitch() override { return _requestWeaponSwitch; }
    // The router calls it after reading the request each frame.
    void LateUpdateReset() { _requestWeaponSwitch.reset(); }

    // One frame of steering for a helicopter at `helicopterPosition`.
    void UpdateBot(const engine::Vector3& helicopterPosition, const WeaponsHolder* weapons);

    // The enemy being chased, nullptr when none (a destroyed one counts as none).
    Enemy* CurrentTarget() const { return _currentTarget.TryGet(); }
    float MinDistanceToTarget() const { return _minDistanceToTarget; }
    void SetMinDistanceToTarget(float distance) { _minDistanceToTarget = distance; }

    // Fly to `point` instead of chasing enemies (nothing: chase enemies again). With Hold the
    // bot slows down on its way in and stops within `holdRadius` on the ground plane.
    void SetDestination(std::optional<engine::Vector3> point, Arrival arrival = Arrival::Circle, float holdRadius = 1.0f);
    const std::optional<engine::Vector3>& Destination() const { return _destination; }

private:
    // The ground-plane steering toward `target`: straight in, or around it once close.
    void SteerTo(const engine::Vector3& from, const engine::Vector3& target);
    void HoldOver(const engine::Vector3& from, const engine::Vector3& target);
    bool HasLiveTarget() const;
    void PickTarget();

    std::optional<WeaponTypes> _requestWeaponSwitch;
    engine::Vector2 _smoothMovement{0.0f};
    engine::Vector2 _controlMovement{0.0f};
    engine::Ref<Enemy> _currentTarget;
    float _minDistanceToTarget = DefaultMinDistanceToTarget;
    std::optional<engine::Vector3> _destination;
    Arrival _arrival = Arrival::Circle;
    float _holdRadius = 1.0f;
};

}  // namespace game
