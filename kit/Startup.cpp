/*
 * Brings the kit up in one pass from its settings asset and reports the version once ads are
 * ready. OnLoad loads the asset, passes its sections to Ads and Analytics, then starts the
 * connection check as a routine. The version line is printed at once or from the ads provider's
 * OnInitialized event.
 */
#include "kit/Startup.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StartupHooks.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Resources.h"
#include "kit/Ads.h"
#include "kit/Analytics.h"
#include "kit/Network.h"
#include "kit/Routines.h"
#include "kit/Settings.h"
#include "kit/Version.h"

namespace quorvel {

bool Startup::OnLoad() {
    std::vector<engine::AssetError> problems;
    const std::string path = engine::Resources::PathOf(Settings::AssetName);
    engine::AssetRef<Settings> settings = engine::AssetDatabase::Load<Settings>(path, problems);
    if (!settings) {
        engine::Log::Errorf("Quorvel Master: the settings asset \"{}\" could not be loaded ({}); ads and analytics are off",
                            Settings::AssetName, problems.empty() ? std::string("missing") : problems.front().ToString());
        return false;
    }
    // Set first, because PrintVersion reads it and may run before OnLoad returns.
    Version::version = settings->version;
    Ads::Initialize(settings->AdsSettings);
    Analytics::Initialize(settings->AnalyticsSettings);
    Routines::Run(Network::CheckConnectionRoutine());
    if (Ads::Provider()->IsInitialized()) PrintVersion();
    else Ads::Provider()->OnInitialized.Add(&Startup::OnAdsInitialized);
    return true;
}

void Startup::PrintVersion() { engine::Log::Info("Quorvel Master version: " + Version::version); }

// Unsubscribes itself before printing, so a repeated event does not log the version again.
void Startup::OnAdsInitialized() {
    if (Ads::Provider()) Ads::Provider()->OnInitialized.Remove(&Startup::OnAdsInitialized);
    PrintVersion();
}

}  // namespace quorvel

ENGINE_STARTUP_HOOK(StartQuorvelMaster) { quorvel::Startup::OnLoad(); }
