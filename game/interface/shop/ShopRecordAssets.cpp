// Registrations of the shop's data assets that have no source file of their own.
#include "engine/core/Registry.h"
#include "game/interface/shop/CurrencyOfferData.h"
#include "game/interface/shop/ShopCategoriesList.h"
#include "game/interface/shop/ShopPanelSettings.h"

namespace game {

ENGINE_ASSET(ShopCategoriesList);
ENGINE_ASSET(ShopPanelSettings);
ENGINE_ASSET(CurrencyOfferData);

}  // namespace game
