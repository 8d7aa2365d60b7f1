/*
 * Per frame, flight runs in a fixed order: Move shifts the root transform, Rotate yaws it, then
 * Tilt and Sway pose the model container below it, so visual lean never alters the path. Events
 * only store intent between frames: the stick in _currentDirection, the aim point in
 * _targetPosition and the wanted heading in _desiredLookDirection. ApplyHitImpact adds to two
 * velocities that Move and Rotate use up and damp. Load supplies the config and level behind speed
 * and turn rate, and nothing moves until ChangeActiveStatus(true).
 */
#include "game/combat/movement/HelicopterMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shader.h"
#include "engine/tween/TransformTweens.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/foundation/save/HelicopterSaveData.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/PauseUI.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(HelicopterMovement);

using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

// Drops the height, so distances and headings are measured in the flight plane only.
Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

// Defined here, where the types the header only forward-declares are complete.
HelicopterMovement::HelicopterMovement() = default;
HelicopterMovement::~HelicopterMovement() = default;

// Visits the assigned references only; run-time state such as _level and _currentDirection is left
// out.
void HelicopterMovement::Fields(engine::FieldVisitor& v) {
    v("_helicopter", _helicopter);
    v("_movementSettings", _movementSettings);
    v("_modelContainer", _modelContainer);
    v("_helicopterCollider", _helicopterCollider);
}

void HelicopterMovement::Awake() {
    ListenWhileEnabled(TargetingController::OnUpdateAimTarget, &HelicopterMovement::SetAimTarget);
    ListenWhileEnabled(TargetingController::OnClearAimTarget, &HelicopterMovement::ClearAimTarget);
    ListenWhileEnabled(PlayerInputRouter::OnUpdateSmoothMovement, &HelicopterMovement::OnUpdateMovement);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &HelicopterMovement::OnLaunchTutorialStage);
    // Death and an empty tank share one handler, so both end with the collider switched off.
    ListenWhileEnabled(HelicopterHealth::OnPlayerDied, &HelicopterMovement::OnDeath);
    ListenWhileEnabled(HelicopterFuel::OnEmptyFuel, &HelicopterMovement::OnDeath);
    ListenWhileEnabled(PauseUI::OnEnterPauseUI, &HelicopterMovement::OnEnterPause);
    ListenWhileEnabled(PauseUI::OnExitPauseUI, &HelicopterMovement::OnExitPause);
}

void HelicopterMovement::Start() {
    if (engine::CapsuleCollider* capsule = _helicopterCollider.TryGet()) _radius = capsule->height();
    // Without settings nothing is announced, and Update stays idle for the same reason.
    if (_movementSettings) OnLoadHelicopter.Invoke(*_movementSettings);
}

void HelicopterMovement::Load(const engine::AssetRef<HelicopterSetting>& setting, HelicopterSaveData& record) {
    _config = setting;
    // The level is read once here and picks both speed and turn rate, so a later change in the
    // record has no effect until the next Load.
    _level = record.Upgrades.GetLevel(HelicopterUpgradeTypes::General);
    // The statics outlive the scene: a new mission must not start with the last one's travel.
    CurrentSpeed = 0.0f;
    CurrentSpeed01 = 0.0f;
}

// A restricted stick is replaced by zero before it is stored, so travel, heading and tilt all see
// the same idle input. The stick steers the heading only while no aim target holds it.
void HelicopterMovement::OnUpdateMovement(Vector2 direction) {
    if (_isTutorialRestriction) direction = Vector2(0.0f);
    _currentDirection = direction;
    if (!_hasAimTarget) UpdateHeadingFromMovement();
}

// Below a deflection of about 0.03 (squared 0.001) the last heading stays, so the nose does not
// swing when the stick is released. Only the direction counts: (0.3, 0) and (1, 0) give the same
// heading.
void HelicopterMovement::UpdateHeadingFromMovement() {
    if (engine::SqrMagnitude(_currentDirection) >= 0.001f)
        _desiredLookDirection = engine::Normalized(Vector3(_currentDirection.x, 0.0f, _currentDirection.y));
}

// An empty reference counts as losing the target. The position is cached because Rotate derives
// the direction from it again each frame while the helicopter moves.
void HelicopterMovement::SetAimTarget(const AimTargetRef& target) {
    IAimTarget* aim = target.Get();
    if (!aim) {
        ClearAimTarget();
        return;
    }
    _hasAimTarget = true;
    _targetPosition = aim->WorldPosition();
    const Vector3 flat = Flat(_targetPosition - transform()->position());
    // A target almost straight above or below has no usable planar direction, so the old heading
    // is kept.
    if (engine::SqrMagnitude(flat) > 0.001f) _desiredLookDirection = engine::Normalized(flat);
}

