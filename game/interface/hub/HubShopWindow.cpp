/*
 * Fills panels from offers by index when the tab is shown, and adds nothing to the base class when
 * it is hidden.
 */
#include "game/interface/hub/HubShopWindow.h"

#include <algorithm>

#include "engine/core/Registry.h"

namespace game {

ENGINE_COMPONENT(HubShopWindow);

void HubShopWindow::ChangeActiveStatus(bool status) {
    HubCategoryWindow::ChangeActiveStatus(status);
    if (!status) return;
    // With 3 offers and 2 panels, the first 2 pairs are used.
    const size_t pairs = std::min(_offers.size(), _panels.size());
    for (size_t i = 0; i < pairs; ++i)
        if (ShopCurrencyPanel* panel = _panels[i].TryGet(); panel && _offers[i]) panel->Initialize(_offers[i]);
}

}  // namespace game
