#pragma once
// A helicopter's hub model (the HubPrefab of its setting): the showcase on the stand.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/foundation/HelicopterTypes.h"
#include "game/interface/hub/HubHelicopterWeaponHolder.h"

namespace game {

class HubHelicopter : public engine::Behaviour {
public:
    // A model finished loading its weapons (the hub camera frames it).
    static inline engine::Event<HubHelicopter&> OnLoadHelicopter;

    HelicopterTypes Type() const { return _setting ? _setting->Type : HelicopterTypes::MH6_Little_Bird; }
    const engine::AssetRef<HelicopterSetting>& Setting() const { return _setting; }
    HubHelicopterWeaponHolder* Weapons() const { return _weapons.TryGet(); }

    // Dresses the model with the weapons that the save record of `type` selects: the holder
    // names the record, so a model made for another type still changes only that one.
    void Load(HelicopterTypes type);

    void Fields(engine::FieldVisitor& v) override {
        v("_setting", _setting);
        v("_weapons", _weapons);
    }

private:
    engine::AssetRef<HelicopterSetting> _setting;
    engine::Ref<HubHelicopterWeaponHolder> _weapons;
};

}  // namespace game
