#pragma once
// Hands the current input source's directions to the flight model and the camera each frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/input/IPlayerInput.h"

namespace game {

class PlayerInputRouter : public engine::Behaviour {
public:
    static inline engine::Event<engine::Vector2> OnUpdateSmoothMovement;
    static inline engine::Event<engine::Vector2> OnUpdateControlMovement;

    // Replaces the current source (a component implementing IPlayerInput).
    void SetInput(IPlayerInput* input) { _currentInput = engine::Ref<IPlayerInput>(input); }
    IPlayerInput* CurrentInput() const { return _currentInput.TryGet(); }

protected:
    void Update() override;

private:
    engine::Ref<IPlayerInput> _currentInput;
};

}  // namespace game
