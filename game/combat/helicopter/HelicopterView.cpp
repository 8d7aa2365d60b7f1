/*
 * Drives the rotor animators and their particle effects when flight ends. Landing and empty fuel
 * share one path: a delay, then SpinDown, which stops the effects, fades the speed and finally
 * switches the animators off. Death skips the delay and the fade. Each rotor part is looked up
 * when used, so a model without one of them still works.
 */
#include "game/combat/helicopter/HelicopterView.h"

#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/routines/ZeltLibrary.h"

namespace game {

ENGINE_COMPONENT(HelicopterView);

HelicopterView::HelicopterView() = default;
HelicopterView::~HelicopterView() = default;

void HelicopterView::Fields(engine::FieldVisitor& v) {
    v("_mainRotorAnimator", _mainRotorAnimator);
    v("_mainRotorFx", _mainRotorFx);
    v("_tailRotorAnimator", _tailRotorAnimator);
    v("_tailRotorFx", _tailRotorFx);
    v("_disableDuration", _disableDuration);
}

void HelicopterView::Awake() {
    ListenWhileEnabled(HelicopterHealth::OnPlayerDied, &HelicopterView::OnPlayerDied);
    ListenWhileEnabled(HelicopterFuel::OnEmptyFuel, &HelicopterView::OnEmptyFuel);
}

void HelicopterView::OnPlayerDied() {
    StopEffects();
    DisableAnimators();
}

// Uses the landing path with a short fixed delay, so running dry looks like a normal spin-down.
void HelicopterView::OnEmptyFuel() { StartLanding(GlobalConstants::AnimationDuration02); }

void HelicopterView::StartLanding(float delay) {
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action(this, &HelicopterView::SpinDown), delay));
}

void HelicopterView::SpinDown() {
    StopEffects();
    // The fade and the delayed switch-off start together and use the same duration, so the
    // animators stay enabled while the speed falls from 1 to 0. If _disableDuration changes, both
    // follow.
    StartRoutine(ZeltLibrary::Float(1.0f, 0.0f, _disableDuration, [this](float speed) { SetRotorSpeed(speed); }));
    StartRoutine(ZeltLibrary::DelayedCall(engine::Action(this, &HelicopterView::DisableAnimators), _disableDuration));
}

void HelicopterView::StopEffects() {
    if (engine::ParticleSystem* fx = _mainRotorFx.TryGet()) fx->Stop();
    if (engine::ParticleSystem* fx = _tailRotorFx.TryGet()) fx->Stop();
}

void HelicopterView::SetRotorSpeed(float speed) {
    if (engine::Animator* a = _mainRotorAnimator.TryGet()) a->SetSpeed(speed);
    if (engine::Animator* a = _tailRotorAnimator.TryGet()) a->SetSpeed(speed);
}

// Disables the animators without touching their speed, which is why death can call it directly for
// an immediate stop.
void HelicopterView::DisableAnimators() {
    if (engine::Animator* a = _mainRotorAnimator.TryGet()) a->SetEnabled(false);
    if (engine::Animator* a = _tailRotorAnimator.TryGet()) a->SetEnabled(false);
}

}  // namespace game
