#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    Vector3 position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }
    void SetPosition(const Vector3& p);
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }
    void SetRotation(const Quaternion& q) {
        const Quaternion n = glm::normalize(q);
        _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * n) : n;
        Touch();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f);
    void SetUp(const Vector3& u);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;         // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;            // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up);

    // Hierarchy. Children keep their order, inactive ones included.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;  // nullptr (logged) when out of range
    const std::vector<Transform*>& children() const { return _children; }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Bumped on every pose change of any transform; lets physics skip syncing unchanged worlds.
    static uint64_t PoseVersion() { return s_poseVersion; }
    // The PoseVersion() of this transform's last own change (0: never changed). A world pose
    // is unchanged since version v when no transform up to the root has a stamp above v.
    uint64_t PoseStamp() const { return _poseStamp; }
    // Marks this transform and its ancestors as carrying something that follows their poses (a
    // collider, a body). Their moves also raise WatchedPoseVersion(), so the follower can tell
    // that nothing it holds has moved while other transforms did. The mark stays for the
    // transform's life and reaches the ancestors of every later parent.
    void WatchPose();
    bool IsPoseWatched() const { return _watched; }
    // The PoseVersion() of the latest change of a watched transform.
    static uint64_t WatchedPoseVersion() { return s_watchedPoseVersion; }

private:
    friend class Runtime;
    friend class GameObject;
    void Touch() {
        _poseStamp = ++s_poseVersion;
        if (_watched) s_watchedPoseVersion = _poseStamp;
    }
    std::vector<Transform*>& Siblings() const;

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _poseStamp = 0;
    bool _watched = false;  // set on every ancestor of a watched transform too
    static inline uint64_t s_poseVersion = 0;
    static inline uint64_t s_watchedPoseVersion = 0;
};

}  // namespace engine
