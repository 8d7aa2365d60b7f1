/*
 * On Awake, checks that a router is set and installs the touch input in it, logging an error and
 * changing nothing when there is no router.
 */
#include "game/combat/input/PlayerInputBootstrap.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/battle/bot/BotInputController.h"
#include "game/combat/input/InputSystem.h"
#include "game/combat/input/PlayerInputRouter.h"

namespace game {

ENGINE_COMPONENT(PlayerInputBootstrap);

void PlayerInputBootstrap::Fields(engine::FieldVisitor& v) {
    v("_useBot", _useBot);
    v("_router", _router);
    v("_playerInput", _playerInput);
    v("_botInput", _botInput);
}

void PlayerInputBootstrap::Awake() {
    PlayerInputRouter* router = _router.TryGet();
    if (!router) {
        engine::Log::Error("PlayerInputBootstrap: no input router to set up");
        return;
    }
    // An unset _playerInput leaves the router without a source, and its Update then returns early.
    router->SetInput(_playerInput.TryGet());
}

}  // namespace game
