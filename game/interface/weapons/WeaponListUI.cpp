/*
 * Fades the weapon bar in and out and relays the choice of weapon. A helicopter load shows the bar
 * and raises the slots' own click event for the machine gun, so the first choice takes the same
 * path as a tap. That path stores the type, updates the marks on the slots and then raises
 * OnUpdateActiveWeapon.
 */
#include "game/interface/weapons/WeaponListUI.h"

#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/MissionController.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/foundation/GlobalConstants.h"
#include "game/interface/weapons/WeaponSlotUI.h"

namespace game {

ENGINE_COMPONENT(WeaponListUI);

// Alpha and input are reset on each enable, so a bar that was visible before stays hidden until
// Show runs again.
void WeaponListUI::OnEnable() {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) g->SetAlpha(0.0f);
    SetInput(false);
    WeaponSlotUI::OnWeaponButtonClick.Add(this, &WeaponListUI::OnWeaponButtonClick);
    Helicopter::OnLoadHelicopter.Add(this, &WeaponListUI::OnLoadHelicopter);
    MissionController::OnMissionCompleted.Add(this, &WeaponListUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Add(this, &WeaponListUI::OnMissionFailed);
}

void WeaponListUI::OnDisable() {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    WeaponSlotUI::OnWeaponButtonClick.Remove(this, &WeaponListUI::OnWeaponButtonClick);
    Helicopter::OnLoadHelicopter.Remove(this, &WeaponListUI::OnLoadHelicopter);
    MissionController::OnMissionCompleted.Remove(this, &WeaponListUI::OnMissionCompleted);
    MissionController::OnMissionFailed.Remove(this, &WeaponListUI::OnMissionFailed);
}

void WeaponListUI::SetInput(bool on) {
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) {
        g->SetInteractable(on);
        g->SetBlocksRaycasts(on);
    }
}

void WeaponListUI::Show() {
    engine::CanvasGroup* g = _canvasGroup.TryGet();
    if (!g) return;
    // Stops a fade-out still under way, whose completion would otherwise switch input off under
    // the bar just shown.
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    SetInput(true);
    engine::DOFade(g, 1.0f, GlobalConstants::AnimationDuration02);
}

void WeaponListUI::Hide() {
    engine::CanvasGroup* g = _canvasGroup.TryGet();
    if (!g) return;
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(g));
    // The fade ends later, when the bar may be gone, so the callback resolves a Ref instead of
    // using this. Until then the buttons still take taps.
    const engine::Ref<WeaponListUI> self(this);
    engine::DOFade(g, 0.0f, GlobalConstants::AnimationDuration02).OnComplete([self] {
        if (WeaponListUI* bar = self.TryGet()) bar->SetInput(false);
    });
}

void WeaponListUI::OnLoadHelicopter(Helicopter&) {
    Show();
    // The machine gun starts active whatever the first slot holds.
    WeaponSlotUI::OnWeaponButtonClick.Invoke(WeaponTypes::MachineGun);
}

void WeaponListUI::OnWeaponButtonClick(WeaponTypes type) {
    _chosen = type;
    // Every slot that resolves is told, so the old choice loses its mark in the same pass that
    // marks the new one.
    for (const engine::Ref<WeaponSlotUI>& slot : _slots)
        if (WeaponSlotUI* s = slot.TryGet()) s->UpdateChoosenState(s->Type() == type);
    OnUpdateActiveWeapon.Invoke(type);
}

}  // namespace game
