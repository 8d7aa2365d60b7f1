/*
 * Holds the tuning values that HelicopterMovement reads each frame, with defaults that apply until
 * Fields lets a visitor replace them. The two health curves are reached through getters that clamp
 * their input; the other values are plain data.
 */
#pragma once
// Flight tuning of a helicopter model, shared with the input smoothing and the camera.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LayerMaskField.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Types.h"

namespace game {

class HelicopterMovementSettings : public engine::DataAsset {
public:
    float SizeCoefficient = 1.0f;
    float AccelerationSpeed = 2.2f;
    float DecelerationSpeed = 1.8f;
    float FollowSpeed = 6.0f;
    float TurnSpeed = 0.0f;
    float AccelerationThreshold = 0.5f;
    // Both curves map health from 0 to 1 onto a factor for speed or turn rate.
    engine::AnimationCurve MoveSpeedHealthInfluence;
    engine::AnimationCurve RotationSpeedHealthInfluence;
    // Degrees of roll when the heading is 90 degrees off.
    float MaxRollAngle = 25.0f;
    // The pitch limit in degrees, handed out by GetMaxPitchAngle.
    float MaxTiltAngle = 40.0f;
    float TiltSmoothTime = 0.1f;
    engine::Vector3 IdleSwayAmplitude{0.3f, 0.2f, 0.3f};
    // Radians per second: 0.8 repeats after about 7.9 s and 1.1 after about 5.7 s, so height
    // drifts against the sideways sway.
    engine::Vector3 IdleSwaySpeed{0.8f, 1.1f, 0.8f};
    // Weight per second; at 3 the sway fades fully in a third of a second.
    float IdleSwayBlendSpeed = 3.0f;
    float ImpactDamping = 1.0f;
    float ImpactReturnSpeed = 1.0f;
    // Degrees per second for each unit of spin velocity, so a hit of strength 5 starts at 50.
    float RotationImpactForce = 10.0f;
    float RotationImpactDamping = 10.0f;
    engine::LayerMaskField WallMask;

    float GetHealthSpeedCoefficient(float health01) const {
        return MoveSpeedHealthInfluence.Evaluate(engine::Mathf::Clamp01(health01));
    }
    float GetRotationHealthCoefficient(float health01) const {
        return RotationSpeedHealthInfluence.Evaluate(engine::Mathf::Clamp01(health01));
    }
    float GetMaxRollAngle() const { return MaxRollAngle; }
    float GetMaxPitchAngle() const { return MaxTiltAngle; }
    float GetTiltSmoothTime() const { return TiltSmoothTime; }

    // A new field must be added here too, or visitors will not see it.
    void Fields(engine::FieldVisitor& v) override {
        v("SizeCoefficient", SizeCoefficient);
        v("AccelerationSpeed", AccelerationSpeed);
        v("DecelerationSpeed", DecelerationSpeed);
        v("FollowSpeed", FollowSpeed);
        v("TurnSpeed", TurnSpeed);
        v("AccelerationThreshold", AccelerationThreshold);
        v("MoveSpeedHealthInfluence", MoveSpeedHealthInfluence);
        v("RotationSpeedHealthInfluence", RotationSpeedHealthInfluence);
        v("MaxRollAngle", MaxRollAngle);
        v("MaxTiltAngle", MaxTiltAngle);
        v("TiltSmoothTime", TiltSmoothTime);
        v("IdleSwayAmplitude", IdleSwayAmplitude);
        v("IdleSwaySpeed", IdleSwaySpeed);
        v("IdleSwayBlendSpeed", IdleSwayBlendSpeed);
        v("ImpactDamping", ImpactDamping);
        v("ImpactReturnSpeed", ImpactReturnSpeed);
        v("RotationImpactForce", RotationImpactForce);
        v("RotationImpactDamping", RotationImpactDamping);
        v("WallMask", WallMask);
    }
};

}  // namespace game
