#pragma once
// The ad policy's mutable state. Times are real seconds since the process started.
#include <string>

namespace quorvel {

struct AdsState {
    bool FirstInterFirstSession = false;
    float LastInterstitialTime = 0.0f;
    float LastPausedTime = 0.0f;
    int NoAdsReasons = 0;
    bool InternetReachable = false;
    float Time = 0.0f;
    float InterstitialCooldown = 0.0f;
    bool ShowBanner = false;
    bool AllRewardsFallback = false;
    bool PausedByAppOpenOrReward = false;
    bool SkipNextAppOpen = false;

    bool NoAdsActive() const { return NoAdsReasons != 0; }
    // "time = .. | pause time = .. | inter time = .. | inter cd = .. | no ads = <base 2>"
    std::string ToString() const;
};

}  // namespace quorvel
