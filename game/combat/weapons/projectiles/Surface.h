#pragma once
// The material of a struck object; objects without one count as Default.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/weapons/projectiles/SurfaceTypes.h"

namespace game {

class Surface : public engine::Behaviour {
public:
    SurfaceTypes SurfaceType() const { return _surfaceType; }
    void SetSurfaceType(SurfaceTypes type) { _surfaceType = type; }

    void Fields(engine::FieldVisitor& v) override { v("_surfaceType", _surfaceType); }

private:
    SurfaceTypes _surfaceType = SurfaceTypes::Default;
};

}  // namespace game
