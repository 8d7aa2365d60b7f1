/*
 * Stores each pose relative to the parent and works out world values by walking up the parent
 * chain on every call, with no cache. World setters convert into the parent's space and then store
 * the local value. Each pose change ends in Touch(), which stamps only this transform, so
 * followers must check the stamps of its ancestors too. Sibling order is not part of the pose and
 * raises no stamp.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"

namespace engine {

void Transform::SetPosition(const Vector3& p) {
    // With an unrotated parent at (10,0,0) and scale 2, world (14,0,0) is stored as (2,0,0).
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length, so rounding from many small Rotate calls does not build up into scaling
    // or skew.
    _localRotation = glm::normalize(q);
    Touch();
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
Vector3 Transform::localEulerAngles() const { return EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    Touch();
}

// A per-axis product that ignores rotation, so it is only approximate below a rotated parent with
// uneven scale.
Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }
void Transform::SetUp(const Vector3& u) { SetRotation(FromToRotation(Vec3::up, u)); }

Matrix4x4 Transform::localToWorldMatrix() const {
    // Read right to left: scale, rotate, then move. TransformPoint uses the same order, and the
    // two must stay in step.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(Matrix4x4(1.0f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // At position (1,0,0) with scale 2 and no rotation, the point (3,0,0) becomes (7,0,0).
    Vector3 local = _localPosition + _localRotation * (_localScale * p);
    return _parent ? _parent->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes the outermost ancestor first, then this transform's move, rotation and scale, the
    // reverse of TransformPoint.
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
    Vector3 v = glm::inverse(_localRotation) * (inParent - _localPosition);
    // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN, which would
    // spread into stored positions.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, _localScale.x), safeDiv(v.y, _localScale.y), safeDiv(v.z, _localScale.z)};
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = _localRotation * (_localScale * v);
    return _parent ? _parent->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = _parent ? _parent->InverseTransformVector(v) : v;
    Vector3 r = glm::inverse(_localRotation) * inParent;
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(r.x, _localScale.x), safeDiv(r.y, _localScale.y), safeDiv(r.z, _localScale.z)};
}

void Transform::Translate(const Vector3& delta, Space space) {
    // Self turns the delta with the object but does not scale it, so a delta of length 1 moves one
    // world unit at any scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion r = Euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    if (space == Space::Self) SetLocalRotation(_localRotation * r);
    else SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) SetLocalRotation(_localRotation * AngleAxis(degrees, axis));
    else SetRotation(AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Swings the offset from the point, so the distance to it is kept: a half turn about the y
    // axis through (1,0,0) takes (3,0,0) to (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // This is a squared length, so targets nearer than 1e-6 give no usable direction and the
    // rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

// The list that holds this transform: the parent's children, or the scene's roots. It depends on
// _parent, so fetch it before changing the parent.
std::vector<Transform*>& Transform::Siblings() const {
    if (_parent) return _parent->_children;
    return gameObject()->scene()->_roots;
}

// Moves this transform to the end of another parent's children, or of its scene's roots when
// parent is null. With worldPositionStays false the local values are kept, so the object jumps
// along with its new parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Starts at the new parent itself, which also catches parenting to oneself. A cycle would make
    // every walk up the chain endless.
    for (Transform* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("SetParent: an object cannot become a child of itself or of its descendants");
            return;
        }
    }
    // Read before relinking, since all three are computed through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    // Must come before _parent changes, or the erase would search the new list and leave a stale
    // entry in the old one.
    auto& old = Siblings();
    old.erase(std::remove(old.begin(), old.end(), this), old.end());
    _parent = parent;
    GameObject* go = gameObject();
    if (parent) {
        parent->_children.push_back(this);
        go->_scene = parent->gameObject()->scene();
    } else {
        go->_scene->_roots.push_back(this);
    }
    // Children follow their new root's scene.
    std::vector<Transform*> stack(_children.begin(), _children.end());
    // Updates the scene of every descendant, using a stack instead of recursion; the order of
    // visits does not matter.
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->_scene = go->_scene;
        stack.insert(stack.end(), t->_children.begin(), t->_children.end());
    }

    if (worldPositionStays) {
        _localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        Vector3 ps = parent ? parent->lossyScale() : Vector3(1.0f);
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        // World scale 2 under a parent of world scale 4 becomes local 0.5. A parent axis of 0
        // stores 0, so the old scale on that axis is lost.
        _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Brings the watch mark to the new ancestors. It can stop at the first marked one, because
    // everything above that is marked already.
    if (_watched)
        for (Transform* p = _parent; p && !p->_watched; p = p->_parent) p->_watched = true;
    Touch();
    // Comes last, when links, scenes and pose are all settled.
    if (Runtime* rt = Runtime::TryCurrent()) rt->OnParentChanged(*go);
}

void Transform::WatchPose() {
    for (Transform* t = this; t && !t->_watched; t = t->_parent) t->_watched = true;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Errorf("Transform child out of bounds: index {} of {} on '{}'", index, childCount(), name());
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

// An empty path returns this transform, and a trailing slash is ignored. "Arm/Hand" looks for
// "Arm" here, then "Hand" below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name is taken for good: if two are called "Arm" and only the
        // second has "Hand", "Arm/Hand" finds nothing.
        for (Transform* c : current->_children)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& s = Siblings();
    auto it = std::find(s.begin(), s.end(), this);
    return it == s.end() ? 0 : static_cast<int>(it - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& s = Siblings();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// The size still counts this transform, so it is one too high after removal; the clamp brings it
// to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

void Transform::DetachChildren() {
    // Each SetParent erases from _children, so the loop needs its own copy.
    std::vector<Transform*> copy = _children;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
