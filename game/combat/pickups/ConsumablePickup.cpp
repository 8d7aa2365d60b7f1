/*
 * Applying an item starts two independent sequences: a shrink tween that ends by hiding the model
 * and playing the effect, and a timer that switches everything off. The events go out at once,
 * without waiting for either.
 */
#include "game/combat/pickups/ConsumablePickup.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GlobalConstants.h"
#include "game/interface/tutorial/TutorialEvents.h"

namespace game {

void ConsumablePickup::Fields(engine::FieldVisitor& v) {
    Pickupable::Fields(v);
    v("_model", _model);
    v("_fx", _fx);
    v("_delayToDisable", _delayToDisable);
}

void ConsumablePickup::OnApply() {
    if (engine::GameObject* model = _model.TryGet()) {
        // Ends a running tween on the model, so two do not fight over its transform.
        engine::Tweens::KillTarget(model->transform());
        // The callbacks hold refs and check them, since the objects may be gone by then.
        const engine::Ref<engine::GameObject> modelRef = _model;
        const engine::Ref<engine::ParticleSystem> fxRef = _fx;
        engine::DOScale(model->transform(), 0.0f, GlobalConstants::AnimationDuration02).OnComplete([modelRef, fxRef] {
            if (engine::GameObject* m = modelRef.TryGet()) m->SetActive(false);
            if (engine::ParticleSystem* fx = fxRef.TryGet()) {
                fx->Detach();
                fx->Play();
            }
        });
    }
    const engine::Ref<engine::ParticleSystem> fxRef = _fx;
    const engine::Ref<engine::GameObject> self(gameObject());
    Invoke(
        [fxRef, self] {
            // Detached, the effect no longer follows the item's active state and needs its own
            // switch-off.
            if (engine::ParticleSystem* fx = fxRef.TryGet()) fx->gameObject()->SetActive(false);
            if (engine::GameObject* item = self.TryGet()) item->SetActive(false);
        },
        _delayToDisable);
    HideMarkerAndInfluencer();
    TutorialEvents::RaiseItemPicked(*this);
    RaiseApplied();
}

}  // namespace game