// Falls back to the held stick at once rather than waiting for the next input event.
void HelicopterMovement::ClearAimTarget() {
    _hasAimTarget = false;
    UpdateHeadingFromMovement();
}

// Each launched stage overwrites the flag, so a stage without the movement restriction lifts it.
void HelicopterMovement::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    _isTutorialRestriction = stage.IsRestricted(TutorialRestrictionTypes::Movement);
}

// With the collider off, LimitToWalls passes moves through uncut.
void HelicopterMovement::OnDeath() {
    if (engine::CapsuleCollider* capsule = _helicopterCollider.TryGet()) capsule->SetEnabled(false);
}

// Gives 0 until Load has supplied a setting with an upgrade config, so the stick then moves
// nothing. The tutorial uses its own speed whatever the level.
float HelicopterMovement::Speed() const {
    const HelicopterUpgradeConfig* upgrades = _config ? _config->UpgradeConfig.TryGet() : nullptr;
    if (!upgrades) return 0.0f;
    const SaveSystem* save = SaveSystem::Instance();
    return save && save->IsTutorial() ? upgrades->TutorialSpeed : upgrades->GetSpeed(_level);
}

float HelicopterMovement::Health01() const {
    const Helicopter* helicopter = _helicopter.TryGet();
    const HelicopterHealth* health = helicopter ? helicopter->Health() : nullptr;
    // A helicopter without hit points flies as an unharmed one.
    return health && health->MaxHealth() > 0.0f ? health->Health01() : 1.0f;
}

// The order matters: Rotate aims from the position Move has just reached, and Tilt compares the
// heading and yaw that Rotate has just updated. A pause freezes the sway as well, and the shader
// receives the position after wall handling.
void HelicopterMovement::Update() {
    if (!_isActive || _isPauseActive || !_movementSettings) return;
    const float dt = engine::Time::deltaTime();
    Move(dt);
    Rotate(dt);
    Tilt(dt);
    Sway(dt);
    const Vector3 p = transform()->position();
    engine::Shader::SetGlobalVector(ShaderPlayerPos, engine::Vector4(p.x, p.y, p.z, 0.0f));
}

// Joins stick travel and knock-back into one displacement, so both pass the same wall checks. At
// speed 10, health factor 1, half deflection and dt 0.02 the step is 0.1 units; CurrentSpeed
// becomes 0.1 and CurrentSpeed01 0.5.
void HelicopterMovement::Move(float dt) {
    const HelicopterMovementSettings& s = *_movementSettings;
    engine::Transform* t = transform();
    Vector3 step(0.0f);
    if (engine::SqrMagnitude(_currentDirection) >= 1e-10f) {
        const float k = s.GetHealthSpeedCoefficient(Health01());
        step = Vector3(_currentDirection.x, 0.0f, _currentDirection.y) * (Speed() * k * dt);
        CurrentSpeed = engine::Magnitude(step);
        CurrentSpeed01 = engine::Magnitude(_currentDirection);
        TutorialEvents::RaiseHelicopterMove(_currentDirection);
    }

    // The offset takes the velocity before damping, so a new hit counts in full on its first
    // frame. With velocity 5, dt 0.02 and both rates at 1, the offset grows to 0.1, the velocity
    // drops to 4.9 and the offset eases back to 0.098. The clamp keeps a long frame from
    // overshooting past zero.
    _impactOffset += _impactVelocity * dt;
    _impactVelocity = engine::Lerp(_impactVelocity, Vector3(0.0f), Mathf::Clamp01(dt * s.ImpactDamping));
    _impactOffset = engine::Lerp(_impactOffset, Vector3(0.0f), Mathf::Clamp01(dt * s.ImpactReturnSpeed));

    const Vector3 delta = step + _impactOffset;
    t->SetPosition(t->position() + LimitToWalls(delta));
    // Moves of 0.01 units or less skip the overlap query, which spares a hovering helicopter the
    // cost.
    if (engine::SqrMagnitude(delta) > 0.0001f) ResolveWalls();
    TutorialEvents::RaiseHelicopterPosition(t->position());
}

