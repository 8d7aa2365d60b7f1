/*
 * Takes a winch item from waiting in the scene to applied or put back. Start shows the radar
 * marker and stores the position a cancel returns to; hooking starts a spin, and both cancelling
 * and the base apply step stop it. ApplyPickup guards the overridable OnApply, so a kind's own
 * effect runs at most once.
 */
#include "game/combat/pickups/Pickupable.h"

#include "engine/core/Registry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/combat/camera/CameraInfluencer.h"
#include "game/combat/radar/RadarMarker.h"
#include "game/foundation/GlobalConstants.h"
#include "game/interface/tutorial/TutorialEvents.h"

namespace game {

Pickupable::Pickupable() = default;
Pickupable::~Pickupable() = default;

void Pickupable::Fields(engine::FieldVisitor& v) {
    v("_pickupPoint", _pickupPoint);
    v("_marker", _marker);
    v("_cameraInfluencer", _cameraInfluencer);
    v("_readyPickupVisual", _readyPickupVisual);
}

void Pickupable::Start() {
    if (RadarMarker* marker = _marker.TryGet()) marker->gameObject()->SetActive(true);
    _startPosition = transform()->position();
}

engine::Transform* Pickupable::PickupPoint() const {
    engine::Transform* point = _pickupPoint.TryGet();
    return point ? point : transform();
}

void Pickupable::ShowReadyVisual(bool show) {
    // A picked item can still have its highlight switched off, but not on again.
    if (engine::GameObject* visual = _readyPickupVisual.TryGet()) visual->SetActive(show && !_isPicked);
}

void Pickupable::OnPickupCanceled() {
    if (CameraInfluencer* influencer = _cameraInfluencer.TryGet()) influencer->Activate();
    engine::Tweens::KillTarget(transform());
    transform()->SetPosition(_startPosition);
}

void Pickupable::OnAttachedToRope() {
    ShowReadyVisual(false);
    // 720 degrees in 2 s is one even turn per second. FastBeyond360 keeps both turns; a
    // shortest-way rotation would see no difference to cover.
    engine::DOLocalRotate(transform(), transform()->localEulerAngles() + engine::Vector3(0.0f, 720.0f, 0.0f), 2.0f,
                          engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear);
}

void Pickupable::ApplyPickup(engine::GameObject& /*picker*/) {
    if (_isPicked) return;
    // Set before OnApply, so a listener that calls back into ApplyPickup returns at the check
    // above.
    _isPicked = true;
    OnApply();
}

void Pickupable::HideMarkerAndInfluencer() {
    if (RadarMarker* marker = _marker.TryGet()) marker->gameObject()->SetActive(false);
    if (CameraInfluencer* influencer = _cameraInfluencer.TryGet()) influencer->Deactivate();
}

void Pickupable::OnApply() {
    HideMarkerAndInfluencer();
    engine::Transform* self = transform();
    // Ends the rope spin, and has to come before DOScale, or it would kill the shrink as well.
    engine::Tweens::KillTarget(self);
    // The callback outlives this call, so it holds a Ref and checks it when the shrink ends.
    engine::Ref<engine::GameObject> object(gameObject());
    engine::DOScale(self, 0.0f, GlobalConstants::AnimationDuration02).OnComplete([object] {
        if (engine::GameObject* go = object.TryGet()) go->SetActive(false);
    });
    TutorialEvents::RaiseItemPicked(*this);
    OnPickup.Invoke(*this);
}

}  // namespace game
