#pragma once
// The helicopter's weapon slots: loaded from the helicopter's record.
#include "engine/core/Behaviour.h"

namespace game {

struct HelicopterSaveData;

class WeaponsHolder : public engine::Behaviour {
public:
    // The weapon slots with their selected models and levels.
    void Load(HelicopterSaveData& record);
    // Firing stops for the landing.
    void StartLanding() { _isLanding = true; }
    bool IsLanding() const { return _isLanding; }

private:
    bool _isLanding = false;
};

}  // namespace game
