/*
 * Turns the open tutorial stage into one frame of play: Play picks a branch by the stage's
 * expected action and ends in a destination for the bot, a movement of the finger on the aim
 * stick, or a tap. OnSceneLoaded has to run for each new scene first, since the base, popup and
 * aim controller used later are looked up there. Weapon taps and popup taps both go through
 * TapOnce and share one retap time, so one can delay the other. The finger also carries over
 * between frames, and a frame that reaches the end of Play without aiming lifts it.
 */
#include "app/BattleTutorialPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/Autoplayer.h"
#include "app/FindInScene.h"
#include "app/GroundDistance.h"
#include "app/ScreenTouch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputDevice.h"
#include "game/battle/FinishBase.h"
#include "game/battle/bot/BotInput.h"
#include "game/battle/bot/BotInputController.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/combat/aim/AimWorldTargetController.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/pickups/Pickupable.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSlot.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "game/interface/tutorial/TutorialPopup.h"
#include "game/interface/tutorial/TutorialStageConfig.h"
#include "game/interface/weapons/WeaponSlotUI.h"

namespace heli_app {
namespace {

using game::TutorialActionTypes;
using Arrival = game::BotInput::Arrival;

// The nearest live T among the direct children of the bound container, as the stage counts them.
template <class T>
const engine::Transform* NearestChild(const std::string& containerId, const engine::Vector3& from) {
    // An unbound id and a container with no live target both give null, so callers need a single
    // test. The search starts from the largest float, and the strict comparison keeps the earlier
    // child when two are equally far.
    const engine::Transform* container = game::SceneTutorialBindings::Get(containerId);
    if (!container) return nullptr;
    const engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Transform* child : container->children()) {
        if (!child || !child->gameObject()->activeInHierarchy()) continue;
        const T* target = child->gameObject()->GetComponent<T>();
        if (!target || !target->IsAlive()) continue;
        const float d = GroundDistance(from, child->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = child;
        }
    }
    return best;
}

}  // namespace

void BattleTutorialPlayer::OnSceneLoaded(engine::Scene& scene) {
    _base = engine::Ref<game::FinishBase>(FindInScene<game::FinishBase>(scene, true));
    _popup = engine::Ref<game::TutorialPopup>(FindInScene<game::TutorialPopup>(scene, true));
    _aim = engine::Ref<game::AimWorldTargetController>(FindInScene<game::AimWorldTargetController>(scene, true));
    _finger.OnSceneLoaded(scene);
    // Lets the first tap in the new scene go out without serving the retap wait left from the
    // previous one.
    _nextTap = 0.0;
}

bool BattleTutorialPlayer::Play(const game::TutorialStageConfig& stage, double since, game::BotInputController& controller) {
    game::Helicopter* helicopter = controller.SteeredHelicopter();
    if (!helicopter) return false;
    // Runs before the switch, so a weapon tap claims the shared retap time first; a PressButton
    // stage in the same frame then has to wait for a later frame.
    KeepUnlockedWeapon(*helicopter);
    game::BotInput& bot = controller.Bot();
    const engine::Vector3 from = helicopter->transform()->position();
    bool steered = false, aiming = false;
    switch (stage.ExpectedAction) {
        case TutorialActionTypes::Move: {
            // Any stick push will do: straight on.
            engine::Vector3 ahead = helicopter->transform()->forward();
            // Flattened and scaled back to length 1, so that a nose-down helicopter still gets a
            // point the full MoveAhead away. A forward of (0.6, -0.8, 0) has flat length 0.6 and
            // becomes (1, 0, 0), which puts the destination 30 ahead at the same height. Pointing
            // straight up or down leaves almost no flat length to divide by, hence the fixed +Z
            // direction.
            ahead.y = 0.0f;
            const float length = std::hypot(ahead.x, ahead.z);
            ahead = length > 1e-5f ? ahead / length : engine::Vector3(0.0f, 0.0f, 1.0f);
            bot.SetDestination(from + ahead * MoveAhead, Arrival::Circle);
            steered = true;
            break;
        }
        case TutorialActionTypes::MoveToPoint:
            if (const engine::Transform* point = game::SceneTutorialBindings::Get(stage.TargetPointId)) {
                // Held well inside the distance that counts as arrived (it is measured flat).
                bot.SetDestination(point->position(), Arrival::Hold,
                                   std::max(Autoplayer::HoldRadius, stage.TargerDistanceToPoint * 0.5f));
                steered = true;
            }
            break;
        case TutorialActionTypes::KillEnemy:
            if (const engine::Transform* enemy = NearestChild<game::Enemy>(stage.EnemiesContainerId, from)) {
                Attack(stage, *enemy, from, bot, aiming);
                steered = true;
            }
            break;
        case TutorialActionTypes::DestroyObjects:
            if (const engine::Transform* building = NearestChild<game::DestructibleObject>(stage.DestroyObjectsContainerId, from)) {
                Attack(stage, *building, from, bot, aiming);
                steered = true;
            }
            break;
        case TutorialActionTypes::Pickup:
            if (const engine::Transform* bound = game::SceneTutorialBindings::Get(stage.TargetPointId)) {
                const auto* item = bound->gameObject()->GetComponent<game::Pickupable>();
                if (item && item->CanBePicked() && bound->gameObject()->activeInHierarchy()) {
                    // Slow on the way in and hover over it: the winch takes it from a still helicopter.
                    bot.SetDestination(bound->position(), Arrival::Hold, Autoplayer::HoldRadius);
                    steered = true;
                }
            }
            break;
        case TutorialActionTypes::PressButton: TapPopupOk(since); break;
        case TutorialActionTypes::ManualAim:
            // Only the finger works here: steered stays false, so the caller may fly the bot
            // elsewhere, while aiming keeps the release below from ending the swipe.
            _finger.Swipe(engine::Vector2(0.0f, 1.0f));
            aiming = true;
            break;
        case TutorialActionTypes::Landing: steered = Land(bot); break;
        default: break;
    }
    // Covers the stages that never aim as well as an Attack that is chasing or still on its way to
    // its post, so a touch from an earlier frame does not go on holding the stick.
    if (!aiming) _finger.Release();
    return steered;
}

