#pragma once
// The store's product catalogue. Money_1..Money_5 are consumable; the others are one-time products.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(ShopProductNames, int, Money_1 = 0, Money_2 = 1, Money_3 = 2, Money_4 = 3, Helicopter_1 = 4, Machine_Gun_1 = 5, Rocket_1 = 6,
                Auto_Aim_Rocket_1 = 7, Money_5 = 8, RemoveAds = 9);

}  // namespace game
