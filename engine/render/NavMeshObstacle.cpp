/*
 * Registers the obstacle and exposes all of its settings, shape included, to field visitors by
 * name.
 */
#include "engine/render/NavMeshObstacle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(NavMeshObstacle);

void NavMeshObstacle::Fields(FieldVisitor& v) {
    v("shape", _shape);
    v("radius", _radius);
    v("height", _height);
    v("size", _size);
    v("center", _center);
    v("carving", _carving);
}

}  // namespace engine
