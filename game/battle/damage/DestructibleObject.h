#pragma once
// A building that breaks into falling fragments when its health runs out.
#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/damage/BuildingConfig.h"
#include "game/battle/damage/DamageableBase.h"

namespace game {

class DestructibleObject : public DamageableBase {
public:
    // Raised once, at the building's death (the destruction goal and the statistics hear it).
    static inline engine::Event<DestructibleObject&> OnObjectDestroyed;

    DestructibleObjectTypes Type() const;
    // Where the goal arrow points: the anchor when set, else the building itself.
    engine::Transform* ArrowPoint() const;
    const BuildingConfig* Config() const { return _config.TryGet(); }

    bool ApplyDamage(DamageData data) override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void InitializeHealth() override;
    void OnDeath() override;

private:
    void ReleaseCells();
    engine::Routine CellLifetime(engine::Ref<engine::Rigidbody> body, float disableDelay, float destroyDelay);

    engine::AssetRef<BuildingConfig> _config;
    engine::Ref<engine::Transform> _arrowPoint;
    engine::Ref<engine::GameObject> _intactVisual;
    engine::Ref<engine::GameObject> _cellsContainer;
    engine::Ref<engine::ParticleSystem> _deathFx;
    engine::AssetRef<engine::AudioClipAsset> _deathSound;
    float _deathSoundVolume = 1.0f;
};

}  // namespace game
