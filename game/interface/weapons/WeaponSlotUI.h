/*
 * Holds one weapon type together with the images, text and buttons that present it, and declares
 * the handlers for loading, magazine, reload, lock and automatic-change news about that weapon.
 * The two click events are static and so shared by all slots: a listener subscribes once and tells
 * the slots apart by the weapon type it receives. Type and IsChosen let other code read a slot
 * without touching its widgets.
 */
#pragma once
// One weapon button of the mission's weapon bar.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

// A forward declaration is enough because the settings are only taken by reference here; code that
// reads them needs the full header.
class WeaponSettings;

class WeaponSlotUI : public engine::Behaviour {
public:
    // Every change of the active weapon passes through here (taps, unlocks, automatic changes,
    // an input source's switch request).
    static inline engine::Event<WeaponTypes> OnWeaponButtonClick;
    // Being static, the event outlives any single slot, so a listener that goes away has to remove
    // itself.
    static inline engine::Event<WeaponTypes> OnReloadClick;

    static constexpr float ClickVolume = 0.25f;

    WeaponTypes Type() const { return _type; }
    void UpdateChoosenState(bool chosen);
    bool IsChosen() const { return _isChosen; }

    void OnButtonClick();
    void OnReloadButtonClick();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWeaponLoaded(const WeaponSettings& settings, int level);
    void OnUpdateMagazine(WeaponTypes type, int current, int total);
    void OnUpdateReloadProgress(WeaponTypes type, float progress);
    void OnLockWeapon(WeaponTypes type);
    void OnUnlockWeapon(WeaponTypes type);
    void OnAutoChangeWeapon(WeaponTypes type);
    void SetUsable(bool usable);
    void ShowMagazine(int current, int total);
    void SetReloadButtonShown(bool shown);
    void ClickFeedback();

    // A slot to which no other type is assigned counts as the machine gun.
    WeaponTypes _type = WeaponTypes::MachineGun;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _activeAlpha = 1.0f;
    float _inactiveAlpha = 0.35f;
    engine::Ref<engine::Button> _reloadButton;
    engine::Ref<engine::Image> _unchoosenGlow;
    engine::Ref<engine::Image> _choosenGlow;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _magazineText;
    bool _useShortMagazineType = false;
    engine::Ref<engine::Image> _reloadFillerBg;
    engine::Ref<engine::Image> _reloadFiller;
    float _choosenScale = 1.1f;
    engine::AudioClipRef _clickSound;
    bool _isActiveTutorial = false;
    // Starts false, so a slot answers IsChosen with no until it is marked as chosen.
    bool _isChosen = false;
};

}  // namespace game
