#pragma once
// One finished mission as the analytics record keeps it.
#include <string>

namespace game {

struct AnalyticMissionsData {
    std::string MissionID;
    int Playtime = 0;  // whole seconds of the battle
    int Reward = 0;    // soft currency of the mission's reward

    friend bool operator==(const AnalyticMissionsData&, const AnalyticMissionsData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("MissionID", MissionID);
        a("Playtime", Playtime);
        a("Reward", Reward);
    }
};

}  // namespace game
