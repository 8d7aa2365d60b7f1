#pragma once
// Puts the player's helicopter into a gameplay scene from the save record when the scene
// starts: the scene's own helicopter when one is placed, else the active model's mission
// template created at the spawn point.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class Helicopter;
class HelicoptersList;
struct SaveData;

class HelicopterSpawnSystem : public engine::Behaviour {
public:
    HelicopterSpawnSystem();
    ~HelicopterSpawnSystem() override;

    // The helicopter it created; none when the scene's own one was loaded or nothing spawned.
    Helicopter* SpawnedHelicopter() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnLoadScene(SaveData& data);

    engine::AssetRef<HelicoptersList> _list;
    engine::Ref<Helicopter> _predefinedHelicopter;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<Helicopter> _helicopter;
};

}  // namespace game
