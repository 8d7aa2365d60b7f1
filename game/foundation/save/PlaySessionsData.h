#pragma once
// Play sessions: when each began and how long it lasted. Nothing in the game records
// sessions yet, so the list stays empty.
#include <vector>

#include "engine/core/DateTime.h"

namespace game {

struct PlaySessionData {
    engine::DateTime Enter;
    float Playtime = 0.0f;

    friend bool operator==(const PlaySessionData&, const PlaySessionData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Enter", Enter);
        a("Playtime", Playtime);
    }
};

struct PlaySessionsData {
    std::vector<PlaySessionData> Sessions;

    // Starts the run's session once: the first call appends (now, 1) and remembers its index.
    void OnEnterGameScene();
    // Writes the run's session (its start, playtime), starting one first when needed.
    void UpdateSession(float playtime);

    friend bool operator==(const PlaySessionsData&, const PlaySessionsData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Sessions", Sessions);  // the working fields below are not stored
    }

private:
    engine::DateTime _enterDate;
    int _enterNumber = -1;
};

}  // namespace game
