/*
 * Waits for GameController's OnLoadScene, then gives the player's helicopter its save record.
 * Tutorial unlocks are written into that record first, so the Load that follows already sees them.
 * A helicopter placed in the scene takes precedence; otherwise the setting of the active type is
 * looked up and its template instantiated. Each missing piece on that second path logs an error
 * and ends the spawn.
 */
#include "game/foundation/scenes/HelicopterSpawnSystem.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/helicopter/HelicoptersList.h"
#include "game/foundation/save/SaveData.h"
#include "game/foundation/scenes/GameController.h"

namespace game {

ENGINE_COMPONENT(HelicopterSpawnSystem);

namespace {

// The battle tutorial hands out the weapons its stages teach before the helicopter loads.
void UnlockTutorialWeapons(SceneNames scene, HelicopterSaveData& record) {
    // Unlock also selects the model, so model 0 becomes the chosen machine gun each time one of
    // these scenes loads. Tutorial_02 opens the machine gun alone; Tutorial_03 opens it again and
    // adds the rocket, so it does not depend on the earlier stage having been played.
    if (scene == SceneNames::Tutorial_02 || scene == SceneNames::Tutorial_03)
        record.GetWeaponData(WeaponTypes::MachineGun).Unlock(0);
    if (scene == SceneNames::Tutorial_03) record.GetWeaponData(WeaponTypes::Rocket).Unlock(0);
}

}  // namespace

// Defined here, where Helicopter and HelicoptersList are complete types; the header only declares
// them.
HelicopterSpawnSystem::HelicopterSpawnSystem() = default;
HelicopterSpawnSystem::~HelicopterSpawnSystem() = default;

void HelicopterSpawnSystem::Fields(engine::FieldVisitor& v) {
    v("_list", _list);
    v("_predefinedHelicopter", _predefinedHelicopter);
    v("_spawnPoint", _spawnPoint);
}

Helicopter* HelicopterSpawnSystem::SpawnedHelicopter() const { return _helicopter.TryGet(); }

// Subscribed in Awake because GameController sends the event once, from its Start; a later
// subscription would miss it.
void HelicopterSpawnSystem::Awake() { ListenWhileEnabled(GameController::OnLoadScene, &HelicopterSpawnSystem::OnLoadScene); }

void HelicopterSpawnSystem::OnLoadScene(SaveData& data) {
    // A reference into the live save data, so the unlocks below change the player's record and not
    // a copy.
    HelicopterSaveData& record = data.Helicopters.GetActiveHelicopterData();
    if (const GameController* controller = GameController::Instance())
        UnlockTutorialWeapons(controller->Scene(), record);
    else
        engine::Log::Error("HelicopterSpawnSystem: no game controller, the scene is unknown");

    // The placed helicopter is loaded with the active helicopter's record, whatever type was
    // placed. _helicopter stays unset, so SpawnedHelicopter returns nothing in this case.
    if (Helicopter* predefined = _predefinedHelicopter.TryGet()) {
        predefined->Load(record);
        return;
    }

    const HelicopterTypes type = data.Helicopters.ActiveHelicopter;
    engine::Log::Info(std::string("Загружаем выбранный вертолёт: ") + std::string(engine::EnumName(type)));
    if (!_list) {
        engine::Log::Error("HelicopterSpawnSystem: no helicopter list, no helicopter is spawned");
        return;
    }
    const engine::AssetRef<HelicopterSetting> setting = _list->GetConfig(type);
    if (!setting) {
        engine::Log::Error("HelicopterSpawnSystem: the helicopter list is empty, no helicopter is spawned");
        return;
    }
    if (!setting->Prefab) {
        engine::Log::Error(fmt::format(
            "HelicopterSpawnSystem: the helicopter setting '{}' has no mission template (Prefab), no helicopter is spawned",
            setting->path().empty() ? setting->name() : setting->path()));
        return;
    }
    // Without a spawn point the helicopter appears at this object's own position and rotation.
    const engine::Transform* at = _spawnPoint ? _spawnPoint.TryGet() : transform();
    engine::GameObject* spawned = engine::Instantiate(setting->Prefab, at->position(), at->rotation());
    Helicopter* helicopter = spawned ? spawned->GetComponent<Helicopter>() : nullptr;
    if (!helicopter) {
        engine::Log::Error(fmt::format("HelicopterSpawnSystem: the mission template '{}' has no Helicopter on its root",
                                       setting->Prefab.path()));
        // The instance already exists in the scene at this point, so it is removed rather than
        // left behind without a Helicopter.
        if (spawned) Destroy(spawned);
        return;
    }
    _helicopter = engine::Ref<Helicopter>(helicopter);
    helicopter->Load(record);
}

}  // namespace game
