#pragma once
// A polyline through a list of points, in world space or the object's space.
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    void Fields(FieldVisitor& v) override;
    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin; a negative count is a logged error.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 is a logged error (the get reads zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Sets the first min(positionCount, points) positions; the count does not change.
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& GetPositions() const { return _positions; }

    float startWidth() const { return _startWidth; }
    void SetStartWidth(float w) { _startWidth = w; }
    float endWidth() const { return _endWidth; }
    void SetEndWidth(float w) { _endWidth = w; }
    float widthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float m) { _widthMultiplier = m; }
    Color startColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    Color endColor() const { return _endColor; }
    void SetEndColor(const Color& c) { _endColor = c; }
    bool useWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool on) { _useWorldSpace = on; }
    bool loop() const { return _loop; }
    void SetLoop(bool on) { _loop = on; }

private:
    std::vector<Vector3> _positions{Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)};
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    float _widthMultiplier = 1.0f;
    Color _startColor = Color::white();
    Color _endColor = Color::white();
    bool _useWorldSpace = true;
    bool _loop = false;
};

}  // namespace engine
