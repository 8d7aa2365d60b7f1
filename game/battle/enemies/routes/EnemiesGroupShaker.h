#pragma once
// A designer tool on a group's parent: scatters the group's enemies on a grid or a circle.
// The scene editor runs it; the game never does.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class EnemiesGroupShaker final : public engine::Behaviour {
public:
    void Arrange();
    void ShuffleChildren();
    void ArrangeInCircle();

    void Fields(engine::FieldVisitor& v) override {
        v("rows", rows);
        v("columns", columns);
        v("radius", radius);
        v("spacingX", spacingX);
        v("spacingZ", spacingZ);
        v("randomOffsetX", randomOffsetX);
        v("randomOffsetZ", randomOffsetZ);
        v("randomRadiusOffset", randomRadiusOffset);
        v("randomYRotation", randomYRotation);
        v("centerGrid", centerGrid);
    }

    int rows = 4;
    int columns = 4;
    float radius = 5.0f;
    float spacingX = 4.0f;
    float spacingZ = 4.0f;
    float randomOffsetX = 0.5f;
    float randomOffsetZ = 0.5f;
    float randomRadiusOffset = 2.0f;
    float randomYRotation = 45.0f;
    bool centerGrid = true;
};

}  // namespace game
