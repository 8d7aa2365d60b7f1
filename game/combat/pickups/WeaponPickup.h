/*
 * Extends the base item with a weapon config and passes that config to OnWeaponPickup listeners
 * once the shared apply steps have run.
 */
#pragma once
// A winch pickup that hands the helicopter a weapon.
#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "game/combat/pickups/Pickupable.h"
#include "game/combat/weapons/WeaponSettings.h"

namespace game {

class WeaponPickup : public Pickupable {
public:
    static inline engine::Event<const WeaponSettings&> OnWeaponPickup;

    void Fields(engine::FieldVisitor& v) override {
        Pickupable::Fields(v);
        v("_config", _config);
    }

protected:
    void OnApply() override {
        Pickupable::OnApply();
        // Without a config the item is still used up, but no weapon event is raised.
        if (_config) OnWeaponPickup.Invoke(*_config);
    }

private:
    engine::AssetRef<WeaponSettings> _config;
};

}  // namespace game
