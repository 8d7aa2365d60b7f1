/*
 * Keeps the stat ranges and the upgrade price table in step with the flat columns and price limits
 * they are built from. Arrange copies the columns into the stats and then rebuilds the prices. All
 * price arithmetic is delegated to UpgradePricing, with this asset supplying the fields to read
 * and fill.
 */
#include "game/combat/helicopter/HelicopterUpgradeConfig.h"

#include "engine/core/Registry.h"
#include "game/combat/UpgradePricing.h"

namespace game {

int HelicopterUpgradeConfig::RoundPrice(float value) { return UpgradePricing::RoundPrice(value); }

// The flat _Min and _Max columns are the source here, so ranges edited directly in the four stats
// are overwritten.
void HelicopterUpgradeConfig::Arrange() {
    Speed.Min = Speed_Min;
    Speed.Max = Speed_Max;
    Maneuverability.Min = Maneuverability_Min;
    Maneuverability.Max = Maneuverability_Max;
    Armor.Min = Armor_Min;
    Armor.Max = Armor_Max;
    Fuel.Min = Fuel_Min;
    Fuel.Max = Fuel_Max;
    RecalculatePrices();
}

void HelicopterUpgradeConfig::RecalculatePrices() {
    UpgradePricing::Rebuild(UpgradesCount, MinUpgradePrice, MaxUpgradePrice, UpgradePriceCurve, UpgradePrices,
                            TotalCost);
}

// Changes only the two limits. UpgradePrices and TotalCost keep their former values until
// RecalculatePrices runs, directly or through Arrange.
void HelicopterUpgradeConfig::ScalePrices(float multiplier) {
    UpgradePricing::Scale(MinUpgradePrice, MaxUpgradePrice, multiplier);
}

void HelicopterUpgradeConfig::Fields(engine::FieldVisitor& v) {
    // The base class visits its own fields first, and leaving this out would drop them from the
    // asset's data.
    SheetConfig::Fields(v);
    v("IsOpenFromStart", IsOpenFromStart);
    v("PurchasePrice", PurchasePrice);
    v("Speed", Speed);
    v("Maneuverability", Maneuverability);
    v("Armor", Armor);
    v("Fuel", Fuel);
    v("TutorialSpeed", TutorialSpeed);
    v("MinUpgradePrice", MinUpgradePrice);
    v("MaxUpgradePrice", MaxUpgradePrice);
    v("UpgradesCount", UpgradesCount);
    v("UpgradePriceCurve", UpgradePriceCurve);
    v("UpgradePrices", UpgradePrices);
    v("TotalCost", TotalCost);
    v("Speed_Min", Speed_Min);
    v("Speed_Max", Speed_Max);
    v("Maneuverability_Min", Maneuverability_Min);
    v("Maneuverability_Max", Maneuverability_Max);
    v("Armor_Min", Armor_Min);
    v("Armor_Max", Armor_Max);
    v("Fuel_Min", Fuel_Min);
    v("Fuel_Max", Fuel_Max);
}

void HelicopterUpgradeConfig::OnEnable() {
    // It is the maximum level every stat curve divides by.
    if (UpgradesCount < 1) Reject("UpgradesCount", "the number of upgrades (the maximum level) must be at least 1");
}

ENGINE_ASSET(HelicopterUpgradeConfig);

}  // namespace game
