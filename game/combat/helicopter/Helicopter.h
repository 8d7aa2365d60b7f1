#pragma once
// The root component of the player's helicopter in a mission scene: loaded once from the
// helicopter's save record by the spawner, it loads its siblings, announces itself, fills the
// tank when the mission starts, unlocks winched-up weapons and glides onto the finish base.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/battle/MissionController.h"
#include "game/combat/helicopter/IPlayer.h"

namespace game {

class HelicopterSetting;
class HelicopterMovement;
class HelicopterView;
class HelicopterSound;
class HelicopterHealth;
class HelicopterFuel;
class WeaponsHolder;
class TargetingController;
class WeaponSettings;
struct HelicopterSaveData;

class Helicopter : public engine::Behaviour, public IPlayer {
public:
    // Raised once per load with the helicopter that now flies in the scene.
    static inline engine::Event<Helicopter&> OnLoadHelicopter;
    // The landing glide onto the finish base has ended.
    static inline engine::Event<> OnFinishLanding;

    Helicopter();
    ~Helicopter() override;

    // Called once by the spawner with the active helicopter's record (owned by the save
    // record, which outlives every scene; changed in place).
    void Load(HelicopterSaveData& data);

    void EnableActivity();
    void DisableActivity() override;

    const engine::AssetRef<HelicopterSetting>& Setting() const { return _setting; }
    HelicopterSaveData* Data() const { return _data; }
    HelicopterHealth* Health() const;
    HelicopterFuel* Fuel() const;
    HelicopterMovement* Movement() const;
    WeaponsHolder* Weapons() const { return _weapons.TryGet(); }
    game::TargetingController* TargetingController() const;
    engine::Transform* EnemyTargetPoint() const { return _enemyTargetPoint.TryGet(); }
    // For helicopters put together in code; templates bind the point in their file.
    void SetEnemyTargetPoint(engine::Transform* point) { _enemyTargetPoint = engine::Ref<engine::Transform>(point); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnWeaponPickup(const WeaponSettings& weapon);
    void OnHelicopterIsCloseToBase(engine::Transform& groundPoint);
    void OnInitializeMission(const MissionData& mission, const MissionController::Conditions& conditions);
    void FinishLanding();

    engine::AssetRef<HelicopterSetting> _setting;
    engine::Ref<HelicopterMovement> _movement;
    engine::Ref<HelicopterView> _view;
    engine::Ref<HelicopterSound> _sound;
    engine::Ref<HelicopterHealth> _health;
    engine::Ref<HelicopterFuel> _fuel;
    engine::Ref<WeaponsHolder> _weapons;
    engine::Ref<game::TargetingController> _targetingController;
    engine::Ref<engine::Transform> _enemyTargetPoint;
    float _groundDuration = 1.5f;
    HelicopterSaveData* _data = nullptr;
};

}  // namespace game
