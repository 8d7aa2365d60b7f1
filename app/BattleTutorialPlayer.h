#pragma once
// The autoplayer in a battle tutorial: it reads the open stage and does what the stage asks as a
// player would, through the bot's input and taps on the screen. It flies to the bound point,
// chases the enemies or buildings of the bound container (aiming by hand with the manual-aim
// stick while automatic aim is restricted), slows over a bound item and hovers until the winch
// has it, taps the popup's OK, swipes the manual-aim stick, lands on the finish base once it is
// ready, and taps an unlocked weapon when the active one is locked.
#include <optional>

#include "app/AimStickFinger.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {
class AimWorldTargetController;
class BotInput;
class BotInputController;
class FinishBase;
class Helicopter;
class TutorialPopup;
class TutorialStageConfig;
}  // namespace game

namespace heli_app {

class BattleTutorialPlayer {
public:
    // Ground distance from a target at which the helicopter hovers to aim at it by hand: inside
    // the reticle's reach from the helicopter in every direction.
    static constexpr float HandAimDistance = 12.0f;
    // How far ahead a plain move steers.
    static constexpr float MoveAhead = 30.0f;

    void OnSceneLoaded(engine::Scene& scene);

    // One frame of `stage`, open since real time `since`. True when it steered the bot; false
    // leaves the bot to the mission's goals (a stage that asks for no flying, or whose target is
    // not there).
    bool Play(const game::TutorialStageConfig& stage, double since, game::BotInputController& bot);
    // No stage open: the finger comes off the aim stick.
    void Idle() { _finger.Release(); }

    const AimStickFinger& Finger() const { return _finger; }

private:
    // Chases `target`; by hand when automatic aim is restricted. Sets `aiming` when the finger works.
    void Attack(const game::TutorialStageConfig& stage, const engine::Transform& target, const engine::Vector3& from,
                game::BotInput& bot, bool& aiming);
    bool Land(game::BotInput& bot);
    void TapPopupOk(double since);
    void KeepUnlockedWeapon(const game::Helicopter& helicopter);
    // Taps `control` unless one was tapped within the retap time; true when it tapped.
    bool TapOnce(engine::GameObject* control);

    engine::Ref<game::FinishBase> _base;
    engine::Ref<game::TutorialPopup> _popup;
    engine::Ref<game::AimWorldTargetController> _aim;
    AimStickFinger _finger;
    double _nextTap = 0.0;  // real time
};

}  // namespace heli_app
