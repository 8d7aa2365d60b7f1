/*
 * Registers the settings asset type with the engine; nothing else happens here.
 */
#include "kit/QuorvelSettings.h"

#include "engine/core/Registry.h"

namespace quorvel {

ENGINE_ASSET(QuorvelSettings);

}  // namespace quorvel
