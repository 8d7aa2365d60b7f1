/*
 * Stores the reticle's offset and the stick's state, which the event handlers write and LateUpdate
 * turns into movement. SetParts and SetLooks supply in code what Fields otherwise exposes to the
 * visitor. The two static events are shared by all instances, so a listener needs no reference to
 * the reticle.
 */
#pragma once
// The reticle on the battlefield: dragged by the manual-aim stick, drifting back when left alone,
// following the automatic target and pulled by the magnet.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/combat/aim/AimPointerData.h"
#include "game/combat/aim/AimWorldTargetConfig.h"

namespace engine {
class Transform;
}

namespace game {

class AimMagnetSystem;
class AimModeCoordinator;
class Helicopter;
class WeaponSettings;
class TutorialStageConfig;

class AimWorldTargetController : public engine::Behaviour {
public:
    // The reticle's position, every frame while the manual-aim stick is held.
    static inline engine::Event<engine::Vector3> OnManualAim;
    // The manual-aim stick was released.
    static inline engine::Event<> OnClearManualAim;

    // Upper limit of the reticle's world height; the lower one is 0.
    static constexpr float MaxHeight = 15.0f;

    // Takes a world point and ignores its height. Does nothing before a helicopter has loaded.
    void SnapToWorldPosition(engine::Vector3 point);
    void ClearAim() {}
    // Hides the whole reticle (death, empty fuel, the approach to the finish base).
    void HideAim();

    void OnUpdateSpread(float spread);
    void OnActivateWeapon(const WeaponSettings& settings);
    void OnLoadHelicopter(Helicopter& helicopter);
    void OnHelicopterIsCloseToBase(engine::Transform& base);
    void OnTouchManualAimJoystick(engine::Vector2 position);
    void OnUntouchManualAimJoystick();
    void OnUpdateManualDirection(engine::Vector2 position);
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);

    engine::Vector3 ClampedOffset() const { return _clampedOffset; }
    bool HasInput() const { return _hasInput; }
    // Points into the list of looks, so the result must not be kept across a SetLooks call.
    const AimPointerData* ActivePointer() const;

    void SetParts(engine::AssetRef<AimWorldTargetConfig> config, engine::Ref<AimMagnetSystem> magnet,
                  engine::Ref<AimModeCoordinator> coordinator);
    // Meant to precede Start, which turns every look off and picks the first pointer. A later call
    // leaves the active index as it was until a weapon is activated.
    void SetLooks(engine::Ref<engine::GameObject> container, std::vector<AimPointerData> pointers) {
        _aimContainer = std::move(container);
        _pointers = std::move(pointers);
    }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    const AimWorldTargetConfig& Config() const;
    engine::Vector3 Clamp(engine::Vector3 offset) const;
    engine::Vector3 DesiredPosition() const;
    void ShowLooks(bool locked);

    engine::AssetRef<AimWorldTargetConfig> _config;
    engine::Ref<AimMagnetSystem> _magnetSystem;
    engine::Ref<AimModeCoordinator> _aimCoordinator;
    engine::Ref<engine::GameObject> _aimContainer;
    engine::Ref<engine::Transform> _aimTransform;
    // The smallest local scale in x and the largest in y.
    engine::Vector2 _aimTransformScaleRange{0.5f, 2.0f};
    float _spreadScaleCoefficent = 0.1f;
    std::vector<AimPointerData> _pointers;
    std::string _alphaProperty = "_AimAlpha";
    float _manualAimActiveAlpha = 1.0f;
    float _manualAimInactiveAlpha = 1.0f;

    engine::Ref<engine::Transform> _helicopterTransform;
    int _activePointer = -1;  // index into _pointers
    // x and z are relative to the helicopter along the world axes, y is a world height. It can lie
    // outside the box until the next LateUpdate clamps it.
    engine::Vector3 _clampedOffset{0.0f};
    // The stick position from which the next drag is measured.
    engine::Vector2 _lastInput{0.0f};
    // Seconds left before the drift home. It starts at 0, so a reticle that was never touched may
    // drift at once.
    float _delayToDropAimToDefault = 0.0f;
    bool _hasTargetStatus = true;
    bool _hasInput = false;
    bool _isTutorialRestriction = false;
};

}  // namespace game
