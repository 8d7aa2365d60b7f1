#pragma once
// Pulls the reticle onto an enemy near it and marks that enemy when the player steers onto it.
// Enemies come from the mission's enemy registry unless another source is set.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/combat/aim/AimWorldTargetConfig.h"
#include "game/combat/aim/IAimMagnetSource.h"
#include "game/combat/damage/AimTargetRef.h"

namespace game {

class AimMagnetSystem : public engine::Behaviour {
public:
    void UpdateMagnet(engine::Vector3 position, bool hasInput);
    engine::Vector3 GetAimPosition(engine::Vector3 position) const;
    // Forgets the enemy and leaves its mark.
    void ForceRelease() { _currentTarget.Reset(); }
    static float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

    bool HasTarget() const { return static_cast<bool>(_currentTarget); }
    const AimTargetRef& CurrentTarget() const { return _currentTarget; }
    float MagnetWeight() const { return _magnetWeight; }

    void SetConfig(engine::AssetRef<AimWorldTargetConfig> config) { _config = std::move(config); }
    void SetSource(engine::Ref<IAimMagnetSource> source) { _source = std::move(source); }
    void Fields(engine::FieldVisitor& v) override;

private:
    const AimWorldTargetConfig& Config() const;
    AimTargetRef ClosestEnemy(engine::Vector3 position, float maxDistance) const;
    void MarkChosen(const AimTargetRef& enemy, bool chosen) const;

    engine::AssetRef<AimWorldTargetConfig> _config;
    engine::Ref<IAimMagnetSource> _source;
    float _magnetWeight = 0.0f;
    AimTargetRef _currentTarget;
};

}  // namespace game
