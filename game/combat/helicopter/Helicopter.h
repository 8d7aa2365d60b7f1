#pragma once
// The root component of the player's helicopter in a mission scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class Helicopter : public engine::Behaviour {
public:
    // Raised once per load with the helicopter that now flies in the scene.
    static inline engine::Event<Helicopter&> OnLoadHelicopter;

    // The point enemies aim and fire at.
    engine::Transform* EnemyTargetPoint() const;
};

}  // namespace game
