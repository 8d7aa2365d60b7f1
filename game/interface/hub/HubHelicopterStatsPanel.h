#pragma once
// The stats of the helicopter on the stand: name, level, four bars (the next level previewed
// on an owned helicopter) and the upgrade button, shown only while an upgrade is possible.
#include <optional>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/combat/stats/HelicopterGlobalParameters.h"
#include "game/combat/stats/HelicopterStatsViewData.h"
#include "game/foundation/payments/Price.h"
#include "game/interface/hub/BuyButton.h"
#include "game/interface/hub/HubHelicopterShowcaseData.h"
#include "game/interface/hub/StatsProgressBar.h"

namespace game {

class TutorialStageConfig;

class HubHelicopterStatsPanel : public engine::Behaviour {
public:
    static inline engine::Event<const Price&> OnUpgradeButtonClick;

    // The last view drawn; none before the first showcase.
    const std::optional<HelicopterStatsViewData>& View() const { return _view; }

    void Fields(engine::FieldVisitor& v) override {
        v("_globalParameters", _globalParameters);
        v("_nameText", _nameText);
        v("_levelText", _levelText);
        v("_speedBar", _speedBar);
        v("_maneuverBar", _maneuverBar);
        v("_armorBar", _armorBar);
        v("_fuelBar", _fuelBar);
        v("_upgradeButton", _upgradeButton);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateShowcaseHelicopter(const HubHelicopterShowcaseData& data);
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnUpgradeClick();
    void Draw(const HelicopterStatsViewData& view);

    engine::AssetRef<HelicopterGlobalParameters> _globalParameters;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<StatsProgressBar> _speedBar;
    engine::Ref<StatsProgressBar> _maneuverBar;
    engine::Ref<StatsProgressBar> _armorBar;
    engine::Ref<StatsProgressBar> _fuelBar;
    engine::Ref<BuyButton> _upgradeButton;
    std::optional<HelicopterStatsViewData> _view;
    Price _price;
};

}  // namespace game
