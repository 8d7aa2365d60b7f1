#pragma once
// One marker as the radar sees it this frame.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace game {

class RadarMarker;

struct RadarMarkerData {
    engine::Ref<RadarMarker> Marker;
    engine::Vector2 RadarPosition{0.0f, 0.0f};  // inside the unit circle
    float Distance01 = 0.0f;
    float FarDistance01 = 1.0f;
    int Priority = 0;
    bool IsClampedToEdge = false;
};

}  // namespace game
