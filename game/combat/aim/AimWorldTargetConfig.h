/*
 * Supplies the tuning values that AimWorldTargetController reads while it runs; the defaults
 * written here also apply when that controller has no asset.
 */
#pragma once
// The reticle's box, steering, drift back and magnet.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class AimWorldTargetConfig : public engine::DataAsset {
public:
    // Bounds of the offset from the helicopter along the world axes, whatever its heading. A max
    // below its min is treated as equal to the min.
    float MinX = -30.0f, MaxX = 30.0f;
    float MinZ = -20.0f, MaxZ = 40.0f;
    float SensitivityX = 25.0f, SensitivityZ = 25.0f;
    // Multiplied by the frame time to give the share of the gap closed: 12 over 0.02 s closes 0.24
    // of it.
    float PositionLerpSpeed = 12.0f;
    float ClampToAutoAimSpeed = 10.0f;
    float ClampToDefaultSpeed = 0.5f;
    float ClampToDefaultDistance = 20.0f;
    // In seconds, refilled each time the stick is released.
    float ClampToDefaultDelay = 5.0f;
    float ClampToDefaultMinSpeed = 0.05f;
    float MagnetRadius = 7.0f;
    float ReleaseRadius = 9.0f;
    float MagnetEaseInSpeed = 6.0f;
    float MagnetEaseOutSpeed = 8.0f;

    void Fields(engine::FieldVisitor& v) override {
        v("MinX", MinX);
        v("MaxX", MaxX);
        v("MinZ", MinZ);
        v("MaxZ", MaxZ);
        v("SensitivityX", SensitivityX);
        v("SensitivityZ", SensitivityZ);
        v("PositionLerpSpeed", PositionLerpSpeed);
        v("ClampToAutoAimSpeed", ClampToAutoAimSpeed);
        v("ClampToDefaultSpeed", ClampToDefaultSpeed);
        v("ClampToDefaultDistance", ClampToDefaultDistance);
        v("ClampToDefaultDelay", ClampToDefaultDelay);
        v("ClampToDefaultMinSpeed", ClampToDefaultMinSpeed);
        v("MagnetRadius", MagnetRadius);
        v("ReleaseRadius", ReleaseRadius);
        v("MagnetEaseInSpeed", MagnetEaseInSpeed);
        v("MagnetEaseOutSpeed", MagnetEaseOutSpeed);
    }
};

}  // namespace game
