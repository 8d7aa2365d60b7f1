#pragma once
// Something near the helicopter that pulls the followed point toward itself.
#include "engine/core/Transform.h"

namespace game {

class ICameraInfluencer {
public:
    virtual ~ICameraInfluencer() = default;
    virtual float Weight() const = 0;
    virtual engine::Transform* Transform() const = 0;
    // Higher priorities take the pull budget first.
    virtual int Priority() const = 0;
};

}  // namespace game
