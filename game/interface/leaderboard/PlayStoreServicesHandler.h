#pragma once
// Marks that the platform's game services are available; its presence is the whole signal.
#include "game/foundation/SingletonBehaviourDontDestroy.h"

namespace game {

class PlayStoreServicesHandler final : public SingletonBehaviourDontDestroy<PlayStoreServicesHandler> {};

}  // namespace game
