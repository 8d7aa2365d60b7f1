/*
 * Draws the stats of the weapon last showcased and passes its upgrade click on. A showcase update
 * is kept in _data, turned into view data by WeaponStatsProvider and handed to Draw, which stores
 * the view that later clicks and tutorial stages are tested against. The panel does not raise the
 * level itself: after a paid upgrade the weapon holder sends another showcase update, and the new
 * level is drawn along the same path.
 */
#include "game/interface/hub/HubWeaponStatsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/combat/stats/WeaponStatsProvider.h"
#include "game/foundation/audio/TapticTypes.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/interface/hub/HubHelicopterWeaponHolder.h"
#include "game/interface/hub/StatsPanelDraw.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(HubWeaponStatsPanel);

void HubWeaponStatsPanel::Awake() {
    ListenWhileEnabled(HubHelicopterWeaponHolder::OnUpdateShowcaseWeapon, &HubWeaponStatsPanel::OnUpdateShowcaseWeapon);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &HubWeaponStatsPanel::OnLaunchTutorialStage);
}

void HubWeaponStatsPanel::Start() {
    if (StatsProgressBar* b = _damageBar.TryGet()) b->Init("Hub_Weapon_Parameter_Damage");
    if (StatsProgressBar* b = _fireRateBar.TryGet()) b->Init("Hub_Weapon_Parameter_RateOfFire");
    if (StatsProgressBar* b = _magazineBar.TryGet()) b->Init("Hub_Weapon_Parameter_Magazine");
    if (StatsProgressBar* b = _reloadBar.TryGet()) b->Init("Hub_Weapon_Parameter_Reload");
    if (StatsProgressBar* b = _spreadBar.TryGet()) b->Init("Hub_Weapon_Parameter_Spread");
}

// Paired with OnDisable, so switching the panel off and on does not leave the listener registered
// twice.
void HubWeaponStatsPanel::OnEnable() {
    if (BuyButton* b = _upgradeButton.TryGet()) b->OnClick.Add(this, &HubWeaponStatsPanel::OnUpgradeClick);
}

void HubWeaponStatsPanel::OnDisable() {
    if (BuyButton* b = _upgradeButton.TryGet()) b->OnClick.Remove(this, &HubWeaponStatsPanel::OnUpgradeClick);
}

void HubWeaponStatsPanel::OnUpdateShowcaseWeapon(const HubWeaponShowcaseData& data) {
    // An update without a weapon leaves the earlier one in place, on screen as well as in _data
    // and _view.
    if (!data.Weapon) return;
    _data = data;
    const WeaponStatsProvider provider(data.Weapon, data.Data, _globalParameters);
    Draw(provider.GetStats(data.Data.Level, data.Data.IsOpen));
}

void HubWeaponStatsPanel::Draw(const WeaponStatsViewData& view) {
    _view = view;
    if (engine::Text* t = _nameText.TryGet()) t->SetText(view.Name);
    if (engine::Text* t = _levelText.TryGet()) t->SetText(StatsLevelText(view.Level, view.MaxLevel));
    if (StatsProgressBar* b = _damageBar.TryGet()) b->SetValue(view.Damage, view.Damage01, view.DamagePreview01);
    if (StatsProgressBar* b = _fireRateBar.TryGet()) b->SetValue(view.FireRate, view.FireRate01, view.FireRatePreview01);
    if (StatsProgressBar* b = _magazineBar.TryGet()) b->SetValue(view.Magazine, view.Magazine01, view.MagazinePreview01);
    if (StatsProgressBar* b = _reloadBar.TryGet()) b->SetValue(view.Reload, view.Reload01, view.ReloadPreview01);
    if (StatsProgressBar* b = _spreadBar.TryGet()) b->SetValue(view.Spread, view.Spread01, view.SpreadPreview01);
    // _price goes along because OnUpgradeClick sends it with the weapon, so it has to belong to
    // the view drawn here.
    DrawUpgradeButton(_upgradeButton.TryGet(), view.CanUpgrade, view.UpgradePrice, _price);
}

void HubWeaponStatsPanel::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    const bool asked = stage.ExpectedAction == TutorialActionTypes::UpgradeWeapon;
    // A stage that expects any other action hides the button even if an upgrade is possible; one
    // that expects the upgrade shows it only if the last view offers one. With no view drawn yet,
    // the test works on an empty _view.
    if (BuyButton* b = _upgradeButton.TryGet()) b->gameObject()->SetActive(asked && OffersUpgrade(_view));
    if (asked) ReportUpgradeThatCannotBeBought(_view);
}

void HubWeaponStatsPanel::OnUpgradeClick() {
    if (!OffersUpgrade(_view)) return;  // a button left over from an earlier view
    // Weapon and price both stem from the last showcase update, so the holder is asked to charge
    // for the model on display.
    OnUpgradeButtonClick.Invoke(_data.Weapon, _price);
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Light);
}

}  // namespace game
