/*
 * Combines stick, aim and influencer events into one smoothed offset from the helicopter. Handlers
 * write the private state and LateUpdate consumes it, so several events between two frames merge
 * into their last values. The raw base offset and the smoothed current offset are kept apart: the
 * first is chosen anew or held each frame, the second chases it.
 */
#pragma once
// Moves the point the mission camera follows: the helicopter plus a fixed offset plus a
// smoothed look-ahead toward the direction of travel or the aim target, pulled sideways by
// nearby influencers and kept out of walls.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "game/combat/camera/CameraFollowSettings.h"
#include "game/combat/camera/InfluencerState.h"
#include "game/combat/damage/AimTargetRef.h"

namespace game {

class Helicopter;

class CameraFollowTarget : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override { v("_settings", _settings); }
    // May be called at any time; while unset, LateUpdate leaves the point where it is.
    void SetSettings(engine::AssetRef<CameraFollowSettings> settings) { _settings = std::move(settings); }

    const std::vector<InfluencerState>& ActiveInfluencers() const { return _activeInfluencers; }
    // The smoothed offset before the wall clamp, so it can be longer than what is seen on screen.
    engine::Vector3 CurrentLookAheadOffset() const { return _currentLookAheadOffset; }
    bool IsInitialized() const { return _isInitialized; }
    bool HasActiveMoveInput() const { return _hasActiveMoveInput; }
    bool HasAimTarget() const { return _hasAimTarget; }
    bool IsCloseToBase() const { return _isCloseToBase; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnLoadHelicopter(Helicopter& helicopter);
    void OnUpdateControlMovement(engine::Vector2 direction);
    void OnUpdateAimTarget(const AimTargetRef& target);
    void OnClearAimTarget();
    void OnRegisterInfluencer(ICameraInfluencer& influencer);
    void OnUnregisterInfluencer(ICameraInfluencer& influencer);
    void OnStartTouch(int pointerId);
    void OnStopTouch(int pointerId);
    void OnHelicopterIsCloseToBase(engine::Transform& base);

    void UpdateInfluencers(float deltaTime);
    void UpdateLookAhead(const CameraFollowSettings& s, const engine::Vector3& heli, float deltaTime);
    engine::Vector3 AimLookAhead(const CameraFollowSettings& s, const engine::Vector3& heli) const;
    // Not const, because it reorders _activeInfluencers by priority.
    engine::Vector3 InfluencePull(const CameraFollowSettings& s, const engine::Vector3& heli);
    engine::Vector3 ClampToWalls(const CameraFollowSettings& s, const engine::Vector3& base,
                                 const engine::Vector3& desired) const;

    engine::AssetRef<CameraFollowSettings> _settings;
    // Holds no influencer twice; order follows priority after each pull with entries in the list.
    std::vector<InfluencerState> _activeInfluencers;
    // When this stops resolving, the last framing is kept.
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _currentLookAheadOffset{0.0f};
    engine::Vector2 _currentDirection{0.0f};
    // Working state of SmoothDamp, meaningful only together with _currentLookAheadOffset.
    engine::Vector3 _lookAheadVelocity{0.0f};
    // Copy from the last aim event; read only while _hasAimTarget is set.
    engine::Vector3 _aimTargetPosition{0.0f};
    // Unsmoothed look-ahead without influencer pull, kept between frames so it can be held or
    // eased to zero.
    engine::Vector3 _baseLookAheadOffset{0.0f};
    bool _hasAimTarget = false;
    // Selects the Aim tuning when true and the ManualAim tuning when false.
    bool _isTargetWorldObject = false;
    bool _isInitialized = false;
    bool _hasActiveMoveInput = false;
    // Set once near the finish base and not cleared by this class.
    bool _isCloseToBase = false;
};

}  // namespace game
