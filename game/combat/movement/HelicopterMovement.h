#pragma once
// Flies the player's helicopter in the horizontal plane at a fixed height: moves by the smoothed
// stick at the upgrade level's speed (reduced by damage), yaws toward the aim target or the
// direction of travel, tilts, rolls and sways the model, takes knock-back from hits and pushes
// itself out of walls.
#include <array>
#include <string_view>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "game/combat/damage/AimTargetRef.h"
#include "game/combat/movement/HelicopterMovementSettings.h"

namespace engine {
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace game {

class Helicopter;
class HelicopterSetting;
class TutorialStageConfig;
struct HelicopterSaveData;

class HelicopterMovement : public engine::Behaviour {
public:
    static constexpr std::string_view ShaderPlayerPos = "_PlayerPos";
    static constexpr int OverlapBufferSize = 8;
    // Announces the movement settings when the component starts.
    static inline engine::Event<HelicopterMovementSettings&> OnLoadHelicopter;
    // World units moved in the last frame with input (kept on frames without input).
    static inline float CurrentSpeed = 0.0f;
    // The stick's share of full deflection in the last frame with input, 0..1.
    static inline float CurrentSpeed01 = 0.0f;

    HelicopterMovement();
    ~HelicopterMovement() override;

    // Keeps the setting and the record's level; a new helicopter starts at rest.
    void Load(const engine::AssetRef<HelicopterSetting>& setting, HelicopterSaveData& record);
    void ChangeActiveStatus(bool active) { _isActive = active; }
    bool IsActive() const { return _isActive; }
    // Knock-back from a hit of this strength at that point.
    void ApplyHitImpact(float strength, const engine::Vector3& hitPoint);
    // The model's tilt returns to level over 2 s.
    void StartLanding();

    static bool IsMoving() { return CurrentSpeed > 0.005f; }
    static bool IsIdle() { return !IsMoving(); }

    const engine::AssetRef<HelicopterMovementSettings>& Settings() const { return _movementSettings; }
    engine::Vector2 CurrentDirection() const { return _currentDirection; }
    engine::Vector3 DesiredLookDirection() const { return _desiredLookDirection; }
    bool HasAimTarget() const { return _hasAimTarget; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnUpdateMovement(engine::Vector2 direction);
    void SetAimTarget(const AimTargetRef& target);
    void ClearAimTarget();
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnDeath();
    void OnEnterPause() { _isPauseActive = true; }
    void OnExitPause() { _isPauseActive = false; }

    void UpdateHeadingFromMovement();
    // Planar speed and the damage factor on it.
    float Speed() const;
    float Health01() const;
    void Move(float dt);
    void ResolveWalls();
    // A move that would carry the body's centre into a wall (a hard knock-back) is cut short of
    // it: the push-out alone separates the body the shortest way, which for a centre past a
    // thin wall's middle is out of the far side, out of the arena.
    engine::Vector3 LimitToWalls(engine::Vector3 delta) const;
    static constexpr float WallMargin = 0.01f;
    void Rotate(float dt);
    void Tilt(float dt);
    void Sway(float dt);

    engine::Ref<Helicopter> _helicopter;
    engine::AssetRef<HelicopterMovementSettings> _movementSettings;
    engine::Ref<engine::Transform> _modelContainer;
    engine::Ref<engine::CapsuleCollider> _helicopterCollider;
    // Filled and read within one wall test.
    std::array<engine::Collider*, OverlapBufferSize> _overlapBuffer{};
    engine::AssetRef<HelicopterSetting> _config;
    engine::Vector3 _modelRotationVelocity{0.0f};
    engine::Vector3 _desiredLookDirection{0.0f};
    engine::Vector3 _targetPosition{0.0f};
    engine::Vector3 _impactOffset{0.0f};
    engine::Vector3 _impactVelocity{0.0f};
    engine::Vector2 _currentDirection{0.0f};
    float _radius = 0.0f;
    float _idleSwayWeight = 0.0f;
    float _idleTime = 0.0f;
    float _rotationImpactVelocity = 0.0f;
    int _level = 0;
    bool _hasAimTarget = false;
    bool _isActive = false;
    bool _isPauseActive = false;
    bool _isTutorialRestriction = false;
};

}  // namespace game
