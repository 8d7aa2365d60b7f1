#pragma once
// The pause and settings window.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class PauseUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnEnterPauseUI;
    static inline engine::Event<> OnExitPauseUI;
};

}  // namespace game
