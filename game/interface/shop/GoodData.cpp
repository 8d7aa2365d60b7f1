/*
 * Supplies the localised texts of a good and the list of its stored fields. Name and Desc hold
 * localisation keys, not display text, so anything shown to the player should go through the two
 * getters.
 */
#include "game/interface/shop/GoodData.h"

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"

namespace game {

ENGINE_ASSET(GoodData);

std::string GoodData::GetName() const { return engine::Localization::Get(Name); }
std::string GoodData::GetDescription() const { return engine::Localization::Get(Desc); }

// The quoted names are the keys the visitor receives, so they must match the stored data exactly,
// spelling included.
void GoodData::Fields(engine::FieldVisitor& v) {
    v("Category", Category);
    v("PanelSize", PanelSize);
    v("Name", Name);
    v("Desc", Desc);
    v("Icon", Icon);
    v("Price", Price);
    v("MinutesPrice", MinutesPrice);
    v("EarnType", EarnType);
    v("Good", Good);
    v("OpenFromStart", OpenFromStart);
    v("CanBeChoosen", CanBeChoosen);
    v("IsRecommended", IsRecommended);
    v("HasSaleProfit", HasSaleProfit);
    v("ProfitPercent", ProfitPercent);
    v("EarnSettings", EarnSettings);
}

}  // namespace game
