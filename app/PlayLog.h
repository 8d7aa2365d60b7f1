#pragma once
// The progress lines `heli play` prints while the game runs: one per scene load, helicopter
// load, mission start and end, enemy registration and enemy death, tutorial stage done, answered
// interstitial and ended rewarded request, purchase ended and product restored, and the closing lines.
// Subscribed for the object's life.
#include <array>

namespace heli_app {

class PlayLog {
public:
    PlayLog();
    ~PlayLog();
    PlayLog(const PlayLog&) = delete;
    PlayLog& operator=(const PlayLog&) = delete;

    // "ran N frames, T s of game time", then the shots per weapon when a mission started.
    void PrintEnd(int frames) const;

private:
    std::array<int, 3> _shots{};
    bool _missionStarted = false;
};

}  // namespace heli_app
