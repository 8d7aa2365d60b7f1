/*
 * Registers the line component, exposes its settings to field visitors and guards access to its
 * point list. The list size is set by SetPositionCount alone among these setters; SetPosition and
 * SetPositions only overwrite points that already exist, so the count has to be set first.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(LineRenderer);

void LineRenderer::Fields(FieldVisitor& v) {
    // The base fields are visited too, ahead of the line's own.
    Renderer::Fields(v);
    v("positions", _positions);
    v("startWidth", _startWidth);
    v("endWidth", _endWidth);
    v("widthMultiplier", _widthMultiplier);
    v("startColor", _startColor);
    v("endColor", _endColor);
    v("useWorldSpace", _useWorldSpace);
    v("loop", _loop);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Errorf("LineRenderer positionCount can't be negative ({}) on '{}'", count, name());
        return;
    }
    // Shrinking drops points from the end, while growing keeps the existing ones.
    _positions.resize(static_cast<size_t>(count), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Errorf("LineRenderer.SetPosition index {} out of bounds ({} points) on '{}'", index, positionCount(), name());
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Errorf("LineRenderer.GetPosition index {} out of bounds ({} points) on '{}'", index, positionCount(), name());
        return Vector3(0.0f);
    }
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // The smaller size bounds the copy on both sides. With 3 points, a span of 5 fills all 3 and
    // ignores the rest; a span of 2 leaves the third point as it was.
    const size_t n = std::min(positions.size(), _positions.size());
    std::copy_n(positions.begin(), n, _positions.begin());
}

}  // namespace engine
