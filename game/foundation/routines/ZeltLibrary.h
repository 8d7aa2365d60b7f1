#pragma once
// The game's small timed routines: a delayed call, delayed switches, UI fades, pop scales, a
// number tween and fill tweens. Each factory only builds the routine; the caller starts it on
// one of its own components and stops it through that host when it must.
//
// Conventions of every routine here:
// - start values are read at the first active step (after any opening wait), not here;
// - waits count scaled time; tweens step on scaled frame time, except DOFade,
//   DOFadeCanvasGroup and DOFadeImage, which step on unscaled time and so run while paused;
// - a tween writes start + clamp(ratio, 0, 1) * (end - start) once per frame, the first write
//   in the frame it is started;
// - a stopped routine performs no end action: a half-way fade stays half-way;
// - only the routines documented so test whether their target is gone; the others throw a
//   missing-reference error in the step that finds it gone, which ends them (the host logs it).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class CanvasGroup;
class Collider;
class GameObject;
class GridLayoutGroup;
class Image;
class Material;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class ZeltLibrary final : public engine::Behaviour {
public:
    ZeltLibrary() = delete;

    // Waits `seconds` of scaled time, then calls `action`. Stopped before that, it logs
    // "action cant start" and never calls it. A missing action is a missing-reference error.
    static engine::Routine DelayedCall(engine::Action action, float seconds);

    // Delayed switches: a scaled wait, then one action. Deactivate, DeactivateImage and
    // ChangeAudioSource do nothing when their target is gone; the others need it.
    static engine::Routine Deactivate(engine::Ref<engine::GameObject> g, float time);
    static engine::Routine DeactivateImage(engine::Ref<engine::Image> g, float time);
    static engine::Routine Activate(engine::Ref<engine::GameObject> g, float time);
    static engine::Routine ChangeActiveState(engine::Ref<engine::GameObject> g, float time, bool state);
    static engine::Routine ChangeAudioSource(engine::Ref<engine::AudioSource> audio, float time, bool status);
    // Gives g's mesh renderer `newMat` as its own material.
    static engine::Routine ChangeMaterialDelay(engine::Ref<engine::GameObject> g, std::shared_ptr<engine::Material> newMat,
                                               float delay);
    static engine::Routine ChangeParticlesDelay(engine::Ref<engine::GameObject> g, bool isActive, float delay);
    static engine::Routine PlayParticleDelay(engine::Ref<engine::GameObject> g, float time);
    static engine::Routine PlayAnimatorWithDelay(engine::Ref<engine::Animator> g, float delay, std::string animationName);
    static engine::Routine WorkingAnimator(engine::Ref<engine::GameObject> t, float time, bool status);
    // Enables go's event trigger; its image gets fill 1 and opaque white.
    static engine::Routine ActivateBuildingButton(engine::Ref<engine::GameObject> go, float delay);
    static engine::Routine SetInteractableButton(engine::Ref<engine::GameObject> btn, float delay, bool status);
    static engine::Routine GridLayourActivate(engine::Ref<engine::GridLayoutGroup> g, float time, bool status);
    static engine::Routine ChangeRaycastImage(engine::Ref<engine::Image> i, bool status, float delay);
    static engine::Routine ChangeImageStatus(engine::Ref<engine::Image> i, bool status, float delay);
    static engine::Routine ActivateCollider(engine::Ref<engine::Collider> g, float time, bool status);
    // Makes the body kinematic with gravity off.
    static engine::Routine DisableRigidbody(engine::Ref<engine::Rigidbody> t, float delay);

    // UI fades on unscaled time; each ends with an exact write of the target alpha.
    // DOFade needs the group for its whole run.
    static engine::Routine DOFade(engine::Ref<engine::CanvasGroup> canvasGroup, float targetAlpha, float time);
    // Ends at once, silently, on a missing group; a group lost during the fade is logged with
    // the name its object had at the start.
    static engine::Routine DOFadeCanvasGroup(engine::Ref<engine::CanvasGroup> canvasGroup, float targetAlpha, float time);
    // Fades only the alpha of the image's colour, keeping whatever red, green and blue it has
    // at each write. Ends at once on a missing image; after that the image must stay.
    static engine::Routine DOFadeImage(engine::Ref<engine::Image> image, float targetAlpha, float time);

    // Pops: up to 1.1 times a base scale over half of `time`, back over the other half.
    static engine::Routine PopScale(engine::Ref<engine::Transform> transform, float time, bool oneAsNormal);
    static engine::Routine PopScaleDelay(engine::Ref<engine::Transform> transform, float time, float delay,
                                         bool oneAsNormal);
    // Up to 1.1 times the current scale, then down to exactly zero.
    static engine::Routine PopScaleToZero(engine::Ref<engine::Transform> transform, float time);
    static engine::Routine PopScaleToZeroDelay(engine::Ref<engine::Transform> transform, float time, float delay);
    // From zero up to 1.1 times the base (the current scale, or one when it is about zero),
    // then settles exactly on the base.
    static engine::Routine PopScaleFromZero(engine::Ref<engine::Transform> transform, float time);
    static engine::Routine PopScaleFromZeroDelay(engine::Ref<engine::Transform> transform, float time, float delay);

    // Calls `function` once per frame with a value going from `from` to `to` over `duration`;
    // the last call passes exactly `to`.
    static engine::Routine Float(float from, float to, float duration, std::function<void(float)> function);
    // Tweens the image's fill amount to `am` (within 0..1) until it is within 0.001 of it.
    static engine::Routine DOFillAmount(engine::Ref<engine::Image> img, float am, float time);
};

}  // namespace game
