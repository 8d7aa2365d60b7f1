/*
 * Lays out the children of its own transform, either in rows and columns or around a circle, with
 * random offsets and turns on top. Both layouts hand out places in child order, so
 * ShuffleChildren, which changes only that order, decides who lands where when a layout is run
 * afterwards. Each layout run overwrites the positions and rotations of the children it places, so
 * repeated runs do not add up.
 */
#include "game/battle/enemies/routes/EnemiesGroupShaker.h"

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {

ENGINE_COMPONENT(EnemiesGroupShaker);
ENGINE_METHOD(EnemiesGroupShaker, Arrange);
ENGINE_METHOD(EnemiesGroupShaker, ShuffleChildren);
ENGINE_METHOD(EnemiesGroupShaker, ArrangeInCircle);

void EnemiesGroupShaker::Arrange() {
    const std::vector<engine::Transform*> children = transform()->children();
    // No columns means no cells (and no division by a row width of zero).
    if (children.empty() || rows <= 0 || columns <= 0) return;
    // Half the grid's width to the left: 4 columns spaced 4 apart start at -6 and end at 6,
    // centred on the parent. Uncentred grids start at the parent instead.
    const float offsetX = centerGrid ? -spacingX * static_cast<float>(columns - 1) / 2.0f : 0.0f;
    const float offsetZ = centerGrid ? -spacingZ * static_cast<float>(rows - 1) / 2.0f : 0.0f;
    size_t index = 0;
    // Fills row by row. Children beyond rows x columns stay where they are: a 4 x 4 grid leaves a
    // 17th child untouched.
    for (int row = 0; row < rows && index < children.size(); ++row) {
        for (int column = 0; column < columns && index < children.size(); ++column, ++index) {
            engine::Transform* child = children[index];
            const float x = offsetX + spacingX * static_cast<float>(column) +
                            engine::Random::Range(-randomOffsetX, randomOffsetX);
            const float z =
                offsetZ + spacingZ * static_cast<float>(row) + engine::Random::Range(-randomOffsetZ, randomOffsetZ);
            child->SetLocalPosition({x, 0.0f, z});
            child->SetLocalRotation(engine::Euler(0.0f, engine::Random::Range(-randomYRotation, randomYRotation), 0.0f));
        }
    }
}

void EnemiesGroupShaker::ShuffleChildren() {
    std::vector<engine::Transform*> order = transform()->children();
    if (order.size() < 2) return;
    // Swaps each place, from the last down, with a random one at or below it. The integer Range
    // must exclude its upper bound here, or i + 1 would index past the end on the first pass.
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) {
        const int j = engine::Random::Range(0, i + 1);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    }
    // Going up from index 0 keeps the places already assigned, since a later child only moves in
    // behind them.
    for (size_t i = 0; i < order.size(); ++i) order[i]->SetSiblingIndex(static_cast<int>(i));
}

void EnemiesGroupShaker::ArrangeInCircle() {
    const std::vector<engine::Transform*> children = transform()->children();
    const size_t n = children.size();
    for (size_t i = 0; i < n; ++i) {
        // Equal steps starting on the local X axis and turning toward Z: 8 children stand 45
        // degrees apart. With no children the loop never runs, so n is not zero here.
        const float angle = 360.0f / static_cast<float>(n) * static_cast<float>(i);
        const float r = radius + engine::Random::Range(-randomRadiusOffset, randomRadiusOffset);
        const float rad = angle * engine::Mathf::Deg2Rad;
        const engine::Vector3 local(std::cos(rad) * r, 0.0f, std::sin(rad) * r);
        engine::Transform* child = children[i];
        // Must come before the facing, which is worked out from the child's resulting world
        // position.
        child->SetLocalPosition(local);
        // Facing away from the group's centre, then a random turn about its own vertical.
        const engine::Vector3 outward = child->position() - transform()->position();
        child->SetRotation(engine::LookRotation(outward, engine::Vec3::up) *
                           engine::Euler(0.0f, engine::Random::Range(-randomYRotation, randomYRotation), 0.0f));
    }
}

}  // namespace game
