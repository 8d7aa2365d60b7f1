#pragma once
// What the player just did, told to the tutorial; each raise does nothing when nobody listens.
#include <string>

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
    static inline engine::Event<engine::Vector3> OnUpdateHelicopterPosition;
    static inline engine::Event<engine::Vector2> HelicopterMoveInput;
    static inline engine::Event<engine::Vector2> ManualAimInput;
    static inline engine::Event<DestructibleObject&> ObjectDestroyed;
    // An applied pickup (fuel, medkit and the counting kinds; not money chests).
    static inline engine::Event<Pickupable&> ItemPicked;
    static inline engine::Event<const std::string&> UIButtonClicked;
    static inline engine::Event<> Landing;
    static inline engine::Event<HubMenuCategories> HubCategoryClicked;
    static inline engine::Event<> UpgradeHelicopterClicked;
    static inline engine::Event<WeaponTypes> WeaponCategoryClicked;
    static inline engine::Event<> UpgradeWeaponClicked;
    static inline engine::Event<> TapToPlayClicked;
    // The launched stage asks for what cannot be done now (an upgrade without a price the
    // player can pay); the reason in words.
    static inline engine::Event<const std::string&> StageCannotBeCompleted;

    static void RaiseHelicopterPosition(const engine::Vector3& position) { OnUpdateHelicopterPosition.Invoke(position); }
    static void RaiseHelicopterMove(const engine::Vector2& input) { HelicopterMoveInput.Invoke(input); }
    static void RaiseManualAim(const engine::Vector2& direction) { ManualAimInput.Invoke(direction); }
    static void RaiseObjectDestroyed(DestructibleObject& destroyed) { ObjectDestroyed.Invoke(destroyed); }
    static void RaiseItemPicked(Pickupable& item) { ItemPicked.Invoke(item); }
    static void RaiseUIButtonClicked(const std::string& id) { UIButtonClicked.Invoke(id); }
    static void RaiseLanding() { Landing.Invoke(); }
    static void RaiseHubCategoryClicked(HubMenuCategories category) { HubCategoryClicked.Invoke(category); }
    static void RaiseUpgradeHelicopterClicked() { UpgradeHelicopterClicked.Invoke(); }
    static void RaiseWeaponCategoryClicked(WeaponTypes type) { WeaponCategoryClicked.Invoke(type); }
    static void RaiseUpgradeWeaponClicked() { UpgradeWeaponClicked.Invoke(); }
    static void RaiseTapToPlayClicked() { TapToPlayClicked.Invoke(); }
    static void RaiseStageCannotBeCompleted(const std::string& why) { StageCannotBeCompleted.Invoke(why); }
};

}  // namespace game
