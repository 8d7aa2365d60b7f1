#pragma once
// Grid layout settings. Headless no layout is computed: children keep the positions they are
// given; the settings are there for the game and tools to read.
#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

class GridLayoutGroup : public Behaviour {
public:
    void Fields(FieldVisitor& v) override;
    ENGINE_NESTED_ENUM(Constraint, int, Flexible, FixedColumnCount, FixedRowCount);

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(const Vector2& s) { _cellSize = s; }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(const Vector2& s) { _spacing = s; }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint c) { _constraint = c; }
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int n) { _constraintCount = n < 1 ? 1 : n; }

private:
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
