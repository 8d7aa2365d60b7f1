/*
 * Polls the flat distance to the helicopter and registers or unregisters this object as an
 * influencer when it crosses the limit. Start launches the polling routine, and Check does the
 * work. Activate and Deactivate act at once, without waiting for the next poll.
 */
#include "game/combat/camera/CameraInfluencer.h"

#include "engine/core/Registry.h"
#include "engine/math/Vector.h"
#include "game/combat/camera/CameraInfluencerEvents.h"
#include "game/foundation/scenes/GameController.h"

namespace game {

ENGINE_COMPONENT(CameraInfluencer);

void CameraInfluencer::Start() { StartRoutine(CheckDistance()); }

void CameraInfluencer::OnDisable() {
    if (_isRegistered) Unregister();
}

engine::Routine CameraInfluencer::CheckDistance() {
    // Read once, so a later change to the cooldown does not affect a running routine.
    const float wait = _checkCooldown;
    while (true) {
        Check();
        co_await engine::WaitForSeconds(wait);
    }
}

void CameraInfluencer::Check() {
    // Looks the helicopter up only until it is found, and again if the reference stops resolving.
    if (!_helicopter) {
        GameController* controller = GameController::Instance();
        engine::Transform* heli = controller ? controller->HelicopterTransform() : nullptr;
        if (!heli) return;  // not loaded yet: next check
        _helicopter = engine::Ref<engine::Transform>(heli);
    }
    engine::Vector3 flat = _helicopter->position() - transform()->position();
    flat.y = 0.0f;
    // The limit itself counts as inside. An inactive influencer is not registered here.
    if (engine::Magnitude(flat) <= _activationDistance) {
        if (_isActive && !_isRegistered) Register();
    } else if (_isRegistered) {
        Unregister();
    }
}

// Registers whatever the distance; the next check takes it out again if the helicopter is too far.
void CameraInfluencer::Activate() {
    _isActive = true;
    if (!_isRegistered) Register();
}

void CameraInfluencer::Deactivate() {
    _isActive = false;
    if (_isRegistered) Unregister();
}

// Does not test the flag; callers within this class do that first.
void CameraInfluencer::Register() {
    _isRegistered = true;
    CameraInfluencerEvents::Register(*this);
}

void CameraInfluencer::Unregister() {
    _isRegistered = false;
    CameraInfluencerEvents::Unregister(*this);
}

}  // namespace game
