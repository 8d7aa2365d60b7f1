#pragma once
// The play-test bot's input source, which steers the helicopter toward enemies.
#include "engine/core/Behaviour.h"

namespace game {

class BotInputController : public engine::Behaviour {};

}  // namespace game
