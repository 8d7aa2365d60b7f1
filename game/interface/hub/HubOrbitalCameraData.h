#pragma once
// The hub camera's distance range for one helicopter: x at zoom 0, y at zoom 1.
#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"
#include "game/foundation/HelicopterTypes.h"

namespace game {

struct HubOrbitalCameraData {
    HelicopterTypes Type = HelicopterTypes::MH6_Little_Bird;
    engine::Vector2 DistanceRange{0.0f};

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("DistanceRange", DistanceRange);
    }
};

}  // namespace game