Vector3 HelicopterMovement::LimitToWalls(Vector3 delta) const {
    const engine::CapsuleCollider* capsule = _helicopterCollider.TryGet();
    if (!capsule || !capsule->enabled()) return delta;
    const Vector3 flat = Flat(delta);
    const float length = engine::Magnitude(flat);
    // Also guards the division by length below; a purely vertical or zero move has nothing to cut.
    if (!(length > 0.0f)) return delta;
    // Only the centre is kept out: the push-out below still separates the body from the wall.
    engine::RaycastHit hit;
    const Vector3 centre = capsule->transform()->TransformPoint(capsule->center());
    if (!engine::Physics::Raycast(centre, flat, hit, length, engine::LayerMask(_movementSettings->WallMask),
                                  engine::QueryTriggerInteraction::Ignore))
        return delta;
    // Scales the planar move to end just before the hit. For a move of 0.5 and a hit at 0.21, the
    // margin leaves 0.2, so 40% of the move remains. At or inside the margin it becomes zero,
    // never negative.
    const Vector3 cut = flat * (std::max(hit.distance - WallMargin, 0.0f) / length);
    return Vector3(cut.x, delta.y, cut.z);
}

// Corrections add up in p, so each wall is tested from where the previous one left the body. At
// most OverlapBufferSize colliders are handled per call.
void HelicopterMovement::ResolveWalls() {
    const engine::CapsuleCollider* capsule = _helicopterCollider.TryGet();
    if (!capsule) return;  // no body to push out
    engine::Transform* t = transform();
    const Vector3 position = t->position();
    const engine::Quaternion rotation = t->rotation();
    const int count = engine::Physics::OverlapSphereNonAlloc(position, _radius, _overlapBuffer.data(), OverlapBufferSize,
                                                             engine::LayerMask(_movementSettings->WallMask));
    Vector3 p = position;
    for (int i = 0; i < count; ++i) {
        const engine::Collider* wall = _overlapBuffer[static_cast<size_t>(i)];
        // The query can return the helicopter's own capsule, which must not push itself.
        if (!wall || wall == capsule) continue;
        const engine::Transform* wt = wall->transform();
        Vector3 direction(0.0f);
        float distance = 0.0f;
        if (engine::Physics::ComputePenetration(*capsule, p, rotation, *wall, wt->position(), wt->rotation(), direction,
                                                distance))
            p += direction * distance;
    }
    // Cleared so that no collider pointer outlives this call.
    _overlapBuffer.fill(nullptr);
    // Only x and z are taken from the push-out; a sloped wall must not change the flight height.
    t->SetPosition(Vector3(p.x, position.y, p.z));
}

// The push blends away from the hit with backwards along the nose. Facing +z and hit 1 unit to the
// +x side, away is (-1, 0, 0) and the direction becomes about (-0.71, 0, -0.71). Normalising makes
// strength alone set the size, and repeated hits add up. The spin's side is a coin toss.
void HelicopterMovement::ApplyHitImpact(float strength, const Vector3& hitPoint) {
    const engine::Transform* t = transform();
    const Vector3 forward = t->forward();
    Vector3 away = Flat(t->position() - hitPoint);
    // A hit point directly above or below gives no planar direction, so the push goes straight
    // back.
    if (engine::SqrMagnitude(away) < 0.0001f) away = Vector3(-forward.x, 0.0f, -forward.z);
    const Vector3 dir = engine::Normalized((away - forward) * 0.5f);
    _impactVelocity += dir * strength;
    _rotationImpactVelocity += engine::Random::value() > 0.5f ? strength : -strength;
}

void HelicopterMovement::Rotate(float dt) {
    const HelicopterMovementSettings& s = *_movementSettings;
    engine::Transform* t = transform();
    if (_hasAimTarget) {
        const Vector3 flat = Flat(_targetPosition - t->position());
        if (engine::SqrMagnitude(flat) > 0.001f) _desiredLookDirection = engine::Normalized(flat);
    }
    // The kick turns about the world's up axis. With velocity 5, force 10 and dt 0.02 it is 1
    // degree; damping 10 then leaves velocity 4. Below 0.01 the rest is ignored.
    if (Mathf::Abs(_rotationImpactVelocity) > 0.01f) {
        const float kick = _rotationImpactVelocity * dt * s.RotationImpactForce;
        t->SetRotation(engine::AngleAxis(kick, engine::Vec3::up) * t->rotation());
        _rotationImpactVelocity =
            Mathf::Lerp(_rotationImpactVelocity, 0.0f, Mathf::Clamp01(s.RotationImpactDamping * dt));
    }
    // The heading is zero until a stick or target first sets it, and LookRotation needs a real
    // direction. The turn is capped per frame: a rate of 90 degrees per second at factor 1 and dt
    // 0.02 allows 1.8 degrees.
    if (engine::SqrMagnitude(_desiredLookDirection) >= 0.001f) {
        const HelicopterUpgradeConfig* upgrades = _config ? _config->UpgradeConfig.TryGet() : nullptr;
        const float turnRate = upgrades ? upgrades->GetManeuverability(_level) : 0.0f;
        const float maxDegrees = turnRate * s.GetRotationHealthCoefficient(Health01()) * dt;
        const engine::Quaternion target = engine::LookRotation(_desiredLookDirection, engine::Vec3::up);
        const engine::Quaternion current = t->rotation();
        t->SetRotation(engine::NearlyEqual(current, target) ? target
                                                              : engine::RotateTowards(current, target, maxDegrees));
    }
}

