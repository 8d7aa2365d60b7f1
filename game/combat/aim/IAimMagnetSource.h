#pragma once
// Where the aim magnet finds enemies and marks the one the player picked.
#include "engine/math/Types.h"
#include "game/combat/damage/AimTargetRef.h"

namespace game {

class IAimMagnetSource {
public:
    virtual ~IAimMagnetSource() = default;
    // The closest live enemy within maxDistance of position in the horizontal plane, or none.
    virtual AimTargetRef GetClosestEnemy(engine::Vector3 position, float maxDistance) = 0;
    // Sets or clears the enemy's chosen-by-player mark.
    virtual void ChangeChoosenByPlayer(const AimTargetRef& enemy, bool chosen) = 0;
};

}  // namespace game
