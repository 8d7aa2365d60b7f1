#pragma once
// Turns the helicopter into a falling body when it dies or runs dry, thrown with the velocity
// it had, and explodes the wreck once it has come to rest on the ground.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class WeaponSlot;

struct HelicopterMotionSample {
    engine::Vector3 position{0.0f};
    float time = 0.0f;
};

class HelicopterDeathHandler : public engine::Behaviour {
public:
    HelicopterDeathHandler();
    ~HelicopterDeathHandler() override;

    // Mean velocity over the recent samples; zero with fewer than two or no time between them.
    engine::Vector3 AverageVelocity() const;
    bool IsDead() const { return _isDead; }
    bool IsFalling() const { return _isFalling; }
    bool IsExplodeOnGround() const { return _isExplodeOnGround; }
    size_t SampleCount() const { return _samples.size(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void OnPlayerDied();
    void OnEmptyFuel();
    bool CanFall() const;
    void EnablePhysics();
    engine::Routine SettleWatch();

    engine::Ref<engine::ParticleSystem> _groundDeathFx;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // The weapon slots' objects, re-attached to the falling body.
    std::vector<engine::Ref<WeaponSlot>> _weaponSlots;
    engine::Ref<engine::Transform> _shadowBlob;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    float _velocityYThreshold = 0.2f;
    float _stableTime = 0.2f;
    float _impulseMultiplier = 1.2f;
    float _torqueModifier = 0.7f;
    float _maxImpulse = 10.0f;
    float _historyDuration = 1.0f;
    int _maxSamples = 30;
    engine::AssetRef<engine::AudioClipAsset> _fallExplodeSound;
    // Oldest first; a few dozen at most, so dropping the front is cheap and, unlike a deque,
    // never allocates once the list has grown.
    std::vector<HelicopterMotionSample> _samples;
    bool _isExplodeOnGround = false;
    bool _isDead = false;
    // The body was thrown (on death or on empty fuel); it is thrown once.
    bool _isFalling = false;
};

}  // namespace game
