/*
 * Stores an agent's tuning values beside its run state: a stopped flag, a destination and whether
 * that destination is set. The tuning values are visited as fields, while the run state changes
 * only through the setters here. None of the setters checks its value or touches another setting.
 */
#pragma once
// Steering settings of a path-following agent. Headless there is no navigation mesh: the
// agent only keeps its settings and the destination it was given; it does not move.
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

namespace engine {

class NavMeshAgent : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    float speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }
    float angularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float s) { _angularSpeed = s; }
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float a) { _acceleration = a; }
    float stoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float d) { _stoppingDistance = d; }
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    float height() const { return _height; }
    void SetHeight(float h) { _height = h; }
    bool isStopped() const { return _isStopped; }
    // Independent of the destination, which is kept while stopped and needs no setting again
    // afterwards.
    void SetIsStopped(bool on) { _isStopped = on; }
    bool updateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool on) { _updateRotation = on; }

    Vector3 destination() const { return _destination; }
    bool hasDestination() const { return _hasDestination; }
    // Accepts every target and returns true; no reachability is tested. It does not clear the
    // stopped flag.
    bool SetDestination(const Vector3& target) {
        _destination = target;
        _hasDestination = true;
        return true;
    }
    // Drops only the flag. destination() still returns the old point, so check hasDestination()
    // before using it.
    void ResetPath() { _hasDestination = false; }

private:
    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _isStopped = false;
    bool _updateRotation = true;
    Vector3 _destination{0.0f};
    bool _hasDestination = false;
};

}  // namespace engine
