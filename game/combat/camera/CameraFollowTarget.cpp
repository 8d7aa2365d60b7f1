/*
 * Computes where the camera's follow point sits each frame. Event handlers record the stick, aim
 * target, influencers and base proximity. LateUpdate then eases influencer strengths, picks a base
 * look-ahead, adds the influencer pull, smooths the sum and finally shortens it at walls. The
 * strengths must be updated before the look-ahead, which reads them in the same frame. Nothing
 * moves until a helicopter has loaded and settings are present.
 */
#include "game/combat/camera/CameraFollowTarget.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "game/battle/FinishBase.h"
#include "game/combat/camera/CameraInfluencerEvents.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/input/Joystick.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/combat/targeting/TargetingController.h"

namespace game {

using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

ENGINE_COMPONENT(CameraFollowTarget);

namespace {
// An influencer closer than this (flat) to the helicopter has no side to pull toward.
constexpr float kMinInfluencerOffsetSqr = 0.001f;
// Influence eases in and out at this rate per second.
constexpr float kInfluenceRate = 2.0f;

// Drops height so that lengths and directions are measured in the horizontal plane.
Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

void CameraFollowTarget::OnEnable() {
    PlayerInputRouter::OnUpdateControlMovement.Add(this, &CameraFollowTarget::OnUpdateControlMovement);
    Helicopter::OnLoadHelicopter.Add(this, &CameraFollowTarget::OnLoadHelicopter);
    TargetingController::OnUpdateAimTarget.Add(this, &CameraFollowTarget::OnUpdateAimTarget);
    TargetingController::OnClearAimTarget.Add(this, &CameraFollowTarget::OnClearAimTarget);
    CameraInfluencerEvents::OnRegister.Add(this, &CameraFollowTarget::OnRegisterInfluencer);
    CameraInfluencerEvents::OnUnregister.Add(this, &CameraFollowTarget::OnUnregisterInfluencer);
    Joystick::OnStartTouchID.Add(this, &CameraFollowTarget::OnStartTouch);
    Joystick::OnStopTouchID.Add(this, &CameraFollowTarget::OnStopTouch);
    FinishBase::OnHelicopterIsCloseToBase.Add(this, &CameraFollowTarget::OnHelicopterIsCloseToBase);
}

// Mirrors OnEnable pair by pair; a handler added there needs its removal here.
void CameraFollowTarget::OnDisable() {
    PlayerInputRouter::OnUpdateControlMovement.Remove(this, &CameraFollowTarget::OnUpdateControlMovement);
    Helicopter::OnLoadHelicopter.Remove(this, &CameraFollowTarget::OnLoadHelicopter);
    TargetingController::OnUpdateAimTarget.Remove(this, &CameraFollowTarget::OnUpdateAimTarget);
    TargetingController::OnClearAimTarget.Remove(this, &CameraFollowTarget::OnClearAimTarget);
    CameraInfluencerEvents::OnRegister.Remove(this, &CameraFollowTarget::OnRegisterInfluencer);
    CameraInfluencerEvents::OnUnregister.Remove(this, &CameraFollowTarget::OnUnregisterInfluencer);
    Joystick::OnStartTouchID.Remove(this, &CameraFollowTarget::OnStartTouch);
    Joystick::OnStopTouchID.Remove(this, &CameraFollowTarget::OnStopTouch);
    FinishBase::OnHelicopterIsCloseToBase.Remove(this, &CameraFollowTarget::OnHelicopterIsCloseToBase);
}

// Places the point on the helicopter at once instead of easing to it. Missing settings count as a
// zero offset here, although LateUpdate will not run its work without them.
void CameraFollowTarget::OnLoadHelicopter(Helicopter& helicopter) {
    _isInitialized = true;
    _hasActiveMoveInput = false;
    _target = engine::Ref<engine::Transform>(helicopter.transform());
    const Vector3 offset = _settings ? _settings->Offset : Vector3(0.0f);
    transform()->SetPosition(_target->position() + offset);
}

void CameraFollowTarget::OnUpdateControlMovement(Vector2 direction) { _currentDirection = direction; }
void CameraFollowTarget::OnStartTouch(int) { _hasActiveMoveInput = true; }
void CameraFollowTarget::OnStopTouch(int) { _hasActiveMoveInput = false; }

// Stores a copy of the target's position, so the framing follows a moving target only as often as
// this event arrives. A reference that no longer resolves is treated as a clear.
void CameraFollowTarget::OnUpdateAimTarget(const AimTargetRef& target) {
    IAimTarget* t = target.Get();
    if (!t) {
        OnClearAimTarget();
        return;
    }
    _hasAimTarget = true;
    _isTargetWorldObject = t->IsWorldObject();
    _aimTargetPosition = t->WorldPosition();
}

// Leaves the base look-ahead as it was; UpdateLookAhead decides next frame whether to replace,
// recentre or hold it.
void CameraFollowTarget::OnClearAimTarget() {
    _hasAimTarget = false;
    _aimTargetPosition = Vector3(0.0f);
}

// Ignores a repeated registration, which would otherwise spend the pull budget twice. A new entry
// starts at zero influence and grows in UpdateInfluencers.
void CameraFollowTarget::OnRegisterInfluencer(ICameraInfluencer& influencer) {
    const engine::Ref<ICameraInfluencer> ref(&influencer);
    if (!ref.Assigned()) return;  // not a scene object: nothing to hold it by
    for (const InfluencerState& s : _activeInfluencers)
        if (s.Influencer == ref) return;
    _activeInfluencers.push_back({ref, 0.0f});
}

// Removes the entry at once; the smoothing in UpdateLookAhead softens the resulting change.
void CameraFollowTarget::OnUnregisterInfluencer(ICameraInfluencer& influencer) {
    const engine::Ref<ICameraInfluencer> ref(&influencer);
    std::erase_if(_activeInfluencers, [&](const InfluencerState& s) { return s.Influencer == ref; });
}

// The flag stays set for the life of the component. From then on the base look-ahead eases to zero
// when there is no aim target, no held stick and no auto-centring.
void CameraFollowTarget::OnHelicopterIsCloseToBase(engine::Transform&) {
    _isCloseToBase = true;
    _baseLookAheadOffset = Vector3(0.0f);
}

void CameraFollowTarget::LateUpdate() {
    if (!_isInitialized || !_settings) return;
    const engine::Transform* heliTransform = _target.TryGet();
    if (!heliTransform) return;  // the helicopter is gone: keep the last framing
    const CameraFollowSettings& s = *_settings;
    const float dt = engine::Time::deltaTime();
    const Vector3 heli = heliTransform->position();

    UpdateInfluencers(dt);
    UpdateLookAhead(s, heli, dt);

    // The wall check starts from this point, so the fixed offset itself is not shortened.
    const Vector3 base = heli + s.Offset;
    const Vector3 desired = base + _currentLookAheadOffset;
    // The clamped position is not written back to the look-ahead, so the full offset applies again
    // as soon as the path is free.
    transform()->SetPosition(s.EnableWallClamp ? ClampToWalls(s, base, desired) : desired);
}

void CameraFollowTarget::UpdateInfluencers(float deltaTime) {
    // Runs backwards so that erasing does not skip an entry.
    for (size_t i = _activeInfluencers.size(); i-- > 0;) {
        InfluencerState& state = _activeInfluencers[i];
        const bool present = static_cast<bool>(state.Influencer);
        // At 2 per second a full ease takes 0.5 s: with 0.1 s frames the influence goes 0, 0.2,
        // 0.4 and so on up to 1.
        state.Influence = Mathf::MoveTowards(state.Influence, present ? 1.0f : 0.0f, kInfluenceRate * deltaTime);
        if (!present && state.Influence <= 0.0f) _activeInfluencers.erase(_activeInfluencers.begin() + static_cast<long>(i));
    }
}

// Picks the base by priority: aim target, held stick, auto-centring, then closeness to the finish
// base. If none applies, the previous base is kept, so the framing holds after the stick is
// released.
void CameraFollowTarget::UpdateLookAhead(const CameraFollowSettings& s, const Vector3& heli, float deltaTime) {
    Vector3& b = _baseLookAheadOffset;
    const float centring = Mathf::Clamp01(s.AutoCenteringSpeed * deltaTime);
    if (_hasAimTarget) {
        b = AimLookAhead(s, heli);
    } else if (_hasActiveMoveInput) {
        // The stick's y maps to world z. A direction of (0.3, 0.4) has length 0.5 and unit parts
        // 0.6 and 0.8; with X limits (4, 3) and a Z limit of 5 the base becomes (1.2, 0, 2).
        const Vector3 u = engine::Normalized(Vector3(_currentDirection.x, 0.0f, _currentDirection.y));
        const float m = engine::Magnitude(_currentDirection);
        const float side = u.x > 0.0f ? s.MaxLookAheadDistanceX.x : s.MaxLookAheadDistanceX.y;
        b = Vector3(m * u.x * side, 0.0f, u.z * s.MaxLookAheadDistanceZ * m);
    } else if (s.EnableAutoCentering) {
        // Recentring pulls the look-ahead back only until it is within AutoCenteringDistance, not
        // all the way to zero.
        if (engine::Magnitude(_currentLookAheadOffset) > s.AutoCenteringDistance)
            b = engine::Lerp(b, Vector3(0.0f), centring);
        else
            b = _currentLookAheadOffset;
    } else if (_isCloseToBase) {
        b = engine::Lerp(b, Vector3(0.0f), centring);
    }

    const Vector3 p = InfluencePull(s, heli);
    // The pull can move the target either way in x but only toward negative z.
    const Vector3 target(b.x + p.x, b.y, b.z - std::fabs(p.z));
    // The velocity member carries the motion between frames and must not be reset here, or the
    // smoothing would start from rest each time. Infinity leaves the speed uncapped.
    _currentLookAheadOffset = engine::SmoothDamp(_currentLookAheadOffset, target, _lookAheadVelocity,
                                                 s.LookAheadSmoothTime(), Mathf::Infinity, deltaTime);
}

// Looks a fraction of the way to the target, and a larger fraction the closer it is when the
// midpoint maximum exceeds the minimum. With distances 10 to 50 and midpoints 0.2 to 0.6, a level
// target 30 away gives c = 0.5 and fraction 0.4, so 12 units before the cap.
Vector3 CameraFollowTarget::AimLookAhead(const CameraFollowSettings& s, const Vector3& heli) const {
    const bool world = _isTargetWorldObject;
    const float minD = world ? s.AimMinDistance : s.ManualAimMinDistance;
    const float maxD = world ? s.AimMaxDistance : s.ManualAimMaxDistance;
    // These two are fractions for a close and a distant target, not distances.
    const float near = world ? s.AimMidpointMax : s.ManualAimMidpointMax;
    const float far = world ? s.AimMidpointMin : s.ManualAimMidpointMin;
    const float distance = engine::Distance(heli, _aimTargetPosition);
    // Equal limits would divide by zero, so they fall back to the distant fraction.
    const float c = maxD == minD ? 0.0f : Mathf::Clamp01((maxD - distance) / (maxD - minD));
    const float fraction = far + c * (near - far);

    Vector3 d = Flat(_aimTargetPosition - heli) * Mathf::Clamp01(fraction);
    const float cap = engine::Magnitude(s.MaxLookAheadDistanceAim);
    // Caps the length while keeping the direction; the extra offset comes later and is not capped.
    if (engine::Magnitude(d) > cap) d = engine::Normalized(d) * cap;

    const Vector3 extra = world ? s.AimOffset
                          : d.z < 0.0f ? s.ManualAimOffsetOnNegativeZ
                                       : s.ManualAimOffsetOnPositiveZ;
    return Vector3(d.x + extra.x, extra.y, d.z + extra.z);
}

// Hands out a limited pull in order of priority. With a budget of (3, 2) and two full-strength
// influencers of weight 2, the first takes 2 on both axes and leaves 1 and 0, so the second gets 1
// on x and nothing on z. On opposite sides their x pulls partly cancel to 1, yet the budget is
// still spent.
Vector3 CameraFollowTarget::InfluencePull(const CameraFollowSettings& s, const Vector3& heli) {
    Vector3 p(0.0f);
    if (_activeInfluencers.empty()) return p;
    float bx = s.MaxInfluenceDistance.x;
    float bz = s.MaxInfluenceDistance.y;
    auto priority = [](const InfluencerState& st) {
        const ICameraInfluencer* i = st.Influencer.TryGet();
        // Entries whose object is gone sort to the end and are skipped in the loop.
        return i ? i->Priority() : INT_MIN;
    };
    // Sorts the member list itself; the stable sort keeps equal priorities in their existing
    // order, so the split does not flicker between frames.
    std::stable_sort(_activeInfluencers.begin(), _activeInfluencers.end(),
                     [&](const InfluencerState& a, const InfluencerState& b) { return priority(a) > priority(b); });
    for (const InfluencerState& st : _activeInfluencers) {
        if (!(bx > 0.0f || bz > 0.0f)) break;
        const ICameraInfluencer* inf = st.Influencer.TryGet();
        const engine::Transform* t = inf ? inf->Transform() : nullptr;
        if (!t) continue;
        const Vector3 pos = t->position();
        // Skipped before any budget is taken, which leaves the full amount to the others.
        if (engine::SqrMagnitude(Flat(pos - heli)) < kMinInfluencerOffsetSqr) continue;
        const float w = inf->Weight() * st.Influence;
        const float mx = std::min(w, bx);
        const float mz = std::min(w, bz);
        // Only the side matters, not how far away the influencer is.
        p.x += pos.x >= heli.x ? mx : -mx;
        p.z -= mz;
        bx -= mx;
        bz -= mz;
    }
    return p;
}

// Sweeps a sphere from base to desired and stops short at the first hit. If a head-on wall is met
// 3 units along the path and the radius is 0.3, the result is 2.7 units along it.
Vector3 CameraFollowTarget::ClampToWalls(const CameraFollowSettings& s, const Vector3& base,
                                         const Vector3& desired) const {
    const Vector3 v = desired - base;
    const float length = engine::Magnitude(v);
    // Too short a path has no usable direction, and dividing by its length could blow up; the
    // negated test also catches NaN.
    if (!(length > 0.01f)) return desired;
    const Vector3 dir = v / length;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(base, s.WallCheckRadius, dir, hit, length, engine::LayerMask(s.WallMask)))
        return desired;
    return hit.point - dir * s.WallCheckRadius;
}

}  // namespace game
