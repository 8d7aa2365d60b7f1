/*
 * Runs one tutorial stage at a time, from launch to completion or abandonment. Launch stores the
 * config, collects the targets the expected action needs, shows the helpers and announces the
 * stage. From then on the game's events drive it: each handler first asks Expects whether its
 * action is the one awaited, then compares the event with the stored targets. A match ends in
 * Complete, which clears the active flag before it raises the completion event, so one launch
 * gives at most one completion.
 */
#include "game/interface/tutorial/TutorialStage.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/math/Vector.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/combat/pickups/Pickupable.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/tutorial/SceneTutorialBindings.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "game/interface/tutorial/TutorialPopup.h"

namespace game {

ENGINE_COMPONENT(TutorialStage);

namespace {

// Both thresholds are compared with squared lengths, which saves a square root: 0.01 stands for an
// input length of 0.1, and 0.05 for about 0.22.
constexpr float MoveThresholdSqr = 0.01f;
constexpr float ManualAimThresholdSqr = 0.05f;

// The direct children of the bound container carrying a live T, in child order.
template <class T>
std::vector<engine::Ref<T>> LiveChildren(const std::string& containerId) {
    // An unbound container gives an empty list, just like one without live targets. Deeper
    // descendants are not searched, so a target must sit directly under the container.
    std::vector<engine::Ref<T>> found;
    engine::Transform* container = SceneTutorialBindings::Get(containerId);
    if (!container) return found;
    for (engine::Transform* child : container->children()) {
        T* target = child ? child->gameObject()->GetComponent<T>() : nullptr;
        if (target && target->IsAlive()) found.emplace_back(target);
    }
    return found;
}

}  // namespace

// Handlers for all the actions are hooked up once, whatever stage comes later; Expects sorts out
// the ones that matter. A new action type needs its event added here as well as a case in Launch
// if it has targets.
void TutorialStage::Awake() {
    ListenWhileEnabled(TutorialEvents::HelicopterMoveInput, &TutorialStage::OnHelicopterMoveInput);
    ListenWhileEnabled(TutorialEvents::OnUpdateHelicopterPosition, &TutorialStage::OnUpdateHelicopterPosition);
    ListenWhileEnabled(TutorialEvents::ItemPicked, &TutorialStage::OnItemPicked);
    ListenWhileEnabled(TutorialEvents::Landing, &TutorialStage::OnLanding);
    ListenWhileEnabled(TutorialEvents::ManualAimInput, &TutorialStage::OnManualAimInput);
    ListenWhileEnabled(TutorialEvents::ObjectDestroyed, &TutorialStage::OnObjectDestroyed);
    ListenWhileEnabled(TutorialEvents::HubCategoryClicked, &TutorialStage::OnHubCategoryClicked);
    ListenWhileEnabled(TutorialEvents::UpgradeHelicopterClicked, &TutorialStage::OnUpgradeHelicopterClicked);
    ListenWhileEnabled(TutorialEvents::WeaponCategoryClicked, &TutorialStage::OnWeaponCategoryClicked);
    ListenWhileEnabled(TutorialEvents::UpgradeWeaponClicked, &TutorialStage::OnUpgradeWeaponClicked);
    ListenWhileEnabled(TutorialEvents::TapToPlayClicked, &TutorialStage::OnTapToPlayClicked);
    ListenWhileEnabled(EnemyRegistry::OnEnemyUnregistered, &TutorialStage::OnEnemyUnregistered);
    ListenWhileEnabled(TutorialPopup::OnTutorialPopupClick, &TutorialStage::OnTutorialPopupClick);
}

// Reports and goes on: an unbound id does not stop the launch, and the code that uses the id later
// skips the missing object.
void TutorialStage::ReportUnboundIds(const TutorialStageConfig& config) const {
    for (const TutorialStageConfig::UsedId& used : config.UsedIds())
        if (!SceneTutorialBindings::Has(*used.id))
            engine::Log::Error(fmt::format("tutorial stage '{}': {} '{}' is not bound in the scene",
                                           config.TutorialStageCode, used.field, *used.id));
}

// Launching again replaces the running stage without a completion event. A null config leaves the
// current stage as it was.
void TutorialStage::Launch(engine::AssetRef<TutorialStageConfig> config) {
    if (!config) {
        engine::Log::Error("TutorialStage: launched without a config");
        return;
    }
    // These must be set before the switch: Complete, which the switch may call, returns at once on
    // an inactive stage, and SetFingerActive finds the finger through _config.
    _isActive = true;
    _isCompleted = false;
    _config = config;
    const TutorialStageConfig& c = *config;
    ReportUnboundIds(c);

    if (c.HasColliderZone)
        if (engine::Transform* zone = SceneTutorialBindings::Get(c.CollidersContainerId)) zone->gameObject()->SetActive(true);

    switch (c.ExpectedAction) {
        case TutorialActionTypes::KillEnemy:
            _targetEnemies = LiveChildren<Enemy>(c.EnemiesContainerId);
            // With nobody left to kill, no unregister event would come to end the stage, so it
            // completes right away. DestroyObjects follows the same rule.
            if (_targetEnemies.empty()) Complete();
            break;
        case TutorialActionTypes::DestroyObjects:
            _targetDestructibles = LiveChildren<DestructibleObject>(c.DestroyObjectsContainerId);
            if (_targetDestructibles.empty()) Complete();
            break;
        case TutorialActionTypes::Pickup: {
            engine::Transform* item = SceneTutorialBindings::Get(c.TargetPointId);
            Pickupable* pickupable = item ? item->gameObject()->GetComponent<Pickupable>() : nullptr;
            // Assigned even when null, so that an item from an earlier stage cannot complete this
            // one.
            _targetPickupable = engine::Ref<Pickupable>(pickupable);
            // Unbound ids are reported above; a bound object that cannot be picked up never completes.
            if (item && !pickupable)
                engine::Log::Error(fmt::format("tutorial stage '{}': TargetPointId '{}' is bound to '{}', which carries no "
                                               "Pickupable: the stage cannot complete",
                                               c.TutorialStageCode, c.TargetPointId, item->gameObject()->name()));
            break;
        }
        case TutorialActionTypes::MoveToPoint:
            // An unbound point leaves the reference empty, and the position handler then ignores
            // its updates.
            _targetMovePoint = engine::Ref<engine::Transform>(SceneTutorialBindings::Get(c.TargetPointId));
            _targetMoveDistance = c.TargerDistanceToPoint;
            break;
        case TutorialActionTypes::ChooseHubCategory:
            SetFingerActive(true);
            _hubCategory = c.HubCategory;
            break;
        case TutorialActionTypes::ChooseWeaponCategory:
            SetFingerActive(true);
            _weaponCategory = c.WeaponCategory;
            break;
        case TutorialActionTypes::UpgradeHelicopter:
        case TutorialActionTypes::UpgradeWeapon: {
            // The balance is topped up to the price in memory only; nothing is written.
            if (SaveSystem* save = SaveSystem::Instance()) {
                PlayerResourcesData& resources = save->Resources();
                const int balance = resources.SoftCurrency();
                // Adds just the shortfall: with a price of 500 and a balance of 120 it adds 380,
                // and a balance of 600 stays untouched. Without a save system the finger is still
                // shown.
                if (balance < c.RequiredMoneyAmount) resources.Add(CurrencyType::Soft, c.RequiredMoneyAmount - balance);
            }
            SetFingerActive(true);
            break;
        }
        case TutorialActionTypes::TapPlay: SetFingerActive(true); break;
        // Move, ManualAim, Landing and PressButton have no target to prepare; their handlers need
        // nothing but the event.
        default: break;
    }
    OnLaunchTutorialStage.Invoke(c);
}

// Does nothing unless a stage is running, so repeated calls are harmless. Both flags change before
// the event goes out, so a listener that calls back in cannot complete the stage twice.
void TutorialStage::Complete() {
    if (!_isActive || _isCompleted) return;
    _isActive = false;
    _isCompleted = true;
    // A listener may launch the next stage, which overwrites _config; the event's argument comes
    // from this local, so it still refers to the completed stage.
    const engine::AssetRef<TutorialStageConfig> config = _config;
    // Must come before the event: if a listener launched a stage with the same zone, hiding it
    // afterwards would switch off the new stage's zone.
    HideColliderZone();
    OnStageCompleted.Invoke(*config);
}

// Leaves both flags false, which tells an abandoned stage from a completed one. The finger is
// hidden here because this path does not go through CompleteWithFinger.
void TutorialStage::Abandon() {
    if (!_isActive || _isCompleted) return;
    _isActive = false;
    SetFingerActive(false);
    HideColliderZone();
}

// Finds the zone through the stored config, so it has to run before _config is replaced.
void TutorialStage::HideColliderZone() const {
    const TutorialStageConfig* config = _config.TryGet();
    if (config && config->HasColliderZone)
        if (engine::Transform* zone = SceneTutorialBindings::Get(config->CollidersContainerId))
            zone->gameObject()->SetActive(false);
}

// The gate in front of the handlers: false before the first launch, after completion and after
// Abandon, so late events change nothing.
bool TutorialStage::Expects(TutorialActionTypes action) const {
    const TutorialStageConfig* config = _config.TryGet();
    return _isActive && !_isCompleted && config && config->ExpectedAction == action;
}

void TutorialStage::SetFingerActive(bool active) const {
    const TutorialStageConfig* config = _config.TryGet();
    if (!config) return;
    if (engine::Transform* finger = SceneTutorialBindings::Get(config->FingerUIButtonId))
        finger->gameObject()->SetActive(active);
}

// The finger goes first, because completing may launch the next stage through a listener, and
// SetFingerActive would then hide the new stage's finger.
void TutorialStage::CompleteWithFinger() {
    SetFingerActive(false);
    Complete();
}

void TutorialStage::OnHelicopterMoveInput(engine::Vector2 input) {
    // Reaching the threshold is enough here, while manual aim must exceed its own. An input of
    // (0.2, 0) has the square 0.04: it completes a Move stage but not a ManualAim one.
    if (Expects(TutorialActionTypes::Move) && engine::SqrMagnitude(input) >= MoveThresholdSqr) Complete();
}

void TutorialStage::OnManualAimInput(engine::Vector2 input) {
    if (Expects(TutorialActionTypes::ManualAim) && engine::SqrMagnitude(input) > ManualAimThresholdSqr) Complete();
}

// Measures on the ground plane and ignores height: with offsets of 3 in x and 4 in z the distance
// is 5, which completes a stage whose limit is 5 at whatever altitude. The point's position is
// read anew for each update, so a moving point is followed.
void TutorialStage::OnUpdateHelicopterPosition(engine::Vector3 position) {
    if (!Expects(TutorialActionTypes::MoveToPoint)) return;
    const engine::Transform* point = _targetMovePoint.TryGet();
    if (!point) return;
    const engine::Vector3 target = point->position();
    const float dx = position.x - target.x;
    const float dz = position.z - target.z;
    if (std::sqrt(dx * dx + dz * dz) <= _targetMoveDistance) Complete();
}

void TutorialStage::OnItemPicked(Pickupable& item) {
    // Compares identity, not kind: picking up another item of the same type leaves the stage
    // waiting.
    if (Expects(TutorialActionTypes::Pickup) && _targetPickupable.TryGet() == &item) Complete();
}

void TutorialStage::OnLanding() {
    if (Expects(TutorialActionTypes::Landing)) Complete();
}

// Crosses the object off the list made at launch and completes when the list runs empty. Objects
// outside the list, or already crossed off, are ignored, so a repeated event does not count twice.
void TutorialStage::OnObjectDestroyed(DestructibleObject& destroyed) {
    if (!Expects(TutorialActionTypes::DestroyObjects)) return;
    const auto it = std::find_if(_targetDestructibles.begin(), _targetDestructibles.end(),
                                 [&destroyed](const engine::Ref<DestructibleObject>& d) { return d.Is(&destroyed); });
    if (it == _targetDestructibles.end()) return;
    _targetDestructibles.erase(it);
    if (_targetDestructibles.empty()) Complete();
}

// Leaving the enemy registry is what counts as a kill here, whatever the cause. Enemies that
// appear after the launch are not on the list and need not be killed.
void TutorialStage::OnEnemyUnregistered(Enemy& enemy) {
    if (!Expects(TutorialActionTypes::KillEnemy)) return;
    const auto it = std::find_if(_targetEnemies.begin(), _targetEnemies.end(),
                                 [&enemy](const engine::Ref<Enemy>& e) { return e.Is(&enemy); });
    if (it == _targetEnemies.end()) return;
    _targetEnemies.erase(it);
    if (_targetEnemies.empty()) Complete();
}

void TutorialStage::OnTutorialPopupClick() {
    if (Expects(TutorialActionTypes::PressButton)) Complete();
}

// A click on another category leaves the stage waiting with its finger still shown.
void TutorialStage::OnHubCategoryClicked(HubMenuCategories category) {
    if (Expects(TutorialActionTypes::ChooseHubCategory) && category == _hubCategory) CompleteWithFinger();
}

// The event alone completes the stage; the balance is not looked at again here.
void TutorialStage::OnUpgradeHelicopterClicked() {
    if (Expects(TutorialActionTypes::UpgradeHelicopter)) CompleteWithFinger();
}

// Compares with the category copied from the config at launch, so another weapon type changes
// nothing.
void TutorialStage::OnWeaponCategoryClicked(WeaponTypes type) {
    if (Expects(TutorialActionTypes::ChooseWeaponCategory) && type == _weaponCategory) CompleteWithFinger();
}

void TutorialStage::OnUpgradeWeaponClicked() {
    if (Expects(TutorialActionTypes::UpgradeWeapon)) CompleteWithFinger();
}

void TutorialStage::OnTapToPlayClicked() {
    if (Expects(TutorialActionTypes::TapPlay)) CompleteWithFinger();
}

}  // namespace game
