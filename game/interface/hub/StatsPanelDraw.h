#pragma once
// What the hub's two stats panels draw alike: the level line ("<Level> 1/11" for level 0 of
// 0..10) and the upgrade button, shown only with a price for the next level; and what they
// tell a tutorial stage that asks for an upgrade the view cannot sell.
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/data/Localization.h"
#include "game/foundation/Saturating.h"
#include "game/foundation/payments/Price.h"
#include "game/interface/hub/BuyButton.h"
#include "game/interface/hub/HubPayments.h"
#include "game/interface/tutorial/TutorialEvents.h"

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

// Whether the view drawn last offers an upgrade with its price: the upgrade button shows and
// answers only then, also while a tutorial stage asks for it.
template <class View>
bool OffersUpgrade(const std::optional<View>& view) {
    return view && view->CanUpgrade && view->UpgradePrice.has_value();
}

// At a stage that asks for the upgrade: a view without one the player can pay now would hold
// the hub for good, so the tutorial is told why. Nothing is told before the panel has drawn.
template <class View>
void ReportUpgradeThatCannotBeBought(const std::optional<View>& view) {
    if (!view) return;
    std::string why;
    if (!view->CanUpgrade) {
        why = fmt::format("no upgrade is offered at level {} of {}", view->Level, view->MaxLevel);
    } else if (!view->UpgradePrice) {
        why = fmt::format("the upgrade from level {} has no price", view->Level);
    } else if (!HubPayments::CanPay(*view->UpgradePrice)) {
        why = fmt::format("the upgrade price of {} cannot be paid", view->UpgradePrice->Amount);
    } else {
        return;
    }
    TutorialEvents::RaiseStageCannotBeCompleted(why);
}

}  // namespace game
