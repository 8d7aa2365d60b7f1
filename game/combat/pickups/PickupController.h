#pragma once
// The rope winch: while the helicopter hovers almost still over an item in its winch zone the
// rope lowers to it, hooks it and winches it up; then the item is applied.
#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/combat/pickups/PickupState.h"
#include "game/combat/pickups/Pickupable.h"

namespace game {

class HelicopterMovement;
class RopeVisual;

class PickupController : public engine::Behaviour {
public:
    static inline engine::Event<Pickupable&> OnStartPickup;
    static inline engine::Event<Pickupable&> OnFinishPickup;

    PickupController();
    ~PickupController() override;

    // Cancels the item on the rope and resets the winch.
    void CancelPickup();

    PickupState State() const { return _state; }
    Pickupable* Candidate() const { return _currentPickup.TryGet(); }
    bool IsAlive() const { return _isAlive; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    float Speed() const;
    void StartLowering();
    void StartRaising();
    void Complete();
    void Reset();
    void OnDeath();

    engine::Ref<HelicopterMovement> _movement;
    engine::Ref<RopeVisual> _ropeVisual;
    engine::Ref<engine::Transform> _ropeStartPoint;
    engine::Ref<engine::Transform> _ropeEndPoint;
    float _maxPickupSpeed = 0.05f;
    float _ropeLowerTime = 2.0f;
    float _ropeRaiseTime = 1.5f;
    static void PlaySound(const engine::AssetRef<engine::AudioClipAsset>& clip, float volume);

    engine::AssetRef<engine::AudioClipAsset> _startLowering;
    engine::AssetRef<engine::AudioClipAsset> _startCatchPickupable;
    engine::AssetRef<engine::AudioClipAsset> _startRaising;
    engine::AssetRef<engine::AudioClipAsset> _stopCatchPickupable;
    engine::Ref<Pickupable> _currentPickup;
    PickupState _state = PickupState::None;
    float _stateTimer = 0.0f;
    float _stateDuration = 0.0f;
    bool _hasPickupable = false;
    bool _isAlive = true;
};

}  // namespace game
