#pragma once
// A designer's row of a mission's reward and time range.
#include "engine/core/FieldVisitor.h"

namespace game {

struct MissionRewardData {
    int Number = 0;
    int Reward = 0;
    int BestTime = 0;
    int WorstTime = 0;

    void Fields(engine::FieldVisitor& v) {
        v("Number", Number);
        v("Reward", Reward);
        v("BestTime", BestTime);
        v("WorstTime", WorstTime);
    }
};

}  // namespace game
