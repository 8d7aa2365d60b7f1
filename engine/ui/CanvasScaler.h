#pragma once
// Sets its canvas's scaleFactor from the screen: a constant factor, a factor that matches a
// reference resolution (blending the width and height ratios in log space by
// matchWidthOrHeight, or taking the larger / smaller), or one from the screen's density.
#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    ENGINE_NESTED_ENUM(ScaleMode, int, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize);
    ENGINE_NESTED_ENUM(ScreenMatchMode, int, MatchWidthOrHeight, Expand, Shrink);

    ScaleMode uiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode m) { _mode = m; }
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float f) { _scaleFactor = f; }
    Vector2 referenceResolution() const { return _reference; }
    void SetReferenceResolution(const Vector2& r) { _reference = r; }
    ScreenMatchMode screenMatchMode() const { return _match; }
    void SetScreenMatchMode(ScreenMatchMode m) { _match = m; }
    // 0: match width, 1: match height.
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = m; }
    // ConstantPhysicalSize: scale = screen dpi / this.
    float referenceDpi() const { return _referenceDpi; }
    void SetReferenceDpi(float dpi) { _referenceDpi = dpi; }

    // The factor for a screen of that size and density (1 when it can't be computed).
    float ComputeScaleFactor(const Vector2& screenSize, float dpi) const;

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _reference{800.0f, 600.0f};
    ScreenMatchMode _match = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _referenceDpi = 96.0f;
};

}  // namespace engine
