#pragma once
// What a tutorial stage expects the player to do.
#include "engine/core/Enum.h"

namespace game {

ENGINE_ENUM(TutorialActionTypes, int, Move = 0, Shoot = 1, ManualAim = 2, AutoAim = 3, KillEnemy = 4, SwitchWeapon = 5,
            Pickup = 6, PressButton = 7, MoveToPoint = 8, Landing = 9, DestroyObjects = 10, ChooseHubCategory = 11,
            UpgradeHelicopter = 12, ChooseWeaponCategory = 13, UpgradeWeapon = 14, TapPlay = 15);

}  // namespace game
