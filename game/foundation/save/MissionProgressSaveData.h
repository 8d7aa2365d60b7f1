/*
 * Holds one mission's counters and best results as plain fields that other code fills in; the
 * record itself derives only the number of tries.
 */
#pragma once
// Progress of one mission, by mission id.
#include <limits>
#include <string>

#include "game/foundation/Saturating.h"

namespace game {

struct MissionProgressSaveData {
    std::string MissionId;
    bool CompletedOnce = false;
    int TimesCompleted = 0;
    int TimesFailed = 0;
    // The largest finite float, so that any real time is better.
    float BestCompletionTime = std::numeric_limits<float>::max();
    float BestHealthNormalized = 0.0f;
    int BestScore = 0;
    int Stars = 0;

    MissionProgressSaveData() = default;
    // Explicit, so a bare string does not silently become a record; the other fields keep their
    // initial values.
    explicit MissionProgressSaveData(std::string missionId) : MissionId(std::move(missionId)) {}

    // Derived on demand, so it cannot drift from the two counters: 3 completed and 2 failed give
    // 5.
    int TotalTries() const { return SaturatingAdd(TimesCompleted, TimesFailed); }

    friend bool operator==(const MissionProgressSaveData&, const MissionProgressSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("MissionId", MissionId);
        a("CompletedOnce", CompletedOnce);
        a("TimesCompleted", TimesCompleted);
        a("TimesFailed", TimesFailed);
        a("BestCompletionTime", BestCompletionTime);
        a("BestHealthNormalized", BestHealthNormalized);
        a("BestScore", BestScore);
        a("Stars", Stars);
    }
};

}  // namespace game
