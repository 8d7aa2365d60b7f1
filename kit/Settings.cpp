#include "kit/Settings.h"

#include "engine/core/Registry.h"

namespace quorvel {

// Files name the type as the asset is named, apart from the game's own settings types.
ENGINE_ASSET_NAMED(Settings, "QuorvelMasterSettings");

}  // namespace quorvel
