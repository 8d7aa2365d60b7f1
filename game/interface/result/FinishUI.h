#pragma once
// The result screens' base: the continue and restart choices the scene flow turns into scene changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class FinishUI : public engine::Behaviour {
public:
    // Continue chosen on a result screen.
    static inline engine::Event<> OnNextButton;
    // Restart chosen on a result screen.
    static inline engine::Event<> OnRestartButton;
};

}  // namespace game
