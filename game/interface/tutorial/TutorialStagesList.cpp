/*
 * Registers the list of tutorial stages as an asset type.
 */
#include "game/interface/tutorial/TutorialStagesList.h"

#include "engine/core/Registry.h"

namespace game {

ENGINE_ASSET(TutorialStagesList);

}  // namespace game
