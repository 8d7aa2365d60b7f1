#pragma once
// Debug tool: each press of the primary pointer button stamps a copy of the decal template
// where a ray from the main camera through the pointer meets a collider, lifted a hair off
// the surface, facing along its normal, at decalSize.
#include "engine/core/Behaviour.h"
#include "engine/core/PrefabRef.h"

namespace game {

class DecalSpawner final : public engine::Behaviour {
public:
    // How far a decal sits off the surface, so it does not flicker into it.
    static constexpr float SurfaceLift = 0.01f;

    void Fields(engine::FieldVisitor& v) override;

    engine::PrefabRef decalPrefab;
    float decalSize = 0.5f;

protected:
    void Update() override;
};

}  // namespace game
