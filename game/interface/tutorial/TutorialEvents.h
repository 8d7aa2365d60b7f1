/*
 * Connects the code where the player acts to the tutorial without either knowing the other.
 * Callers use the Raise methods, each of which passes its argument unchanged to one static event;
 * TutorialStage listens to these events and checks for itself whether a report fits the running
 * stage. Callers therefore need not ask whether a tutorial is active.
 */
#pragma once
// What the player just did, told to the tutorial; each raise does nothing when nobody listens.
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "game/foundation/WeaponTypes.h"
#include "game/interface/hub/HubMenuCategories.h"

namespace game {

// Only references are passed here, so declarations suffice and the battle and pickup headers stay
// out.
class DestructibleObject;
class Pickupable;

class TutorialEvents {
public:
    // TutorialStage compares only x and z of this with its target point.
    static inline engine::Event<engine::Vector3> OnUpdateHelicopterPosition;
    static inline engine::Event<engine::Vector2> HelicopterMoveInput;
    static inline engine::Event<> Landing;
    // Passed by reference because the stage looks for this very object in its own target list.
    static inline engine::Event<DestructibleObject&> ObjectDestroyed;
    // An applied pickup (fuel, medkit and the counting kinds; not money chests).
    static inline engine::Event<Pickupable&> ItemPicked;
    static inline engine::Event<> UpgradeHelicopterClicked;
    static inline engine::Event<> UpgradeWeaponClicked;
    static inline engine::Event<HubMenuCategories> HubCategoryClicked;
    static inline engine::Event<WeaponTypes> WeaponCategoryClicked;
    static inline engine::Event<> TapToPlayClicked;

    static void RaiseHelicopterPosition(const engine::Vector3& position) { OnUpdateHelicopterPosition.Invoke(position); }
    static void RaiseHelicopterMove(const engine::Vector2& input) { HelicopterMoveInput.Invoke(input); }
    static void RaiseLanding() { Landing.Invoke(); }
    static void RaiseObjectDestroyed(DestructibleObject& destroyed) { ObjectDestroyed.Invoke(destroyed); }
    static void RaiseItemPicked(Pickupable& item) { ItemPicked.Invoke(item); }
    static void RaiseUpgradeHelicopterClicked() { UpgradeHelicopterClicked.Invoke(); }
    static void RaiseUpgradeWeaponClicked() { UpgradeWeaponClicked.Invoke(); }
    static void RaiseHubCategoryClicked(HubMenuCategories category) { HubCategoryClicked.Invoke(category); }
    static void RaiseWeaponCategoryClicked(WeaponTypes type) { WeaponCategoryClicked.Invoke(type); }
    static void RaiseTapToPlayClicked() { TapToPlayClicked.Invoke(); }
};

}  // namespace game
