/*
 * Registers the agent and exposes its seven tuning values to field visitors; the destination and
 * stopped flag are not visited.
 */
#include "engine/render/NavMeshAgent.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(NavMeshAgent);

void NavMeshAgent::Fields(FieldVisitor& v) {
    v("speed", _speed);
    v("angularSpeed", _angularSpeed);
    v("acceleration", _acceleration);
    v("stoppingDistance", _stoppingDistance);
    v("radius", _radius);
    v("height", _height);
    v("updateRotation", _updateRotation);
}

}  // namespace engine
