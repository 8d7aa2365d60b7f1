#pragma once
// The mission's weapon bar: hidden until the helicopter loads, hidden again at the mission's end;
// marks the chosen button and tells the weapons which one is active.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/foundation/WeaponTypes.h"
#include "game/interface/weapons/WeaponSlotUI.h"

namespace game {

class Helicopter;

class WeaponListUI final : public engine::Behaviour {
public:
    static inline engine::Event<WeaponTypes> OnUpdateActiveWeapon;

    void Show();
    void Hide();
    WeaponTypes ChosenType() const { return _chosen; }

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_slots", _slots);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWeaponButtonClick(WeaponTypes type);
    void OnLoadHelicopter(Helicopter&);
    void OnMissionCompleted() { Hide(); }
    void OnMissionFailed(LoseReasonTypes) { Hide(); }
    void SetInput(bool on);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<WeaponSlotUI>> _slots;
    WeaponTypes _chosen = WeaponTypes::MachineGun;
};

}  // namespace game
