#pragma once
// Tuning of the movement input: dead zone, start delay and when a reversal counts as a turn.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class InputSystemSetting : public engine::DataAsset {
public:
    // Below this dot product of the smoothed and current directions the stick is reversing.
    float TurnEnterDot = -0.3f;
    // Above it the reversal is over.
    float TurnExitDot = 0.2f;
    // Stick magnitudes below it read zero; the rest is rescaled to 0..1.
    float DeadZone = 0.08f;
    // Seconds of drag frames outside the dead zone before the helicopter moves.
    float StartMoveDelay = 0.08f;

    void Fields(engine::FieldVisitor& v) override {
        v("TurnEnterDot", TurnEnterDot);
        v("TurnExitDot", TurnExitDot);
        v("DeadZone", DeadZone);
        v("StartMoveDelay", StartMoveDelay);
    }

protected:
    void OnEnable() override;
};

}  // namespace game
