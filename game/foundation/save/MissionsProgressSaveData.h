#pragma once
// Progress of every mission played, and the counters mission order and the lose screen read.
#include <deque>

#include "game/foundation/save/MissionProgressSaveData.h"

namespace game {

struct MissionsProgressSaveData {
    // A deque: appending a record leaves references to the others valid.
    std::deque<MissionProgressSaveData> Missions;
    int TotalMissionsCompleted = 0;
    int LoseCounter = 0;  // consecutive losses

    friend bool operator==(const MissionsProgressSaveData&, const MissionsProgressSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Missions", Missions);
        a("TotalMissionsCompleted", TotalMissionsCompleted);
        a("LoseCounter", LoseCounter);
    }
};

}  // namespace game
