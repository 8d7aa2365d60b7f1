#pragma once
// Completes when the helicopter, once loaded, has landed on the finish base.
#include "game/battle/conditions/MissionCondition.h"

namespace game {

class Helicopter;

class FinishBaseCondition : public MissionCondition {
public:
    float Progress() const override { return _isInitialized && _isLanded ? 1.0f : 0.0f; }

protected:
    void Awake() override;

private:
    void OnLoadHelicopter(Helicopter& helicopter);
    void OnFinishLanding();
    void Check();

    bool _isInitialized = false;
    bool _isLanded = false;
};

}  // namespace game
