#pragma once
// Hands the router its input source when the scene is created: the touch input, whatever
// _useBot says (the bot is installed through the router's SetInput).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class BotInputController;
class InputSystem;
class PlayerInputRouter;

class PlayerInputBootstrap : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool _useBot = false;
    engine::Ref<PlayerInputRouter> _router;
    engine::Ref<InputSystem> _playerInput;
    engine::Ref<BotInputController> _botInput;
};

}  // namespace game
