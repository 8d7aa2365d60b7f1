#pragma once
// What the hub's two stats panels draw alike: the level line ("<Level> 1/11" for level 0 of
// 0..10) and the upgrade button, shown only with a price for the next level.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/Localization.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/payments/Price.h"
#include "game/interface/hub/BuyButton.h"

namespace game {

inline std::string StatsLevelText(int level, int maxLevel) {
    return engine::Localization::Get("Hub_Helicopter_Level") + " " + std::to_string(SaturatingAdd(level, 1)) + "/" +
           std::to_string(SaturatingAdd(maxLevel, 1));
}

// A view without an upgrade (or without its price) hides the button and keeps `price`.
inline void DrawUpgradeButton(BuyButton* button, bool canUpgrade, const std::optional<Price>& upgradePrice, Price& price) {
    if (!button) return;
    const bool shown = canUpgrade && upgradePrice.has_value();
    button->gameObject()->SetActive(shown);
    if (!shown) return;
    price = *upgradePrice;
    button->Initialize(price, true, 0);
}

}  // namespace game
