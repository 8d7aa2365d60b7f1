#pragma once
// Present only where the platform's game services are: its existence switches the
// leaderboard on (and the hub's leaderboard button off).
#include "game/foundation/SingletonBehaviourDontDestroy.h"

namespace game {

class PlayStoreServicesHandler final : public SingletonBehaviourDontDestroy<PlayStoreServicesHandler> {};

}  // namespace game
