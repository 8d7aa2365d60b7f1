/*
 * Declares a panel that holds the last showcase record, the view made from it and the price sent
 * with an upgrade request. They belong together: an update replaces the record, drawing replaces
 * the view, and a press sends the weapon and price from these fields. Each text, bar and button
 * reference may be unset, as it is checked before use.
 */
#pragma once
// The stats of the weapon model on the stand: name, level, five bars and the upgrade button,
// shown only while an upgrade is possible.
#include <optional>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/combat/stats/WeaponGlobalParameters.h"
#include "game/combat/stats/WeaponStatsViewData.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/foundation/payments/Price.h"
#include "game/interface/hub/BuyButton.h"
#include "game/interface/hub/HubWeaponShowcaseData.h"
#include "game/interface/hub/StatsProgressBar.h"

namespace game {

class TutorialStageConfig;

class HubWeaponStatsPanel : public engine::Behaviour {
public:
    // Passes references to the panel's own fields, so a listener that needs the values after a new
    // showcase update must copy them.
    static inline engine::Event<const engine::AssetRef<WeaponSettings>&, const Price&> OnUpgradeButtonClick;

    // Empty until the first weapon has been drawn.
    const std::optional<WeaponStatsViewData>& View() const { return _view; }

    void Fields(engine::FieldVisitor& v) override {
        v("_globalParameters", _globalParameters);
        v("_nameText", _nameText);
        v("_levelText", _levelText);
        v("_damageBar", _damageBar);
        v("_fireRateBar", _fireRateBar);
        v("_magazineBar", _magazineBar);
        v("_reloadBar", _reloadBar);
        v("_spreadBar", _spreadBar);
        v("_upgradeButton", _upgradeButton);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateShowcaseWeapon(const HubWeaponShowcaseData& data);
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnUpgradeClick();
    void Draw(const WeaponStatsViewData& view);

    // Handed to the stats provider with each update, together with the weapon and its record.
    engine::AssetRef<WeaponGlobalParameters> _globalParameters;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<StatsProgressBar> _damageBar;
    engine::Ref<StatsProgressBar> _fireRateBar;
    engine::Ref<StatsProgressBar> _magazineBar;
    engine::Ref<StatsProgressBar> _reloadBar;
    engine::Ref<StatsProgressBar> _spreadBar;
    engine::Ref<BuyButton> _upgradeButton;
    std::optional<WeaponStatsViewData> _view;
    // A copy, so its level is the one from the last update and does not follow the save by itself.
    HubWeaponShowcaseData _data;
    Price _price;
};

}  // namespace game
