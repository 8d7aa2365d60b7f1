/*
 * Holds tuning shared by two components: CameraControl reads the field-of-view and height values,
 * and CameraFollowTarget reads the rest. The Aim and ManualAim groups are alternatives, chosen by
 * whether the aim target is a world object. Look-ahead values are distances in world units, while
 * the midpoint values are fractions of the way to the target.
 */
#pragma once
// Tuning of the point the mission camera follows: fixed offset, look-ahead, aim framing,
// influencer pull, wall clamp, and the height and field-of-view easing of the stick.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/LayerMaskField.h"
#include "engine/math/Types.h"

namespace game {

class CameraFollowSettings : public engine::DataAsset {
public:
    engine::Vector3 Offset{0.0f};
    // Both parts are distances: x applies when steering toward positive x, y when steering toward
    // negative x or straight along z.
    engine::Vector2 MaxLookAheadDistanceX{0.0f};
    float MaxLookAheadDistanceZ = 0.0f;
    // Only the length of this vector counts, as a cap on the aim look-ahead: (3, 4) allows 5 units
    // in any flat direction. At zero, only the aim offset remains.
    engine::Vector2 MaxLookAheadDistanceAim{0.0f};
    // Higher reacts faster, since the smoothing time is its inverse: 2 gives 0.5 s.
    float LookAheadInertia = 1.0f;
    // x is the field of view at rest, y the one at full stick.
    engine::Vector2 FOVRange{0.0f};
    float ChangeFOVOffsetSpeedUp = 6.0f;
    float ChangeFOVOffsetSpeedDown = 6.0f;
    // Fraction added to the offset multiplier at full stick: 0.2 makes the camera offset 1.2 times
    // its resting size.
    float MaxHeightOffset = 0.0f;
    float ChangeHeightOffsetSpeedUp = 6.0f;
    float ChangeHeightOffsetSpeedDown = 6.0f;
    // Takes precedence over the recentring near the finish base, which runs only when this is off.
    bool EnableAutoCentering = false;
    float AutoCenteringSpeed = 5.0f;
    // Recentring acts only while the look-ahead is longer than this; a shorter one is held.
    float AutoCenteringDistance = 6.0f;
    bool EnableWallClamp = true;
    // Radius of the swept sphere and also the distance kept back from the hit point.
    float WallCheckRadius = 0.3f;
    engine::LayerMaskField WallMask;
    // At this distance or nearer the look-ahead uses AimMidpointMax, and at AimMaxDistance or
    // farther it uses AimMidpointMin.
    float AimMinDistance = 10.0f;
    float AimMaxDistance = 50.0f;
    float AimMidpointMin = 0.2f;
    float AimMidpointMax = 0.6f;
    // Added after the length cap, so the total can exceed MaxLookAheadDistanceAim.
    engine::Vector3 AimOffset{0.0f};
    float ManualAimMinDistance = 10.0f;
    float ManualAimMaxDistance = 50.0f;
    float ManualAimMidpointMin = 0.2f;
    float ManualAimMidpointMax = 0.6f;
    // Used when the target lies toward negative z from the helicopter; a target level in z takes
    // the positive offset.
    engine::Vector3 ManualAimOffsetOnNegativeZ{0.0f};
    engine::Vector3 ManualAimOffsetOnPositiveZ{0.0f};
    // Total pull shared by all influencers, with x for the x axis and y for the z axis. A zero
    // leaves that axis without any pull.
    engine::Vector2 MaxInfluenceDistance{0.0f};

    // Smoothing time of the look-ahead; a zero or negative inertia counts as 0.01.
    float LookAheadSmoothTime() const { return 1.0f / (LookAheadInertia > 0.01f ? LookAheadInertia : 0.01f); }

    void Fields(engine::FieldVisitor& v) override {
        v("Offset", Offset);
        v("MaxLookAheadDistanceX", MaxLookAheadDistanceX);
        v("MaxLookAheadDistanceZ", MaxLookAheadDistanceZ);
        v("MaxLookAheadDistanceAim", MaxLookAheadDistanceAim);
        v("LookAheadInertia", LookAheadInertia);
        v("FOVRange", FOVRange);
        v("ChangeFOVOffsetSpeedUp", ChangeFOVOffsetSpeedUp);
        v("ChangeFOVOffsetSpeedDown", ChangeFOVOffsetSpeedDown);
        v("MaxHeightOffset", MaxHeightOffset);
        v("ChangeHeightOffsetSpeedUp", ChangeHeightOffsetSpeedUp);
        v("ChangeHeightOffsetSpeedDown", ChangeHeightOffsetSpeedDown);
        v("EnableAutoCentering", EnableAutoCentering);
        v("AutoCenteringSpeed", AutoCenteringSpeed);
        v("AutoCenteringDistance", AutoCenteringDistance);
        v("EnableWallClamp", EnableWallClamp);
        v("WallCheckRadius", WallCheckRadius);
        v("WallMask", WallMask);
        v("AimMinDistance", AimMinDistance);
        v("AimMaxDistance", AimMaxDistance);
        v("AimMidpointMin", AimMidpointMin);
        v("AimMidpointMax", AimMidpointMax);
        v("AimOffset", AimOffset);
        v("ManualAimMinDistance", ManualAimMinDistance);
        v("ManualAimMaxDistance", ManualAimMaxDistance);
        v("ManualAimMidpointMin", ManualAimMidpointMin);
        v("ManualAimMidpointMax", ManualAimMidpointMax);
        v("ManualAimOffsetOnNegativeZ", ManualAimOffsetOnNegativeZ);
        v("ManualAimOffsetOnPositiveZ", ManualAimOffsetOnPositiveZ);
        v("MaxInfluenceDistance", MaxInfluenceDistance);
    }
};

}  // namespace game
