/*
 * Holds the aim state that lives between frames: the mode, the current target, the hand-aimed
 * point and the two times behind the manual timeout and the automatic hold. The input handlers and
 * Update share these fields. The events are static, so listeners need no reference to a
 * controller.
 */
#pragma once
// Chooses the helicopter's target every frame and announces it.
#include <memory>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/combat/damage/AimTargetRef.h"
#include "game/combat/targeting/AimModeTypes.h"
#include "game/combat/targeting/TargetingControllerConfig.h"

namespace game {

// Declarations are enough here, since the members hold these types through Ref or shared_ptr and
// the methods take the stage by reference.
class PointAimTarget;
class TargetSensor;
class TargetSelector;
class AimController;
class WeaponsHolder;
class TutorialStageConfig;

class TargetingController : public engine::Behaviour {
public:
    // Raised on every frame on which a target is set or confirmed.
    static inline engine::Event<const AimTargetRef&> OnUpdateAimTarget;
    // Raised when the target becomes none.
    static inline engine::Event<> OnClearAimTarget;

    bool IsActive() const { return _isActive; }
    void SetActive(bool active) { _isActive = active; }
    void ChangeActiveStatus(bool active) { SetActive(active); }

    // The chosen target, or none.
    const AimTargetRef& CurrentAimPoint() const { return _currentAimTarget; }
    AimModeTypes CurrentAimMode() const { return _currentAimMode; }

    // Each call restarts the manual timeout, so a held aim has to keep sending its point.
    void SetManualAimPoint(engine::Vector3 point);
    void ClearManualAim();
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);

    void SetParts(engine::AssetRef<TargetingControllerConfig> config, engine::Ref<TargetSensor> sensor,
                  engine::Ref<TargetSelector> selector, engine::Ref<AimController> aim,
                  engine::Ref<WeaponsHolder> weapons);
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    const TargetingControllerConfig& Config() const;
    AimModeTypes ChooseMode() const;
    AimTargetRef Candidate() const;
    void UpdateTarget();
    void FeedWeapons();

    engine::AssetRef<TargetingControllerConfig> _config;
    engine::Ref<TargetSensor> _sensor;
    engine::Ref<TargetSelector> _selector;
    engine::Ref<AimController> _aimController;
    engine::Ref<WeaponsHolder> _weaponController;

    AimModeTypes _currentAimMode = AimModeTypes::None;
    // Empty after ClearManualAim, while the point object below is kept for reuse.
    AimTargetRef _manualAimTarget;
    std::shared_ptr<PointAimTarget> _manualAimPoint;  // the one hand-aimed point, made on first use
    AimTargetRef _currentAimTarget;
    float _lastManualInputTime = 0.0f;
    // Moves forward whenever a target is set, confirmed or cleared, but not while a rival is being
    // held off.
    float _lastUpdateTargetTime = 0.0f;
    // Update does nothing until SetActive(true).
    bool _isActive = false;
    bool _isTutorialRestrictionManualAim = false;
    bool _isTutorialRestrictionAutoAim = false;
};

}  // namespace game
