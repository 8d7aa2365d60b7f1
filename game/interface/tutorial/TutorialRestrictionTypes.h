#pragma once
// What a tutorial stage may forbid while it runs.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(TutorialRestrictionTypes, int, Movement = 0, Shooting = 1, ManualAim = 2, AutoAim = 3,
            GetDamage = 4, RadarUI = 5, WeaponSwitch = 6, CustomColliders = 7, VisualAim = 8,
            MissionUI = 9, HealthUI = 10, FuelUI = 11, HubPlayButton = 12);

}  // namespace game
