#pragma once
// What the battle does to every enemy at the end of a mission.
namespace game {

class IEnemy {
public:
    virtual ~IEnemy() = default;
    // Forgets the target and stops firing; the enemy stays alive and registered.
    virtual void DisableCombat() = 0;
};

}  // namespace game
