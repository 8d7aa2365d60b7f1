/*
 * Computes the factor that Canvas::Refresh stores on its canvas: the mode picks a raw value, and a
 * last check replaces an unusable one with 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"

namespace engine {

ENGINE_COMPONENT(CanvasScaler);

void CanvasScaler::Fields(FieldVisitor& v) {
    v("uiScaleMode", _mode);
    v("scaleFactor", _scaleFactor);
    v("referenceResolution", _reference);
    v("screenMatchMode", _match);
    v("matchWidthOrHeight", _matchWidthOrHeight);
    v("referenceDpi", _referenceDpi);
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screen, float dpi) const {
    float f = 1.0f;
    switch (_mode) {
        case ScaleMode::ConstantPixelSize: f = _scaleFactor; break;
        // A dpi of 192 against a reference of 96 gives 2.
        case ScaleMode::ConstantPhysicalSize: f = _referenceDpi > 0.0f ? dpi / _referenceDpi : 1.0f; break;
        case ScaleMode::ScaleWithScreenSize: {
            // Keeps zero out of the divisions and the logarithms below.
            if (_reference.x <= 0.0f || _reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
            const float rw = screen.x / _reference.x, rh = screen.y / _reference.y;
            switch (_match) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    const float m = Mathf::Clamp01(_matchWidthOrHeight);
                    // Blending logarithms lets opposite ratios cancel: rw = 2, rh = 0.5 and m =
                    // 0.5 give 2^0 = 1, where a plain average would give 1.25.
                    f = std::pow(2.0f, Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), m));
                    break;
                }
                // The smaller ratio leaves the canvas at least as large as the reference on both
                // axes.
                case ScreenMatchMode::Expand: f = std::min(rw, rh); break;
                case ScreenMatchMode::Shrink: f = std::max(rw, rh); break;
            }
            break;
        }
    }
    // Canvas::Refresh divides by this result, so it must be positive and finite.
    return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

}  // namespace engine
