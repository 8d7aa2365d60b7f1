// Registration of the foundation's small data assets and editor-only components.
#include "engine/core/Registry.h"
#include "game/foundation/AdsSettings.h"
#include "game/foundation/CollectableSettingsSO.h"
#include "game/foundation/InAppSettings.h"
#include "game/foundation/analytics/GameAnalyticsSettings.h"
#include "game/foundation/SkipAdsOfferSO.h"
#include "game/foundation/TestHelicopterSetup.h"
#include "game/foundation/ToolSettingsSO.h"
#include "game/foundation/ToolsListSO.h"

namespace game {

// Each data asset class above needs its own line here as well as its header, since this is where
// its type is registered.
ENGINE_ASSET(AdsSettings);
ENGINE_ASSET(InAppSettings);
ENGINE_ASSET(GameAnalyticsSettings);
ENGINE_ASSET(CollectableSettingsSO);
ENGINE_ASSET(SkipAdsOfferSO);
ENGINE_ASSET(ToolSettingsSO);
ENGINE_ASSET(ToolsListSO);
// Registered as a component, not an asset, because it is attached to an object.
ENGINE_COMPONENT(TestHelicopterSetup);

}  // namespace game
