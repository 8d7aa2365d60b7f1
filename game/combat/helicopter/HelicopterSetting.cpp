/*
 * Serves a helicopter model's weapon choices by weapon type and checks its data in two places.
 * OnEnable checks a loaded asset, reading the weapon lists and defaults through the same two
 * getters that callers use. CheckHelicopterTemplates instead works on the raw asset files under a
 * folder and returns its findings as a list, so one call can report several files.
 */
#include "game/combat/helicopter/HelicopterSetting.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/core/Enum.h"
#include "engine/core/Registry.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Localization.h"
#include "game/foundation/AssetFiles.h"

namespace game {

std::string HelicopterSetting::GetName() const { return engine::Localization::Get(LocalName); }

// Any type other than the two rocket kinds falls to the machine gun, so the reference returned is
// always to a member of this asset. It may be empty, since a model need not have a default for
// each type.
const engine::AssetRef<WeaponSettings>& HelicopterSetting::GetDefaultWeapon(WeaponTypes type) const {
    switch (type) {
        case WeaponTypes::Rocket: return DefaultRocket;
        case WeaponTypes::AutoAimRocket: return DefaultAutoAimRocket;
        default: return DefaultMachineGun;
    }
}

// Must map types the same way as GetDefaultWeapon, because OnEnable compares the default and the
// list it gets for one type.
const HelicopterSetting::WeaponList& HelicopterSetting::GetAvailableWeapons(WeaponTypes type) const {
    switch (type) {
        case WeaponTypes::Rocket: return AvailableRockets;
        case WeaponTypes::AutoAimRocket: return AvailableAutoAimRockets;
        default: return AvailableMachineGuns;
    }
}

void HelicopterSetting::Fields(engine::FieldVisitor& v) {
    v("Type", Type);
    v("LocalName", LocalName);
    v("UpgradeConfig", UpgradeConfig);
    v("DefaultMachineGun", DefaultMachineGun);
    v("AvailableMachineGuns", AvailableMachineGuns);
    v("DefaultRocket", DefaultRocket);
    v("AvailableRockets", AvailableRockets);
    v("DefaultAutoAimRocket", DefaultAutoAimRocket);
    v("AvailableAutoAimRockets", AvailableAutoAimRockets);
    v("Prefab", Prefab);
    v("HubPrefab", HubPrefab);
}

void HelicopterSetting::OnEnable() {
    struct Slot {
        WeaponTypes type;
        const char* defaultField;
        const char* listField;
    };
    // Pairs each weapon type with its field names as written in Fields, so a rejection points at
    // the exact field, such as AvailableRockets[2].
    static constexpr Slot slots[] = {
        {WeaponTypes::MachineGun, "DefaultMachineGun", "AvailableMachineGuns"},
        {WeaponTypes::Rocket, "DefaultRocket", "AvailableRockets"},
        {WeaponTypes::AutoAimRocket, "DefaultAutoAimRocket", "AvailableAutoAimRockets"},
    };
    const std::string typeName(engine::EnumName(Type));
    // An empty name means that the stored value matches no named helicopter type.
    if (typeName.empty()) Reject("Type", "not a helicopter type");
    for (const Slot& slot : slots) {
        const WeaponList& list = GetAvailableWeapons(slot.type);
        const std::string wanted(engine::EnumName(slot.type));
        for (size_t i = 0; i < list.size(); ++i) {
            // The empty check comes first because the next branch reads through the entry.
            if (!list[i]) {
                Reject(std::string(slot.listField) + "[" + std::to_string(i) + "]", "empty entry");
            } else if (list[i]->Type != slot.type) {
                Reject(std::string(slot.listField) + "[" + std::to_string(i) + "]",
                       "'" + list[i]->name() + "' is not a " + wanted);
            }
        }
        const auto& def = GetDefaultWeapon(slot.type);
        // A missing default is allowed: the model simply has none of that type.
        if (!def) continue;
        if (def->Type != slot.type) {
            // The type is tested before membership, so a default of the wrong type is reported
            // once, for its type.
            Reject(slot.defaultField, "'" + def->name() + "' is not a " + wanted);
        } else if (std::find(list.begin(), list.end(), def) == list.end()) {
            Reject(slot.defaultField, "'" + def->name() + "' is not in " + slot.listField);
        }
    }
}

ENGINE_ASSET(HelicopterSetting);

std::vector<engine::AssetError> CheckHelicopterTemplates(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    for (const AssetJsonFile& f : ReadAssetJsonFiles(root)) {
        const engine::Json& doc = f.doc;
        // A missing type reads as null, which differs from the name, so files of other kinds are
        // skipped without a report.
        if (!doc.is_object() || doc.value("type", engine::Json()) != "HelicopterSetting") continue;
        const engine::Json fields = doc.value("fields", engine::Json::object());
        // Fields that are not an object are treated like an absent Prefab, so such a setting is
        // reported below.
        const engine::Json prefab = fields.is_object() ? fields.value("Prefab", engine::Json()) : engine::Json();
        if (!prefab.is_string() || prefab.get<std::string>().empty())
            problems.push_back({f.file, "Prefab", "no mission template: the spawner cannot create this helicopter"});
    }
    return problems;
}

}  // namespace game
