/*
 * Drives one weapon button: its icon, magazine text, reload filler, chosen mark and lock state.
 * The weapon events are static and shared by all slots, so the handlers drop news about other
 * weapon types. Taps go out as OnWeaponButtonClick and OnReloadClick. The chosen mark comes back
 * through UpdateChoosenState, which WeaponListUI calls on its slots, so the click handler does not
 * set it.
 */
#include "game/interface/weapons/WeaponSlotUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteAsset.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/combat/weapons/WeaponSlot.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/audio/SoundSystem.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/save/SaveSystem.h"

namespace game {

ENGINE_COMPONENT(WeaponSlotUI);

void WeaponSlotUI::Fields(engine::FieldVisitor& v) {
    v("_type", _type);
    v("_canvasGroup", _canvasGroup);
    v("_activeAlpha", _activeAlpha);
    v("_inactiveAlpha", _inactiveAlpha);
    v("_reloadButton", _reloadButton);
    v("_unchoosenGlow", _unchoosenGlow);
    v("_choosenGlow", _choosenGlow);
    v("_button", _button);
    v("_icon", _icon);
    v("_magazineText", _magazineText);
    v("_useShortMagazineType", _useShortMagazineType);
    v("_reloadFillerBg", _reloadFillerBg);
    v("_reloadFiller", _reloadFiller);
    v("_choosenScale", _choosenScale);
    v("_clickSound", _clickSound);
}

void WeaponSlotUI::Start() {
    // Read once here, so a later change in the save does not reach this slot. Without a save
    // system the slot acts as outside the tutorial.
    const SaveSystem* save = SaveSystem::Instance();
    _isActiveTutorial = save && save->IsTutorial();
}

void WeaponSlotUI::OnEnable() {
    // Clears a filler left part full by a reload that was showing when the slot was disabled; the
    // next progress event sets it again.
    if (engine::Image* filler = _reloadFiller.TryGet()) filler->SetFillAmount(0.0f);
    if (engine::Image* bg = _reloadFillerBg.TryGet()) bg->gameObject()->SetActive(false);
    if (engine::Button* b = _button.TryGet()) b->onClick().AddListener(this, &WeaponSlotUI::OnButtonClick);
    if (engine::Button* r = _reloadButton.TryGet()) r->onClick().AddListener(this, &WeaponSlotUI::OnReloadButtonClick);
    // These events are not tied to the slot's lifetime, so each Add needs a matching Remove in
    // OnDisable.
    Weapon::OnUpdateReloadProgress.Add(this, &WeaponSlotUI::OnUpdateReloadProgress);
    Weapon::OnUpdateMagazine.Add(this, &WeaponSlotUI::OnUpdateMagazine);
    WeaponSlot::OnLoadWeapon.Add(this, &WeaponSlotUI::OnWeaponLoaded);
    WeaponsHolder::OnUnlockWeapon.Add(this, &WeaponSlotUI::OnUnlockWeapon);
    WeaponsHolder::OnLockWeapon.Add(this, &WeaponSlotUI::OnLockWeapon);
    WeaponsHolder::OnAutoChangeWeapon.Add(this, &WeaponSlotUI::OnAutoChangeWeapon);
}

void WeaponSlotUI::OnDisable() {
    if (engine::Button* b = _button.TryGet()) {
        b->onClick().RemoveListener(this, &WeaponSlotUI::OnButtonClick);
        // The scale tween is killed, not completed, so the button keeps the scale it had reached
        // until UpdateChoosenState gives it a new target.
        engine::Tweens::KillTarget(static_cast<const engine::Object*>(b->transform()));
    }
    if (engine::Button* r = _reloadButton.TryGet()) r->onClick().RemoveListener(this, &WeaponSlotUI::OnReloadButtonClick);
    if (engine::Text* text = _magazineText.TryGet()) engine::Tweens::KillTarget(static_cast<const engine::Object*>(text->transform()));
    Weapon::OnUpdateReloadProgress.Remove(this, &WeaponSlotUI::OnUpdateReloadProgress);
    Weapon::OnUpdateMagazine.Remove(this, &WeaponSlotUI::OnUpdateMagazine);
    WeaponSlot::OnLoadWeapon.Remove(this, &WeaponSlotUI::OnWeaponLoaded);
    WeaponsHolder::OnUnlockWeapon.Remove(this, &WeaponSlotUI::OnUnlockWeapon);
    WeaponsHolder::OnLockWeapon.Remove(this, &WeaponSlotUI::OnLockWeapon);
    WeaponsHolder::OnAutoChangeWeapon.Remove(this, &WeaponSlotUI::OnAutoChangeWeapon);
}

void WeaponSlotUI::UpdateChoosenState(bool chosen) {
    _isChosen = chosen;
    if (engine::Image* g = _unchoosenGlow.TryGet()) g->gameObject()->SetActive(!chosen);
    if (engine::Image* g = _choosenGlow.TryGet()) g->gameObject()->SetActive(chosen);
    if (engine::Button* b = _button.TryGet()) {
        // Finishes a running scale tween first, so that two of them do not pull at the same
        // transform. The target is absolute, so repeating the same state does not add up.
        engine::Tweens::CompleteTarget(static_cast<const engine::Object*>(b->transform()));
        engine::DOScale(b->transform(), chosen ? _choosenScale : 1.0f, GlobalConstants::AnimationDuration02);
    }
}

void WeaponSlotUI::OnWeaponLoaded(const WeaponSettings& settings, int level) {
    if (settings.Type != _type) return;
    if (engine::Image* icon = _icon.TryGet()) {
        if (const engine::SpriteAsset* sprite = settings.InventoryIcon.TryGet()) icon->SetSprite(sprite->name());
    }
    // Capacity depends on the weapon's level, and a loaded weapon is shown full: 30 gives "30/30",
    // or "30" in the short form.
    const int capacity = settings.GetMagazineCapacity(level);
    ShowMagazine(capacity, capacity);
    SetUsable(true);
}

void WeaponSlotUI::OnUpdateMagazine(WeaponTypes type, int current, int total) {
    if (type != _type) return;
    ShowMagazine(current, total);
    // One missing round is enough to offer a reload, such as 29 of 30, but not in the tutorial. A
    // full magazine does not hide the button here; reload progress or a tap on it does.
    if (current < total && !_isActiveTutorial) SetReloadButtonShown(true);
    if (engine::Text* text = _magazineText.TryGet()) {
        // Completing the last punch brings the text back to its resting scale. Without this, quick
        // shots would start a new punch from an already swollen size.
        engine::Tweens::CompleteTarget(static_cast<const engine::Object*>(text->transform()));
        engine::DOPunchScale(text->transform(), engine::Vector3(0.1f, 0.1f, 0.1f), GlobalConstants::AnimationDuration02, 10, 1.0f)
            .SetUpdate(true);
    }
}

void WeaponSlotUI::OnUpdateReloadProgress(WeaponTypes type, float progress) {
    if (type != _type) return;
    // Runs on every progress event, so the button also goes away when the reload was not started
    // by tapping it.
    SetReloadButtonShown(false);
    // The filler drains as the reload advances: progress 0.25 leaves 0.75, and progress 1 leaves
    // 0, which also hides the background.
    const float fill = 1.0f - progress;
    if (engine::Image* filler = _reloadFiller.TryGet()) filler->SetFillAmount(fill);
    if (engine::Image* bg = _reloadFillerBg.TryGet()) bg->gameObject()->SetActive(fill > 0.0f);
}

void WeaponSlotUI::OnButtonClick() {
    OnWeaponButtonClick.Invoke(_type);
    ClickFeedback();
}

void WeaponSlotUI::OnReloadButtonClick() {
    OnReloadClick.Invoke(_type);
    ClickFeedback();
    // Hidden at once instead of waiting for the first progress event, so a second tap cannot slip
    // in between.
    SetReloadButtonShown(false);
}

void WeaponSlotUI::OnLockWeapon(WeaponTypes type) {
    // Locking dims and blocks the slot but leaves the chosen mark alone; that changes with the
    // next weapon choice.
    if (type == _type) SetUsable(false);
}

void WeaponSlotUI::OnUnlockWeapon(WeaponTypes type) {
    if (type != _type) return;
    // The slot is made usable before the choice goes out, so listeners find it unlocked. Unlocking
    // thus also selects the weapon, with the sound and vibration of a tap.
    SetUsable(true);
    OnButtonClick();
}

void WeaponSlotUI::OnAutoChangeWeapon(WeaponTypes type) {
    // Skips ClickFeedback, so an automatic change makes no click sound or vibration.
    if (type == _type) OnWeaponButtonClick.Invoke(_type);
}

void WeaponSlotUI::SetUsable(bool usable) {
    // Button and group are handled apart, so a slot without one of them still applies the change
    // to the other.
    if (engine::Button* b = _button.TryGet()) b->SetInteractable(usable);
    if (engine::CanvasGroup* g = _canvasGroup.TryGet()) {
        g->SetAlpha(usable ? _activeAlpha : _inactiveAlpha);
        g->SetInteractable(usable);
        g->SetBlocksRaycasts(usable);
    }
}

void WeaponSlotUI::ShowMagazine(int current, int total) {
    engine::Text* text = _magazineText.TryGet();
    if (!text) return;
    // With 7 of 30 rounds left, this gives "7" in the short form and "7/30" otherwise.
    text->SetText(_useShortMagazineType ? std::to_string(current) : std::to_string(current) + "/" + std::to_string(total));
}

void WeaponSlotUI::SetReloadButtonShown(bool shown) {
    if (engine::Button* r = _reloadButton.TryGet()) r->gameObject()->SetActive(shown);
}

void WeaponSlotUI::ClickFeedback() {
    // Each system is checked on its own, so a missing one does not silence the other.
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->Click();
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(_clickSound, ClickVolume);
}

}  // namespace game
