/*
 * Polls the current source once per Update and passes on its two directions and any weapon
 * request, doing nothing while no source is set.
 */
#include "game/combat/input/PlayerInputRouter.h"

#include "engine/core/Registry.h"
#include "game/battle/bot/BotInput.h"
#include "game/interface/weapons/WeaponSlotUI.h"

namespace game {

ENGINE_COMPONENT(PlayerInputRouter);

void PlayerInputRouter::Update() {
    IPlayerInput* input = _currentInput.TryGet();
    if (!input) return;
    OnUpdateSmoothMovement.Invoke(input->SmoothMovement());
    OnUpdateControlMovement.Invoke(input->ControlMovement());
    if (std::optional<WeaponTypes> weapon = input->RequestWeaponSwitch();
        weapon && !WeaponSlotUI::OnWeaponButtonClick.Empty()) {
        WeaponSlotUI::OnWeaponButtonClick.Invoke(*weapon);
    }
    // Kept last, so both directions and the weapon request are read before the bot resets.
    if (auto* bot = dynamic_cast<BotInput*>(input)) bot->LateUpdateReset();
}

}  // namespace game