void BattleTutorialPlayer::Attack(const game::TutorialStageConfig& stage, const engine::Transform& target,
                                  const engine::Vector3& from, game::BotInput& bot, bool& aiming) {
    const engine::Vector3 at = target.position();
    const game::AimWorldTargetController* aim = _aim.TryGet();
    // Aiming by hand needs all four conditions. When the stage restricts both kinds of aim, or the
    // stick cannot be touched, the plain chase below is used instead.
    const bool byHand = stage.IsRestricted(game::TutorialRestrictionTypes::AutoAim) &&
                        !stage.IsRestricted(game::TutorialRestrictionTypes::ManualAim) && aim && _finger.CanTouch();
    if (!byHand) {
        // The bot's own chase: close in, then circle it while the automatic aim fires.
        bot.SetDestination(at, Arrival::Circle);
        return;
    }
    // Hover short of it on the side the helicopter comes from, so that the reticle's offset from
    // the helicopter stays put, and bring the reticle there with the stick.
    const float away = GroundDistance(from, at);
    // Unit vector on the ground from the target towards the helicopter. From (30, y, 40) with the
    // target at the origin, away is 50, side is (0.6, 0, 0.8) and the post lies at (7.2, 0, 9.6).
    // Right above the target there is no direction to take, so -Z stands in and avoids dividing by
    // zero.
    const engine::Vector3 side = away > 1e-3f ? engine::Vector3(from.x - at.x, 0.0f, from.z - at.z) / away
                                              : engine::Vector3(0.0f, 0.0f, -1.0f);
    const engine::Vector3 post = at + side * HandAimDistance;
    bot.SetDestination(post, Arrival::Hold, Autoplayer::HoldRadius);
    // Too far from the post, the helicopter only flies: aiming stays false and Play lifts the
    // finger.
    if (GroundDistance(from, post) > AimStickFinger::AimTolerance * 2.0f) return;
    const engine::Vector3 offset = aim->ClampedOffset();
    // Both arguments are x/z offsets from the helicopter: where the target is, then where the
    // reticle is now.
    _finger.AimAt(engine::Vector2(at.x - from.x, at.z - from.z), engine::Vector2(offset.x, offset.z));
    aiming = true;
}

bool BattleTutorialPlayer::Land(game::BotInput& bot) {
    const game::FinishBase* base = _base.TryGet();
    // The base opens once every other goal is done: until then the goals come first.
    if (!base || (!base->IsReadyToLanding() && game::EnemyRegistry::EnemyCount() > 0)) return false;
    const engine::Transform* point = base->GroundPoint();
    // A base without a ground point is approached at its own position.
    bot.SetDestination(point ? point->position() : base->transform()->position(), Arrival::Hold, Autoplayer::HoldRadius);
    return true;
}

bool BattleTutorialPlayer::TapOnce(engine::GameObject* control) {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // Real time keeps the wait independent of the game's time scale. Input still queued also holds
    // the tap back, so taps do not pile up ahead of the frame that handles them.
    if (now < _nextTap || engine::InputDevice::PendingEvents() > 0) return false;
    // A tap that fails does not start the retap wait, so the next call may try again at once.
    if (!TapControl(control)) return false;
    _nextTap = now + Autoplayer::RetapSeconds;
    return true;
}

void BattleTutorialPlayer::TapPopupOk(double since) {
    const game::TutorialPopup* popup = _popup.TryGet();
    const engine::Button* ok = popup ? popup->OkButton() : nullptr;
    // A player reads the popup first.
    if (!ok || engine::Time::realtimeSinceStartupAsDouble() - since < Autoplayer::ReactionSeconds) return;
    TapOnce(ok->gameObject());
}

void BattleTutorialPlayer::KeepUnlockedWeapon(const game::Helicopter& helicopter) {
    const game::WeaponsHolder* weapons = helicopter.Weapons();
    const game::Weapon* active = weapons ? weapons->GetActiveWeapon() : nullptr;
    // Acts only on an active weapon that is locked; with no active weapon there is nothing to
    // replace.
    if (!active || !active->IsLocked()) return;
    // The first unlocked weapon it carries, by its button in the weapon bar.
    for (const engine::Ref<game::WeaponSlot>& ref : weapons->Slots()) {
        const game::WeaponSlot* slot = ref.TryGet();
        const game::Weapon* weapon = slot ? slot->GetWeapon() : nullptr;
        if (!weapon || weapon->IsLocked()) continue;
        // Buttons are matched to the slot by type across the whole active scene. A slot without a
        // button falls through to the next unlocked one.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (game::WeaponSlotUI* button : root->GetComponentsInChildren<game::WeaponSlotUI>())
                if (button->Type() == slot->Type()) {
                    // Stops at the first match even when TapOnce holds the tap back; a later frame
                    // repeats the search.
                    TapOnce(button->gameObject());
                    return;
                }
    }
}

}  // namespace heli_app
