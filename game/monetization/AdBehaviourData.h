#pragma once
// The player as the ad-behaviour segments measure them.
namespace game {

struct AdBehaviourData {
    int Playtime = 0;  // seconds of play
    int Session = 0;   // game launches
    int Rewarded = 0;  // rewarded ads per whole hour of play
    int IAP = 0;       // purchases

    AdBehaviourData() = default;
    AdBehaviourData(int playtime, int sessionCount, int rewardedCount, int iAPCount)
        : Playtime(playtime), Session(sessionCount), Rewarded(rewardedCount), IAP(iAPCount) {}

    void DebugLog() const {}

    friend bool operator==(const AdBehaviourData&, const AdBehaviourData&) = default;
};

}  // namespace game
