/*
 * Shows the stats of the helicopter on the stand and offers its upgrade. Each showcase event is
 * turned into view data from the save record and the upgrade config, and Draw keeps that view.
 * Later clicks and tutorial stages are judged by the kept view, not by the record. A click only
 * raises OnUpgradeButtonClick with the price; HubHelicopterHolder makes the payment and sends a
 * new showcase, which redraws this panel.
 */
#include "game/interface/hub/HubHelicopterStatsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/combat/stats/HelicopterStatsProvider.h"
#include "game/foundation/audio/TapticTypes.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/HubHelicopterHolder.h"
#include "game/interface/hub/StatsPanelDraw.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(HubHelicopterStatsPanel);

void HubHelicopterStatsPanel::Awake() {
    ListenWhileEnabled(HubHelicopterHolder::OnUpdateShowcaseHelicopter, &HubHelicopterStatsPanel::OnUpdateShowcaseHelicopter);
    ListenWhileEnabled(TutorialStage::OnLaunchTutorialStage, &HubHelicopterStatsPanel::OnLaunchTutorialStage);
}

void HubHelicopterStatsPanel::Start() {
    if (StatsProgressBar* b = _speedBar.TryGet()) b->Init("Hub_Helicopter_Parameter_Speed");
    if (StatsProgressBar* b = _maneuverBar.TryGet()) b->Init("Hub_Helicopter_Parameter_Maneuverability");
    if (StatsProgressBar* b = _armorBar.TryGet()) b->Init("Hub_Helicopter_Parameter_Armor");
    if (StatsProgressBar* b = _fuelBar.TryGet()) b->Init("Hub_Helicopter_Parameter_Fuel");
}

void HubHelicopterStatsPanel::OnEnable() {
    if (BuyButton* b = _upgradeButton.TryGet()) b->OnClick.Add(this, &HubHelicopterStatsPanel::OnUpgradeClick);
}

void HubHelicopterStatsPanel::OnDisable() {
    // Removes only this panel's own handler, so other listeners of the button's OnClick keep
    // theirs.
    if (BuyButton* b = _upgradeButton.TryGet()) b->OnClick.Remove(this, &HubHelicopterStatsPanel::OnUpgradeClick);
}

void HubHelicopterStatsPanel::OnUpdateShowcaseHelicopter(const HubHelicopterShowcaseData& data) {
    SaveSystem* save = SaveSystem::Instance();
    // Without a setting or a save system the panel keeps its earlier view and drawing.
    if (!data.Helicopter || !save) return;
    HelicopterSaveData& record = save->Data().Helicopters.GetHelicopterData(data.Helicopter->Type);
    const HelicopterStatsProvider provider(data.Helicopter->UpgradeConfig, _globalParameters, data.Helicopter->GetName());
    const int level = record.Upgrades.GetLevel(HelicopterUpgradeTypes::General);
    // Ownership is passed for both flags, so a helicopter that is not open yet is asked for with
    // both of them false.
    Draw(provider.GetStats(level, record.IsOpen, record.IsOpen));
}

void HubHelicopterStatsPanel::Draw(const HelicopterStatsViewData& view) {
    // Kept before drawing because OnUpgradeClick and OnLaunchTutorialStage decide from it whether
    // an upgrade is on offer.
    _view = view;
    if (engine::Text* t = _nameText.TryGet()) t->SetText(view.Name);
    if (engine::Text* t = _levelText.TryGet()) t->SetText(StatsLevelText(view.Level, view.MaxLevel));
    if (StatsProgressBar* b = _speedBar.TryGet()) b->SetValue(view.Speed, view.Speed01, view.SpeedPreview01);
    if (StatsProgressBar* b = _maneuverBar.TryGet())
        b->SetValue(view.Maneuverability, view.Maneuverability01, view.ManeuverabilityPreview01);
    if (StatsProgressBar* b = _armorBar.TryGet()) b->SetValue(view.Armor, view.Armor01, view.ArmorPreview01);
    if (StatsProgressBar* b = _fuelBar.TryGet()) b->SetValue(view.Fuel, view.Fuel01, view.FuelPreview01);
    // _price goes in along with the view's upgrade price; it is the value that OnUpgradeClick
    // sends on.
    DrawUpgradeButton(_upgradeButton.TryGet(), view.CanUpgrade, view.UpgradePrice, _price);
}

void HubHelicopterStatsPanel::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    const bool asked = stage.ExpectedAction == TutorialActionTypes::UpgradeHelicopter;
    // A stage that expects another action hides the button even when an upgrade is on offer. A
    // stage that expects the upgrade shows it only if the kept view offers one; the call below
    // then gets the view in either case.
    if (BuyButton* b = _upgradeButton.TryGet()) b->gameObject()->SetActive(asked && OffersUpgrade(_view));
    if (asked) ReportUpgradeThatCannotBeBought(_view);
}

void HubHelicopterStatsPanel::OnUpgradeClick() {
    if (!OffersUpgrade(_view)) return;  // a button left over from an earlier view
    // Carries the price but no type: the holder upgrades whatever stands on the stand, after
    // checking ownership and the next level for itself.
    OnUpgradeButtonClick.Invoke(_price);
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Light);
}

}  // namespace game
