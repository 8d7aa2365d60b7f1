/*
 * Applying the chest announces its amount at once and leaves the show to run behind it. The model
 * shrinks, ShowAmount then swaps it for the effect and the amount text, and a timer started in
 * OnApply switches off effect, text and item together.
 */
#include "game/combat/pickups/MoneyPickup.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/text/CompositeFormat.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GlobalConstants.h"

namespace game {

ENGINE_COMPONENT(MoneyPickup);

MoneyPickup::MoneyPickup() = default;
MoneyPickup::~MoneyPickup() = default;

void MoneyPickup::Fields(engine::FieldVisitor& v) {
    Pickupable::Fields(v);
    v("_model", _model);
    v("_fx", _fx);
    v("_amountText", _amountText);
    v("_delayToDisable", _delayToDisable);
    v("_amount", _amount);
}

void MoneyPickup::OnApply() {
    if (engine::GameObject* model = _model.TryGet()) {
        engine::Tweens::KillTarget(model->transform());
        engine::DOScale(model->transform(), 0.0f, GlobalConstants::AnimationDuration02).OnComplete([this] { ShowAmount(); });
    }
    const engine::Ref<engine::ParticleSystem> fx = _fx;
    const engine::Ref<engine::TextMesh> text = _amountText;
    const engine::Ref<engine::GameObject> self(gameObject());
    Invoke(
        [fx, text, self] {
            if (engine::ParticleSystem* p = fx.TryGet()) p->gameObject()->SetActive(false);
            if (engine::TextMesh* t = text.TryGet()) t->gameObject()->SetActive(false);
            if (engine::GameObject* item = self.TryGet()) item->SetActive(false);
        },
        _delayToDisable);
    OnMoneyPickup.Invoke(_amount);
}

void MoneyPickup::ShowAmount() {
    engine::GameObject* model = _model.TryGet();
    if (model) model->SetActive(false);
    if (engine::ParticleSystem* fx = _fx.TryGet()) {
        fx->Detach();
        fx->Play();
    }
    engine::TextMesh* text = _amountText.TryGet();
    if (!text) return;
    // The invariant culture keeps the text the same on every device: 1500 reads "1500$".
    text->SetText(engine::FormatComposite(engine::Culture::Invariant(), "{0}$", _amount));
    engine::Transform* t = text->transform();
    t->SetLocalScale(engine::Vector3(0.0f));
    text->gameObject()->SetActive(true);
    // Detached, the text keeps its own pose; the hidden model's transform still tells where to put
    // it.
    t->SetParent(nullptr, true);
    if (model) t->SetPosition(model->transform()->position());
    // Facing away from the camera, so the text reads the right way round.
    const engine::Vector3 item = transform()->position();
    // Mirrors the camera through the item: camera at z -10 and item at 0 give a look point at z
    // 10.
    if (engine::Camera* camera = engine::Camera::main()) t->LookAt(item + (item - camera->transform()->position()));
    engine::DOScale(t, 1.0f, GlobalConstants::AnimationDuration02);
    // At the default delay of 4 the text starts shrinking 3.6 s after it appears, ahead of the
    // switch-off.
    engine::DOScale(t, 0.0f, GlobalConstants::AnimationDuration02).SetDelay(_delayToDisable - 0.4f);
}

}  // namespace game
