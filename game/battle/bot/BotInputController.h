#pragma once
// The play-test bot's input source, which steers the helicopter toward enemies. It steers
// only once installed through the input router's SetInput.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/battle/bot/BotInput.h"

namespace game {

class Helicopter;

class BotInputController : public engine::Behaviour {
public:
    BotInputController();
    ~BotInputController() override;

    IPlayerInput* Input() const { return _input.get(); }
    BotInput& Bot() const { return *_input; }
    Helicopter* SteeredHelicopter() const { return _helicopter.TryGet(); }
    // For a helicopter that was announced before this component listened.
    void SetHelicopter(Helicopter* helicopter);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnLoadHelicopter(Helicopter& helicopter) { SetHelicopter(&helicopter); }

    engine::Ref<Helicopter> _helicopter;
    std::unique_ptr<BotInput> _input;
};

}  // namespace game
