/*
 * Works out a UI element's rectangle from its anchors, pivot, size and parent rectangle. Only the
 * plain localPosition is stored; the anchored position and the offsets are computed from it on
 * request, relative to a reference point in the parent. Changing an anchor, the pivot or the size
 * moves such reference points, so those setters go through Reshape, which records the anchored
 * positions of the subtree, makes the change and writes the positions back.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(RectTransform);

void RectTransform::Fields(FieldVisitor& v) {
    // Through the setters, so elements below keep their anchored positions whichever order
    // the objects are read in.
    Vector2 anchorMin = _anchorMin, anchorMax = _anchorMax, pivot = _pivot, size = _sizeDelta;
    // Read before any setter runs, so a visitor that leaves this field alone gets the old value
    // back. It is applied last because the reference point it is measured from depends on the
    // anchors and pivot set just before.
    Vector2 anchored = anchoredPosition();
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", size);
    v("anchoredPosition", anchored);
    SetAnchorMin(anchorMin);
    SetAnchorMax(anchorMax);
    SetPivot(pivot);
    SetSizeDelta(size);
    SetAnchoredPosition(anchored);
}
namespace {
// Lists a parent before its children, the order Reshape needs. The descent stops at a child that
// is not a RectTransform: elements below it look only at their direct parent, so this change does
// not affect their reference points.
void CollectAnchored(RectTransform* rt, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    out.emplace_back(rt, rt->anchoredPosition());
    for (Transform* child : rt->children())
        if (auto* c = dynamic_cast<RectTransform*>(child)) CollectAnchored(c, out);
}
}  // namespace

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect();
}

// The point, in the parent's local space, that anchoredPosition is measured from: the pivot's
// fraction of the way between the two anchors. With a parent spanning x -100 to 100, anchors 0 and
// 1 and pivot 0.25, it is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    const Vector2 lo(p.x + p.width * _anchorMin.x, p.y + p.height * _anchorMin.y);
    const Vector2 hi(p.x + p.width * _anchorMax.x, p.y + p.height * _anchorMax.y);
    return lo + (hi - lo) * _pivot;
}

// Computed afresh on each call, up through the chain of RectTransform parents. In a parent 200
// wide, anchors 0 and 1 with sizeDelta -20 give a width of 180, and pivot 0.5 puts the left edge
// at -90.
Rect RectTransform::rect() const {
    const Rect p = ParentRect();
    const Vector2 size = p.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 lp = localPosition();
    return Vector2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::ApplyAnchored(const Vector2& anchored) {
    const Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    const Vector3 next(ref.x + anchored.x, ref.y + anchored.y, lp.z);
    // Skips the write when nothing moved, which is common when Reshape restores a whole subtree.
    if (next != lp) SetLocalPosition(next);
}

void RectTransform::SetAnchoredPosition(const Vector2& p) { ApplyAnchored(p); }

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
    const Vector2 ref = AnchorReference();
    SetLocalPosition({ref.x + p.x, ref.y + p.y, p.z});
}

template <class F>
void RectTransform::Reshape(F&& change) {
    // Must be filled before the change: anchoredPosition is derived from the current rects, so
    // reading it afterwards would give values already shifted.
    std::vector<std::pair<RectTransform*, Vector2>> saved;
    CollectAnchored(this, saved);
    change();
    // Parents first: each child's reference point depends on its parent's new rect.
    for (auto& [rt, anchored] : saved) rt->ApplyAnchored(anchored);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    if (v == _anchorMin) return;
    Reshape([&] { _anchorMin = v; });
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    if (v == _anchorMax) return;
    Reshape([&] { _anchorMax = v; });
}

void RectTransform::SetPivot(const Vector2& v) {
    if (v == _pivot) return;
    Reshape([&] { _pivot = v; });
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    if (v == _sizeDelta) return;
    Reshape([&] { _sizeDelta = v; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }

void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 shift = v - offsetMin();
    const Vector2 anchored = anchoredPosition() + shift * (Vector2(1.0f) - _pivot);
    SetSizeDelta(_sizeDelta - shift);
    SetAnchoredPosition(anchored);
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + _sizeDelta * (Vector2(1.0f) - _pivot); }

// The mirror case: the size grows by the shift and the position moves by the pivot's share of it,
// which keeps offsetMin fixed.
void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 shift = v - offsetMax();
    const Vector2 anchored = anchoredPosition() + shift * _pivot;
    SetSizeDelta(_sizeDelta + shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect p = ParentRect();
    Vector2 sd = _sizeDelta;
    // Solves the size formula of rect() for sizeDelta: 150 wanted in a parent 200 wide with
    // anchors 0 and 1 gives -50.
    sd[i] = size - p.size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c = GetLocalCorners();
    for (Vector3& v : c) v = TransformPoint(v);
    return c;
}

Rect RectTransform::worldRect() const {
    const auto c = GetWorldCorners();
    // All four corners are compared because rotation or a negative scale can make a different
    // corner the extreme one.
    float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
    for (const Vector3& v : c) {
        xmin = std::min(xmin, v.x);
        xmax = std::max(xmax, v.x);
        ymin = std::min(ymin, v.y);
        ymax = std::max(ymax, v.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

}  // namespace engine
