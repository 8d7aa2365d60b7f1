/*
 * Numbers the starter offers from 0 to 16 without a gap.
 */
#pragma once
// Starter offers; indexes PurchasesData::StarterOffers and StarterOffersRejects.
#include "engine/core/Enum.h"

namespace game {

// One value addresses two collections, so renumbering an offer moves both its lookups at once.
ENGINE_ENUM(StarterOfferType, int, Money1 = 0, Money2 = 1, Money3 = 2, Money4 = 3, Money5 = 4, Sprays = 5, Syringes = 6,
                SpraysAndSyringes = 7, AllEliteTools = 8, EliteThermometerAndStethoscope = 9, Autorifles = 10,
                Shotguns = 11, Flamethrowers = 12, Archers = 13, Melees = 14, AutoCampResources = 15,
                BloodAndArmor = 16);

}  // namespace game
