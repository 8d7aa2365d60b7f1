#pragma once
// One helicopter model: its type, display name, stats by level, the weapons it can carry
// (and the one per type a new save owns), and its mission and hub templates.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "engine/data/AssetError.h"
#include "game/combat/helicopter/HelicopterUpgradeConfig.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/HelicopterTypes.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

class HelicopterSetting : public engine::DataAsset {
public:
    using WeaponList = std::vector<engine::AssetRef<WeaponSettings>>;

    HelicopterTypes Type = HelicopterTypes::MH6_Little_Bird;
    std::string LocalName;
    engine::AssetRef<HelicopterUpgradeConfig> UpgradeConfig;
    engine::AssetRef<WeaponSettings> DefaultMachineGun;
    WeaponList AvailableMachineGuns;
    engine::AssetRef<WeaponSettings> DefaultRocket;
    WeaponList AvailableRockets;
    engine::AssetRef<WeaponSettings> DefaultAutoAimRocket;
    WeaponList AvailableAutoAimRockets;
    engine::PrefabRef Prefab;
    engine::PrefabRef HubPrefab;

    // Without an upgrade configuration a model is not open from start.
    bool IsOpenFromStart() const { return UpgradeConfig && UpgradeConfig->IsOpenFromStart; }
    bool IsNotOpenFromStart() const { return !IsOpenFromStart(); }
    // The localised display name.
    std::string GetName() const;

    const engine::AssetRef<WeaponSettings>& GetDefaultWeapon(WeaponTypes type) const;
    const WeaponList& GetAvailableWeapons(WeaponTypes type) const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    // Refuses weapons in the wrong type's list and defaults missing from their list (a default
    // that is not listed would never get a save record).
    void OnEnable() override;
};

// One problem for each helicopter setting under the assets folder `root` without a mission
// template (Prefab): the spawner could not create that helicopter.
std::vector<engine::AssetError> CheckHelicopterTemplates(const std::filesystem::path& root);

}  // namespace game
