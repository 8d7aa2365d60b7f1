#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//
// The anchors (anchorMin/anchorMax, fractions of the parent rect) pick a reference area in
// the parent; sizeDelta is how much bigger than that area the element is, pivot (fractions of
// the element's own size) is the point that sits at anchoredPosition from the anchors'
// reference point. With equal anchors the size is sizeDelta; with stretched anchors it
// follows the parent rect. The element's localPosition is the plain transform position that
// results, so world positions, parenting and hierarchy work as for any transform.
// Changing anchors, pivot or size keeps the anchoredPosition of the element and of every
// element below it, as the usual engines do.
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Geometry.h"

namespace engine {

class RectTransform : public Transform {
public:
    void Fields(FieldVisitor& v) override;
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& v);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(const Vector2& v);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& p);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space: its origin is at -pivot * size.
    Rect rect() const;
    // Corners in the order lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned box of the world corners in the world x/y plane (screen pixels on an
    // overlay canvas).
    Rect worldRect() const;

    // The parent when it is a RectTransform.
    RectTransform* parentRectTransform() const;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void ApplyAnchored(const Vector2& anchored);
    // Runs `change` keeping the anchoredPosition of this element and of those below it.
    template <class F>
    void Reshape(F&& change);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
