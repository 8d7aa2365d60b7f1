/*
 * Numbers the smart offers from 0 to 14 without a gap.
 */
#pragma once
// Smart offers, a chain of offers; indexes PurchasesData::SmartOffers.
#include "engine/core/Enum.h"

namespace game {

// Inserting a value in the middle would shift every later offer onto another array entry; new ones
// belong at the end.
ENGINE_ENUM(SmartOfferType, int, Smart_Offer_Start_1 = 0, Smart_Offer_Low_1 = 1, Smart_Offer_Low_2 = 2, Smart_Offer_Base_1 = 3,
                Smart_Offer_Base_2 = 4, Smart_Offer_High_1 = 5, Smart_Offer_High_2 = 6, Smart_Offer_High_3 = 7,
                Smart_Offer_High_4 = 8, Smart_Offer_High_5 = 9, Smart_Offer_Great_1 = 10, Smart_Offer_Great_2 = 11,
                Smart_Offer_Mega_1 = 12, Smart_Offer_Mega_2 = 13, Smart_Offer_Giga = 14);

}  // namespace game
