#pragma once
// Enemy kinds; the kind keys kill rewards and kill statistics.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(EnemyTypes, int, Soldier = 0, Pickup = 1, ArmoredVehicle = 2, AntiAir = 3, Tank = 4, Baggy = 5,
            SniperTower = 6, Boat = 7, Ship = 8);

}  // namespace game
