#pragma once
// A designer-drawn enemy route: the spline path it carries.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineContainer.h"

namespace game {

class EnemySplineRoute final : public engine::Behaviour {
public:
    // The path; none when neither set nor on the route's own object.
    engine::SplineContainer* Spline() const;

    void Fields(engine::FieldVisitor& v) override { v("_spline", _spline); }

private:
    engine::Ref<engine::SplineContainer> _spline;
};

}  // namespace game
