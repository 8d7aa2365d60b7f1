/*
 * Changes scene objects after a delay or over several frames, by routines that a host runs. The
 * delayed ones wait, then look up or test their target and make one change. The tweens advance a
 * ratio by the frame's delta, write the blended value and yield until the next frame. Pops, Float
 * and the fill use scaled time and the fades unscaled time, so the fades go on while game time
 * stands still. Progress lives in each routine's own frame, so two tweens on one property do not
 * know of each other and both write it.
 */
#include "game/foundation/routines/ZeltLibrary.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/foundation/routines/ZeltSteps.h"

namespace game {

using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Vector3;
using engine::WaitForSeconds;
using namespace zelt;

namespace {

// Stopping a routine destroys its frame, so a local's destructor is the closing step that
// sees a delayed call stopped before its action.
struct NotExecutedNote {
    // Holds until the delay has run out; a routine destroyed during the wait leaves it set and so
    // gets the log line.
    bool notExecuted = true;
    ~NotExecutedNote() {
        if (notExecuted) engine::Log::Info("action cant start");
    }
};

// The two phases of a pop, each a tween of the local scale on scaled time with the
// condition t < 1 tested before the step's increment.
Routine PopPhases(Ref<engine::Transform> tr, float time, Vector3 firstFrom, Vector3 firstTo, bool secondFromCurrent,
                  Vector3 secondFrom, Vector3 secondTo) {
    // Each phase gets half of the time: a pop of 0.4 s grows for 0.2 s and settles for 0.2 s.
    const float mn = Multiplier(time * 0.5f);
    float t = 0.0f;
    while (t < 1.0f) {
        t = Advance(t, ScaledDelta(), mn);
        tr->SetLocalScale(Lerp(firstFrom, firstTo, t));
        co_await NextFrame();
    }
    // The second phase's first write happens in the step that finds the first phase done.
    t = 0.0f;
    // Starting from the current scale continues from whatever the first phase last wrote.
    // Otherwise the second phase starts from the exact value the caller gave, and `secondFrom` is
    // used only in that case.
    const Vector3 from = secondFromCurrent ? tr->localScale() : secondFrom;
    while (t < 1.0f) {
        t = Advance(t, ScaledDelta(), mn);
        tr->SetLocalScale(Lerp(from, secondTo, t));
        co_await NextFrame();
    }
}

// Swells to 1.1 times the resting scale and returns: 2 goes to 2.2 and back to 2.
Routine PopScaleBody(Ref<engine::Transform> tr, float time, bool oneAsNormal) {
    // With `oneAsNormal` the resting scale is 1 whatever the transform has now. Without it the
    // present scale is taken as rest, so a pop begun while another holds the object at 1.05
    // settles at 1.05.
    const Vector3 b = oneAsNormal ? Vector3(1.0f) : tr->localScale();
    co_await PopPhases(tr, time, b, b * 1.1f, false, b * 1.1f, b);
}

// Swells by a tenth, then shrinks to nothing. The starting scale is kept only in this frame, so a
// caller that wants it back has to remember it.
Routine PopScaleToZeroBody(Ref<engine::Transform> tr, float time) {
    const Vector3 b = tr->localScale();
    co_await PopPhases(tr, time, b, b * 1.1f, true, {}, Vector3(0.0f));
}

// Grows from zero past the resting scale to 1.1 times it, then settles.
Routine PopScaleFromZeroBody(Ref<engine::Transform> tr, float time) {
    const Vector3 current = tr->localScale();
    const float squared = current.x * current.x + current.y * current.y + current.z * current.z;
    // An object already shrunk away has no usable resting scale, so 1 is taken. The limit is a
    // vector length of 0.1: a uniform 0.05 gives 0.0075 and becomes 1, while 0.06 gives 0.0108 and
    // is kept.
    const Vector3 b = squared > 0.01f ? current : Vector3(1.0f);
    co_await PopPhases(tr, time, Vector3(0.0f), b * 1.1f, true, {}, b);
    // Ends on the exact resting scale, whatever the last step of the tween wrote.
    tr->SetLocalScale(b);
}

}  // namespace

Routine ZeltLibrary::DelayedCall(engine::Action action, float seconds) {
    NotExecutedNote note;
    co_await WaitForSeconds(seconds);
    // Cleared before the action is tested or run, so an action that is missing or throws is not
    // also logged as never started.
    note.notExecuted = false;
    if (!action) throw engine::MissingReferenceException("DelayedCall: the action is missing");
    action();
}

// The target may be destroyed during the wait; it is tested afterwards and then skipped quietly.
Routine ZeltLibrary::Deactivate(Ref<engine::GameObject> g, float time) {
    co_await WaitForSeconds(time);
    if (g) g->SetActive(false);
}

Routine ZeltLibrary::DeactivateImage(Ref<engine::Image> g, float time) {
    co_await WaitForSeconds(time);
    if (g) g->SetEnabled(false);
}

Routine ZeltLibrary::Activate(Ref<engine::GameObject> g, float time) {
    return ChangeActiveState(std::move(g), time, true);
}

// Unlike Deactivate, this does not test the target after the wait, so `g` has to outlive the
// delay. Activate comes through here and has the same need.
Routine ZeltLibrary::ChangeActiveState(Ref<engine::GameObject> g, float time, bool state) {
    co_await WaitForSeconds(time);
    g->SetActive(state);
}

Routine ZeltLibrary::ChangeAudioSource(Ref<engine::AudioSource> audio, float time, bool status) {
    co_await WaitForSeconds(time);
    if (audio) audio->SetEnabled(status);
}

Routine ZeltLibrary::ChangeMaterialDelay(Ref<engine::GameObject> g, std::shared_ptr<engine::Material> newMat, float delay) {
    co_await WaitForSeconds(delay);
    // The renderer is looked up after the wait, so the component the object has at that moment is
    // the one changed.
    Need<engine::MeshRenderer>(g, "mesh renderer").SetMaterial(newMat);
}

Routine ZeltLibrary::ChangeParticlesDelay(Ref<engine::GameObject> g, bool isActive, float delay) {
    co_await WaitForSeconds(delay);
    engine::ParticleSystem& particles = Need<engine::ParticleSystem>(g, "particle system");
    if (isActive) particles.Play();
    else particles.Stop();
}

Routine ZeltLibrary::PlayParticleDelay(Ref<engine::GameObject> g, float time) {
    co_await WaitForSeconds(time);
    Need<engine::ParticleSystem>(g, "particle system").Play();
}

Routine ZeltLibrary::PlayAnimatorWithDelay(Ref<engine::Animator> g, float delay, std::string animationName) {
    co_await WaitForSeconds(delay);
    g->Play(animationName);
}

Routine ZeltLibrary::WorkingAnimator(Ref<engine::GameObject> t, float time, bool status) {
    co_await WaitForSeconds(time);
    Need<engine::Animator>(t, "animator").SetEnabled(status);
}

// Makes the button respond again and restores its full look: the fill complete and the colour
// opaque white, which leaves the sprite untinted.
Routine ZeltLibrary::ActivateBuildingButton(Ref<engine::GameObject> go, float delay) {
    co_await WaitForSeconds(delay);
    Need<engine::EventTrigger>(go, "event trigger").SetEnabled(true);
    engine::Image& image = Need<engine::Image>(go, "image");
    image.SetFillAmount(1.0f);
    image.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

Routine ZeltLibrary::SetInteractableButton(Ref<engine::GameObject> btn, float delay, bool status) {
    co_await WaitForSeconds(delay);
    Need<engine::Button>(btn, "button").SetInteractable(status);
}

Routine ZeltLibrary::GridLayourActivate(Ref<engine::GridLayoutGroup> g, float time, bool status) {
    co_await WaitForSeconds(time);
    g->SetEnabled(status);
}

Routine ZeltLibrary::ChangeRaycastImage(Ref<engine::Image> i, bool status, float delay) {
    co_await WaitForSeconds(delay);
    i->SetRaycastTarget(status);
}

Routine ZeltLibrary::ChangeImageStatus(Ref<engine::Image> i, bool status, float delay) {
    co_await WaitForSeconds(delay);
    i->SetEnabled(status);
}

Routine ZeltLibrary::ActivateCollider(Ref<engine::Collider> g, float time, bool status) {
    co_await WaitForSeconds(time);
    g->SetEnabled(status);
}

// The body stays on the object, but being kinematic it is no longer moved by forces or gravity.
Routine ZeltLibrary::DisableRigidbody(Ref<engine::Rigidbody> t, float delay) {
    co_await WaitForSeconds(delay);
    t->SetIsKinematic(true);
    t->SetUseGravity(false);
}

// Fades from the alpha found at the start. The group is not tested on the way, so it must live
// until the end; DOFadeCanvasGroup is the variant that allows for its loss.
Routine ZeltLibrary::DOFade(Ref<engine::CanvasGroup> canvasGroup, float targetAlpha, float time) {
    float ratio = 0.0f;
    const float multiplier = Multiplier(time);
    const float start = canvasGroup->alpha();
    // A ratio of exactly 1 still takes one more step here, whereas the pops stop at 1.
    while (ratio <= 1.0f) {
        ratio = Advance(ratio, UnscaledDelta(), multiplier);
        canvasGroup->SetAlpha(Lerp(start, targetAlpha, ratio));
        co_await NextFrame();
    }
    // Sets the target outright, so the final alpha does not depend on how far the last step
    // reached.
    canvasGroup->SetAlpha(targetAlpha);
}

Routine ZeltLibrary::DOFadeCanvasGroup(Ref<engine::CanvasGroup> canvasGroup, float targetAlpha, float time) {
    if (!canvasGroup) co_return;
    // Copied while the group is alive, because the warning after the loop is needed just when the
    // object can no longer be asked for its name.
    const std::string name = canvasGroup->gameObject()->name();
    float ratio = 0.0f;
    const float multiplier = Multiplier(time);
    const float start = canvasGroup->alpha();
    // Tested again after every frame, since the group can be destroyed between two steps.
    while (ratio <= 1.0f && canvasGroup) {
        ratio = Advance(ratio, UnscaledDelta(), multiplier);
        canvasGroup->SetAlpha(Lerp(start, targetAlpha, ratio));
        co_await NextFrame();
    }
    if (canvasGroup) canvasGroup->SetAlpha(targetAlpha);
    else engine::Log::Warning("Ошибка корутины DOFadeCanvasGroup: потеряна ссылка на " + name);
}

// A missing image ends the routine at once, but one lost during the fade is not checked for.
Routine ZeltLibrary::DOFadeImage(Ref<engine::Image> image, float targetAlpha, float time) {
    if (!image) co_return;
    float ratio = 0.0f;
    const float multiplier = Multiplier(time);
    const float start = image->color().a;
    while (ratio <= 1.0f) {
        ratio = Advance(ratio, UnscaledDelta(), multiplier);
        // The colour is read afresh on each step and only its alpha replaced, so a tint set by
        // other code during the fade survives.
        engine::Color c = image->color();
        c.a = Lerp(start, targetAlpha, ratio);
        image->SetColor(c);
        co_await NextFrame();
    }
    engine::Color c = image->color();
    c.a = targetAlpha;
    image->SetColor(c);
}

Routine ZeltLibrary::PopScale(Ref<engine::Transform> transform, float time, bool oneAsNormal) {
    return PopScaleBody(std::move(transform), time, oneAsNormal);
}

Routine ZeltLibrary::PopScaleDelay(Ref<engine::Transform> transform, float time, float delay, bool oneAsNormal) {
    co_await WaitForSeconds(delay);
    // The pop is created after the wait, so the resting scale is the one the transform has then,
    // not at the time of the call. The other two delayed pops work the same way.
    co_await PopScaleBody(transform, time, oneAsNormal);
}

Routine ZeltLibrary::PopScaleToZero(Ref<engine::Transform> transform, float time) {
    return PopScaleToZeroBody(std::move(transform), time);
}

Routine ZeltLibrary::PopScaleToZeroDelay(Ref<engine::Transform> transform, float time, float delay) {
    co_await WaitForSeconds(delay);
    co_await PopScaleToZeroBody(transform, time);
}

Routine ZeltLibrary::PopScaleFromZero(Ref<engine::Transform> transform, float time) {
    return PopScaleFromZeroBody(std::move(transform), time);
}

Routine ZeltLibrary::PopScaleFromZeroDelay(Ref<engine::Transform> transform, float time, float delay) {
    co_await WaitForSeconds(delay);
    co_await PopScaleFromZeroBody(transform, time);
}

// Feeds the callback one blended value per frame. The ratio advances before the first call, so
// `function` normally starts a step past `from`.
Routine ZeltLibrary::Float(float from, float to, float duration, std::function<void(float)> function) {
    if (!function) throw engine::MissingReferenceException("Float: the callback is missing");
    float t = 0.0f;
    const float mn = Multiplier(duration);
    while (t < 1.0f) {
        t = Advance(t, ScaledDelta(), mn);
        function(Lerp(from, to, t));
        co_await NextFrame();
    }
}

Routine ZeltLibrary::DOFillAmount(Ref<engine::Image> img, float am, float time) {
    float ratio = 0.0f;
    const float multiplier = Multiplier(time);
    const float start = img->fillAmount();
    // The loop ends by the image's own fill, not by the ratio, so the result may differ from `am`
    // by up to 0.001. A fill of 0.5 with a target of 0.5005 is already close enough and nothing is
    // written.
    while (std::fabs(am - img->fillAmount()) > 0.001f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        img->SetFillAmount(Lerp(start, am, ratio));
        co_await NextFrame();
    }
}

}  // namespace game
