#pragma once
// The helicopter's weapon slots: loads them, fans the targeting out to every weapon, locks and
// unlocks them, and proposes another weapon when the active one starts reloading.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/damage/AimTargetRef.h"
#include "game/battle/conditions/LoseReasonTypes.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

struct HelicopterSaveData;
class TutorialStageConfig;
class Weapon;
class WeaponSettings;
class WeaponSlot;
class WeaponsOverallListSO;

class WeaponsHolder : public engine::Behaviour {
public:
    static constexpr float AutoChangeDelay = 0.25f;

    static inline engine::Event<WeaponTypes> OnLockWeapon;
    static inline engine::Event<WeaponTypes> OnUnlockWeapon;
    // A proposal to the weapon buttons; the bar answers through WeaponListUI::OnUpdateActiveWeapon.
    static inline engine::Event<WeaponTypes> OnAutoChangeWeapon;

    // Loads every slot from the helicopter's record, then activates the first loaded weapon.
    void Load(HelicopterSaveData& record);
    // Landing on the finish base: every weapon stops for good.
    void StartLanding();
    bool IsLanding() const { return _isLanding; }
    // Landed or the mission ended: every weapon stays off, whatever is chosen later.
    bool IsStopped() const { return _isLanding || _isMissionOver; }

    // Fed by the targeting every active frame; set on every weapon, active or not.
    void SetHasAimTarget(bool hasTarget);
    void SetIsAimed(bool isAimed);
    void SetAimPoint(const AimTargetRef& target);
    // The last values fed.
    bool HasAimTarget() const { return _hasAimTarget; }
    bool IsAimed() const { return _isAimed; }
    const AimTargetRef& AimPoint() const { return _aimPoint; }

    // The shoot range of the active weapon at its slot's level (the first loaded one when none
    // is active); unlimited without any weapon.
    float GetActiveRadius() const;
    Weapon* GetActiveWeapon() const;
    // A weapon that is not reloading, searched from either end at random; the first slot's type
    // when all reload.
    WeaponTypes GetFirstReadyWeapon() const;

    void OnUpdateActiveWeapon(WeaponTypes type);
    void OnMissionFinish();
    void OnMissionFailed(LoseReasonTypes reason);
    void OnWeaponPickup(const WeaponSettings& settings);
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void OnStartReloading(WeaponTypes type);

    const std::vector<engine::Ref<WeaponSlot>>& Slots() const { return _slots; }
    void SetSlots(std::vector<engine::Ref<WeaponSlot>> slots) { _slots = std::move(slots); }
    void SetList(engine::AssetRef<WeaponsOverallListSO> list);
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    // The slot at i when it holds a weapon, else null. The walks below go over _slots by index
    // so that the per-frame feeding allocates nothing.
    WeaponSlot* LoadedAt(size_t i) const;
    WeaponSlot* FirstLoaded() const;
    template <class F>
    void ForEachLoaded(F&& f) const {
        for (size_t i = 0; i < _slots.size(); ++i)
            if (WeaponSlot* slot = LoadedAt(i)) f(*slot);
    }
    void DeactivateAll();
    void StopForGood();
    void CheckAutoChange();

    std::vector<engine::Ref<WeaponSlot>> _slots;
    engine::AssetRef<WeaponsOverallListSO> _list;
    bool _isLanding = false;
    bool _isMissionOver = false;
    bool _hasAimTarget = false;
    bool _isAimed = false;
    AimTargetRef _aimPoint;
};

}  // namespace game
