/*
 * Turns the helicopter into a freely falling physics body when the player dies or the fuel runs
 * out, and sets off the ground explosion once the fall has settled. LateUpdate keeps a short
 * history of positions, from which AverageVelocity derives the speed the body starts its fall
 * with. Both event handlers check CanFall and then go through EnablePhysics, which also starts
 * SettleWatch; _isFalling keeps that from happening twice.
 */
#include "game/combat/health/HelicopterDeathHandler.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/weapons/WeaponSlot.h"
#include "game/foundation/audio/SoundSystem.h"

namespace game {

ENGINE_COMPONENT(HelicopterDeathHandler);

HelicopterDeathHandler::HelicopterDeathHandler() = default;
HelicopterDeathHandler::~HelicopterDeathHandler() = default;

void HelicopterDeathHandler::Fields(engine::FieldVisitor& v) {
    v("_groundDeathFx", _groundDeathFx);
    v("_rigidbody", _rigidbody);
    v("_weaponSlots", _weaponSlots);
    v("_shadowBlob", _shadowBlob);
    v("_colliders", _colliders);
    v("_velocityYThreshold", _velocityYThreshold);
    v("_stableTime", _stableTime);
    v("_impulseMultiplier", _impulseMultiplier);
    v("_torqueModifier", _torqueModifier);
    v("_maxImpulse", _maxImpulse);
    v("_historyDuration", _historyDuration);
    v("_maxSamples", _maxSamples);
    v("_fallExplodeSound", _fallExplodeSound);
}

void HelicopterDeathHandler::Awake() {
    ListenWhileEnabled(HelicopterHealth::OnPlayerDied, &HelicopterDeathHandler::OnPlayerDied);
    ListenWhileEnabled(HelicopterFuel::OnEmptyFuel, &HelicopterDeathHandler::OnEmptyFuel);
    // Left empty in the file: the body's own colliders.
    if (_colliders.empty())
        if (engine::Rigidbody* body = _rigidbody.TryGet())
            for (engine::Collider* c : body->GetComponentsInChildren<engine::Collider>(true))
                if (c->attachedRigidbody() == body || c->gameObject() == body->gameObject())
                    _colliders.emplace_back(c);
}

void HelicopterDeathHandler::LateUpdate() {
    const float now = engine::Time::time();
    _samples.push_back({transform()->position(), now});
    size_t old = 0;
    while (old < _samples.size() && now - _samples[old].time > _historyDuration) ++old;
    // One sample is added per frame, so dropping one more is enough to hold the history at
    // _maxSamples.
    if (static_cast<int>(_samples.size() - old) > _maxSamples) ++old;
    _samples.erase(_samples.begin(), _samples.begin() + static_cast<std::ptrdiff_t>(old));
    // Only death makes the shadow follow the body; a fall from an empty tank alone leaves _isDead
    // false.
    if (_isDead)
        if (engine::Transform* shadow = _shadowBlob.TryGet())
            if (engine::Rigidbody* body = _rigidbody.TryGet()) shadow->SetPosition(body->transform()->position());
}

// Only the two ends of the history count: from x = 0 at 2.0 s to x = 3 at 2.5 s gives 6 units per
// second along x. Too few samples or almost no elapsed time gives zero, which also avoids dividing
// by zero.
engine::Vector3 HelicopterDeathHandler::AverageVelocity() const {
    if (_samples.size() < 2) return engine::Vector3(0.0f);
    const HelicopterMotionSample& oldest = _samples.front();
    const HelicopterMotionSample& newest = _samples.back();
    const float dt = newest.time - oldest.time;
    if (dt <= 0.0001f) return engine::Vector3(0.0f);
    return (newest.position - oldest.position) / dt;
}

// Has to hold before EnablePhysics, which uses the body without a null check. A body with no
// collider left would drop through the ground.
bool HelicopterDeathHandler::CanFall() const {
    if (!_rigidbody) return false;
    for (const auto& c : _colliders)
        if (c) return true;
    return false;
}

void HelicopterDeathHandler::EnablePhysics() {
    engine::Rigidbody* body = _rigidbody.Get();
    engine::Transform* bodyTransform = body->transform();
    bodyTransform->SetParent(nullptr, true);
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    for (const auto& slot : _weaponSlots)
        if (WeaponSlot* s = slot.TryGet()) s->transform()->SetParent(bodyTransform, true);
    for (const auto& c : _colliders)
        if (engine::Collider* collider = c.TryGet()) collider->SetEnabled(true);
    // The watch waits for a fixed step before it first reads the velocity, so the starting
    // velocity set below is already in place.
    StartRoutine(SettleWatch());

    const engine::Vector3 v = AverageVelocity();
    // Set as a velocity, so mass plays no part. At speed 12 with multiplier 1.5 and a limit of 15,
    // the product 18 is cut to 15 in the same direction.
    body->SetVelocity(engine::ClampMagnitude(v * _impulseMultiplier, _maxImpulse));
    _isFalling = true;
}

void HelicopterDeathHandler::OnPlayerDied() {
    if (!CanFall()) return;
    _isDead = true;
    // A helicopter that already dropped with an empty tank keeps its fall and its watch.
    if (_isFalling) return;
    EnablePhysics();
    const float speed = engine::Magnitude(AverageVelocity());
    // The spin about the vertical axis grows with the average speed before the clamp: speed 10 and
    // modifier 0.2 give 2. A fall from an empty tank gets no spin.
    _rigidbody->SetAngularVelocity(engine::Vector3(0.0f, speed * _torqueModifier, 0.0f));
}

void HelicopterDeathHandler::OnEmptyFuel() {
    if (!CanFall() || _isFalling) return;
    EnablePhysics();
}

engine::Routine HelicopterDeathHandler::SettleWatch() {
    float timer = 0.0f;
    while (true) {
        co_await engine::WaitForFixedUpdate();
        if (_isExplodeOnGround) co_return;
        engine::Rigidbody* body = _rigidbody.TryGet();
        if (!body) co_return;
        // Only fast descent restarts the timer; rising or sliding counts as settled. _stableTime
        // must therefore outlast the start of a fall, while the descent is still slower than the
        // threshold, or the explosion comes in mid-air.
        if (body->velocity().y < -_velocityYThreshold) timer = 0.0f;
        else timer += engine::Time::fixedDeltaTime();
        if (timer >= _stableTime) {
            _isExplodeOnGround = true;
            if (engine::ParticleSystem* fx = _groundDeathFx.TryGet()) fx->Play();
            if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(_fallExplodeSound, 0.33f);
            co_return;
        }
    }
}

}  // namespace game
