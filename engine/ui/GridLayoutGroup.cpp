/*
 * Registers the grid component and hands its four settings, each under a fixed name, to a field
 * visitor.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"

namespace engine {

ENGINE_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Fields(FieldVisitor& v) {
    v("cellSize", _cellSize);
    v("spacing", _spacing);
    v("constraint", _constraint);
    v("constraintCount", _constraintCount);
}

}  // namespace engine
