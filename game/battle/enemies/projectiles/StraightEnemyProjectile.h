#pragma once
// An enemy shot that flies straight, keeping the fire point's rotation.
#include "game/battle/enemies/projectiles/EnemyProjectileBase.h"

namespace game {

class StraightEnemyProjectile final : public EnemyProjectileBase {};

}  // namespace game
