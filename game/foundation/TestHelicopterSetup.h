/*
 * Stores a helicopter and one weapon per slot, each with its own level, as editable fields of a
 * scene component. The class adds no hooks or accessors of its own, so the private values are
 * reached through Fields.
 */
#pragma once
// A developer's fixed loadout for trying a helicopter in a scene; nothing reads it at run time.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/HelicopterTypes.h"

namespace game {

class TestHelicopterSetup : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_isTestSetupActive", _isTestSetupActive);
        v("_helicopter", _helicopter);
        v("_level", _level);
        v("_machineGun", _machineGun);
        v("_machineGunLevel", _machineGunLevel);
        v("_rocket", _rocket);
        v("_rocketLevel", _rocketLevel);
        v("_autoAimRocket", _autoAimRocket);
        v("_autoAimRocketLevel", _autoAimRocketLevel);
    }

private:
    bool _isTestSetupActive = false;
    HelicopterTypes _helicopter = HelicopterTypes::MH6_Little_Bird;
    int _level = 0;
    // Weapon references start out unset, and the levels beside them are plain integers that this
    // class does not range-check.
    engine::AssetRef<WeaponSettings> _machineGun;
    int _machineGunLevel = 0;
    engine::AssetRef<WeaponSettings> _rocket;
    int _rocketLevel = 0;
    engine::AssetRef<WeaponSettings> _autoAimRocket;
    int _autoAimRocketLevel = 0;
};

}  // namespace game