void HelicopterMovement::Tilt(float dt) {
    engine::Transform* container = _modelContainer.TryGet();
    if (!container) return;
    const HelicopterMovementSettings& s = *_movementSettings;
    const engine::Transform* t = transform();
    float pitch = 0.0f;
    float roll = 0.0f;
    if (engine::SqrMagnitude(_desiredLookDirection) > 0.001f) {
        const Vector3 d = engine::Normalized(_desiredLookDirection);
        const Vector3 forward = t->forward();
        // Only the yaw is compared, so the angle to the heading is free of any pitch or roll.
        const engine::Quaternion yaw = engine::AngleAxis(t->eulerAngles().y, engine::Vec3::up);
        const float a = engine::Angle(engine::LookRotation(d, engine::Vec3::up), yaw);
        // Roll grows with the heading still to be turned: at a maximum of 25, 45 degrees gives
        // 12.5 and 90 gives 25. The cross term picks the side; with the nose along +z, a heading
        // towards +x is positive.
        roll = s.GetMaxRollAngle() * a / 90.0f * (d.x * forward.z - d.z * forward.x >= 0.0f ? 1.0f : -1.0f);
        const float maxPitch = s.GetMaxPitchAngle();
        if (_hasAimTarget) {
            const Vector3 toTarget = engine::Normalized(_targetPosition - t->position());
            const Vector3 local = container->InverseTransformDirection(toTarget);
            const float p = Mathf::Atan2(local.y, local.z) * Mathf::Rad2Deg;
            // Positive pitch lowers the nose, hence the minus: a target at -30 degrees gives pitch
            // 30.
            pitch = -Mathf::Clamp(p, -maxPitch, maxPitch);
        } else if (engine::SqrMagnitude(_currentDirection) > 0.001f) {
            // The stick's deflection alone: speed x factor cancels out, and a zero speed must
            // not turn it into 0 / 0.
            pitch = maxPitch * Mathf::Clamp01(engine::Magnitude(_currentDirection));
        }
    }
    const Vector3 euler = container->localEulerAngles();
    const float smooth = s.GetTiltSmoothTime();
    // The damper keeps its speed in _modelRotationVelocity between frames. The angle form takes
    // the short way round, so 350 to 10 turns by 20 degrees, not 340. Local yaw stays 0 because
    // the root carries the heading.
    const float x = Mathf::SmoothDampAngle(euler.x, pitch, _modelRotationVelocity.x, smooth, Mathf::Infinity, dt);
    const float z = Mathf::SmoothDampAngle(euler.z, roll, _modelRotationVelocity.z, smooth, Mathf::Infinity, dt);
    container->SetLocalEulerAngles(Vector3(x, 0.0f, z));
}

// Overwrites the container's local position each frame, so that transform cannot hold an offset of
// its own. The weight fades the sway out under input and back in at rest, while the clock keeps
// running so the wave resumes without a restart.
void HelicopterMovement::Sway(float dt) {
    engine::Transform* container = _modelContainer.TryGet();
    if (!container) return;
    const HelicopterMovementSettings& s = *_movementSettings;
    const float target = engine::SqrMagnitude(_currentDirection) > 0.001f ? 0.0f : 1.0f;
    _idleSwayWeight = Mathf::MoveTowards(_idleSwayWeight, target, s.IdleSwayBlendSpeed * dt);
    _idleTime += dt;
    const Vector3& a = s.IdleSwayAmplitude;
    const Vector3& w = s.IdleSwaySpeed;
    container->SetLocalPosition(_idleSwayWeight * Vector3(a.x * Mathf::Sin(_idleTime * w.x), a.y * Mathf::Sin(_idleTime * w.y),
                                                          a.z * Mathf::Sin(_idleTime * w.z)));
}

// Tilt writes the same local rotation, so flight has to be inactive for this tween to hold.
void HelicopterMovement::StartLanding() {
    if (engine::Transform* container = _modelContainer.TryGet())
        engine::DOLocalRotateQuaternion(container, engine::QuaternionIdentity, 2.0f);
}

}  // namespace game
