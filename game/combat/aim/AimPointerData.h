#pragma once
// The reticle's two looks for one weapon type.
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

struct AimPointerData {
    WeaponTypes Type = WeaponTypes::MachineGun;
    // The free look and the locked look.
    engine::Ref<engine::GameObject> ManualAim;
    engine::Ref<engine::GameObject> AutoAim;

    void Disable() const {
        if (ManualAim) ManualAim->SetActive(false);
        if (AutoAim) AutoAim->SetActive(false);
    }

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("ManualAim", ManualAim);
        v("AutoAim", AutoAim);
    }
};

}  // namespace game
