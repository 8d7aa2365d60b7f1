#pragma once
// The kit starts itself from an engine start-up hook, once per process, before the first
// scene: settings, the ad facade, analytics, the connectivity probe, the version line. Without
// its settings asset it logs one error and leaves Ads and Analytics inert.
namespace quorvel {

class Startup {
public:
    // True when the kit started.
    static bool OnLoad();
    static void PrintVersion();
    static void OnAdsInitialized();
};

}  // namespace quorvel
