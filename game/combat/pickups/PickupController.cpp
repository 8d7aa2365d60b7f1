/*
 * Runs the winch as a small state machine: None waits for a candidate and a slow enough
 * helicopter, Lowering lets the rope down, Raising brings the item up and Complete applies it. The
 * trigger callbacks choose the candidate in _currentPickup, and Update drives the timing from
 * there. Flying too fast cancels Lowering, but once the item hangs on the hook speed no longer
 * matters. Death cancels whatever is running and blocks new pickups.
 */
#include "game/combat/pickups/PickupController.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/combat/pickups/RopeVisual.h"
#include "game/foundation/audio/SoundSystem.h"

namespace game {

ENGINE_COMPONENT(PickupController);

PickupController::PickupController() = default;
PickupController::~PickupController() = default;

void PickupController::Fields(engine::FieldVisitor& v) {
    v("_movement", _movement);
    v("_ropeVisual", _ropeVisual);
    v("_ropeStartPoint", _ropeStartPoint);
    v("_ropeEndPoint", _ropeEndPoint);
    v("_maxPickupSpeed", _maxPickupSpeed);
    v("_ropeLowerTime", _ropeLowerTime);
    v("_ropeRaiseTime", _ropeRaiseTime);
    v("_startLowering", _startLowering);
    v("_startCatchPickupable", _startCatchPickupable);
    v("_startRaising", _startRaising);
    v("_stopCatchPickupable", _stopCatchPickupable);
}

void PickupController::Awake() {
    ListenWhileEnabled(HelicopterHealth::OnPlayerDied, &PickupController::OnDeath);
    ListenWhileEnabled(HelicopterFuel::OnEmptyFuel, &PickupController::OnDeath);
    if (RopeVisual* rope = _ropeVisual.TryGet()) rope->Hide();
}

// World units moved in the frame (the flight model's figure).
float PickupController::Speed() const { return HelicopterMovement::CurrentSpeed; }

void PickupController::Update() {
    const float dt = engine::Time::deltaTime();
    switch (_state) {
        // The ready mark is set each frame, so it comes back after a cancelled attempt while the
        // item is still the candidate.
        case PickupState::None: {
            Pickupable* item = _currentPickup.TryGet();
            if (!_hasPickupable || !_isAlive || !item) return;
            item->ShowReadyVisual(true);
            if (Speed() <= _maxPickupSpeed) StartLowering();
            return;
        }
        case PickupState::Lowering: {
            // The ref also goes empty when the item is destroyed or leaves the zone, which ends
            // the attempt here.
            if (!_currentPickup || Speed() > _maxPickupSpeed) {
                CancelPickup();
                return;
            }
            _stateTimer += dt;
            // A duration of zero counts as finished, which avoids a division by zero. After 0.5 s
            // of a 2 s lowering, progress is 0.25.
            const float p = engine::Mathf::Clamp01(_stateDuration > 0.0f ? _stateTimer / _stateDuration : 1.0f);
            if (RopeVisual* rope = _ropeVisual.TryGet()) rope->SetProgress(p);
            if (p >= 1.0f) StartRaising();
            return;
        }
        case PickupState::Raising: {
            if (!_currentPickup) {
                // The item was destroyed on the rope: nothing to apply.
                _currentPickup.Reset();
                _hasPickupable = false;
                Reset();
                return;
            }
            _stateTimer += dt;
            const float p = engine::Mathf::Clamp01(_stateDuration > 0.0f ? _stateTimer / _stateDuration : 1.0f);
            // The rope runs backwards: a quarter of the way through raising it is still 0.75 down.
            if (RopeVisual* rope = _ropeVisual.TryGet()) rope->SetProgress(1.0f - p);
            if (p >= 1.0f) Complete();
            return;
        }
    }
}

void PickupController::PlaySound(const engine::AssetRef<engine::AudioClipAsset>& clip, float volume) {
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySound(clip, volume);
}

// Needs a live candidate, which Update has checked just before; the item is used without a further
// test.
void PickupController::StartLowering() {
    Pickupable* item = _currentPickup.Get();
    _state = PickupState::Lowering;
    _stateTimer = 0.0f;
    _stateDuration = _ropeLowerTime;
    if (RopeVisual* rope = _ropeVisual.TryGet()) {
        rope->Show();
        rope->SetTarget(item->PickupPoint());
        rope->SetEndpoints(_ropeStartPoint.TryGet(), _ropeEndPoint.TryGet());
    }
    item->OnPickupStarted();
    PlaySound(_startLowering, 0.33f);
}

void PickupController::StartRaising() {
    Pickupable* item = _currentPickup.Get();
    _state = PickupState::Raising;
    _stateTimer = 0.0f;
    _stateDuration = _ropeRaiseTime;
    // Keeps the world pose, so the item does not jump when it is hung on the hook.
    if (engine::Transform* hook = _ropeEndPoint.TryGet()) item->transform()->SetParent(hook, true);
    item->OnAttachedToRope();
    OnStartPickup.Invoke(*item);
    PlaySound(_startCatchPickupable, 1.0f);
    PlaySound(_startRaising, 0.33f);
}

void PickupController::Complete() {
    Pickupable* item = _currentPickup.Get();
    // Listeners hear of the finish before the item is applied, while the candidate is still set.
    OnFinishPickup.Invoke(*item);
    item->ApplyPickup(*gameObject());
    PlaySound(_stopCatchPickupable, 1.0f);
    // Cleared by hand because Reset leaves the candidate alone.
    _currentPickup.Reset();
    _hasPickupable = false;
    Reset();
}

// Touches only the state, timer and rope, so a cancelled item can stay the candidate.
void PickupController::Reset() {
    _state = PickupState::None;
    _stateTimer = 0.0f;
    if (RopeVisual* rope = _ropeVisual.TryGet()) rope->Hide();
}

// The candidate is kept: if the helicopter slows down again inside the zone, Update starts a new
// lowering without another trigger event.
void PickupController::CancelPickup() {
    if (Pickupable* item = _currentPickup.TryGet()) item->OnPickupCanceled();
    Reset();
}

void PickupController::OnDeath() {
    // Set before cancelling, so the kept candidate cannot start the rope again.
    _isAlive = false;
    CancelPickup();
}

void PickupController::OnTriggerEnter(engine::Collider& other) {
    // While the rope is out, other items entering the zone are ignored.
    if (_state != PickupState::None || !_isAlive) return;
    Pickupable* item = other.gameObject()->GetComponent<Pickupable>();
    if (!item || !item->CanBePicked()) return;
    // There is one candidate at a time; the newest takes over and the previous one loses its mark.
    if (Pickupable* previous = _currentPickup.TryGet()) previous->ShowReadyVisual(false);
    _currentPickup = engine::Ref<Pickupable>(item);
    _hasPickupable = true;
    item->ShowReadyVisual(true);
}

void PickupController::OnTriggerExit(engine::Collider& other) {
    if (_state == PickupState::Raising) return;  // the item rides the hook out of the zone
    Pickupable* item = _currentPickup.TryGet();
    // Only the candidate's own exit counts; another item leaving the zone changes nothing.
    if (!item || item->gameObject() != other.gameObject()) return;
    item->ShowReadyVisual(false);
    _currentPickup.Reset();
    _hasPickupable = false;
}

}  // namespace game
