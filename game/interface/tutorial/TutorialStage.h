#pragma once
// The running tutorial stage of a scene: launched with a config by the controller, it listens
// for the stage's expected action and completes once.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class DestructibleObject;
class Enemy;
class Pickupable;

class TutorialStage final : public engine::Behaviour {
public:
    // Listeners get the config and not the stage, so they decide from its fields alone: the hole
    // overlay, for example, opens or closes on UseUIHole.
    static inline engine::Event<const TutorialStageConfig&> OnLaunchTutorialStage;
    static inline engine::Event<const TutorialStageConfig&> OnStageCompleted;

    void Launch(engine::AssetRef<TutorialStageConfig> config);
    void Complete();
    // Ends the stage without completing it (no completion event): its finger and collider
    // zone go, and it reacts to nothing until the next launch.
    void Abandon();

    bool IsActive() const { return _isActive; }
    bool IsCompleted() const { return _isCompleted; }
    // May be null, so check it before use.
    const TutorialStageConfig* Config() const { return _config.TryGet(); }
    // Counts the stored references without testing whether each one still resolves.
    size_t TargetEnemyCount() const { return _targetEnemies.size(); }
    size_t TargetDestructibleCount() const { return _targetDestructibles.size(); }

protected:
    void Awake() override;

private:
    bool Expects(TutorialActionTypes action) const;
    // One content error per id the stage uses that the scene does not bind.
    void ReportUnboundIds(const TutorialStageConfig& config) const;
    void SetFingerActive(bool active) const;
    void HideColliderZone() const;
    void CompleteWithFinger();

    void OnHelicopterMoveInput(engine::Vector2 input);
    void OnManualAimInput(engine::Vector2 input);
    void OnUpdateHelicopterPosition(engine::Vector3 position);
    void OnItemPicked(Pickupable& item);
    void OnLanding();
    void OnObjectDestroyed(DestructibleObject& destroyed);
    void OnEnemyUnregistered(Enemy& enemy);
    void OnTutorialPopupClick();
    void OnHubCategoryClicked(HubMenuCategories category);
    void OnUpgradeHelicopterClicked();
    void OnWeaponCategoryClicked(WeaponTypes type);
    void OnUpgradeWeaponClicked();
    void OnTapToPlayClicked();

    engine::AssetRef<TutorialStageConfig> _config;
    std::vector<engine::Ref<Enemy>> _targetEnemies;
    std::vector<engine::Ref<DestructibleObject>> _targetDestructibles;
    engine::Ref<Pickupable> _targetPickupable;
    engine::Ref<engine::Transform> _targetMovePoint;
    // These two defaults equal those in TutorialStageConfig, so a value left unset looks the same
    // as a deliberate Home or MachineGun.
    HubMenuCategories _hubCategory = HubMenuCategories::Home;
    WeaponTypes _weaponCategory = WeaponTypes::MachineGun;
    float _targetMoveDistance = 0.0f;
    bool _isActive = false;
    bool _isCompleted = false;
};

}  // namespace game
