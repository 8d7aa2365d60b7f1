#pragma once
// The game's small timed routines: a delayed call, delayed switches, UI fades, pop scales, a
// number tween and fill tweens; moves, turns, scales and arcs of a transform; fades of
// colours and alphas, tweens of one value of a component, counters on a text, a slow-motion
// pulse and the damping of a body. Each factory only builds the routine; the caller starts it
// on one of its own components and stops it through that host when it must.
// The definitions live in ZeltLibrary.cpp, ZeltLibraryMotion.cpp and ZeltLibraryValues.cpp.
//
// Conventions of every routine here:
// - start values are read at the first active step (after any opening wait), not here;
// - waits count scaled time; tweens step on scaled frame time, except DOFade,
//   DOFadeCanvasGroup and DOFadeImage, which step on unscaled time and so run while paused;
// - a tween writes start + clamp(ratio, 0, 1) * (end - start) once per frame, the first write
//   in the frame it is started;
// - a stopped routine performs no end action: a half-way fade stays half-way;
// - only the routines documented so test whether their target is gone; the others throw a
//   missing-reference error in the step that finds it gone, which ends them (the host logs it);
// - a duration of zero or less jumps to the end: no routine divides by it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class CanvasGroup;
class Collider;
class GameObject;
class GridLayoutGroup;
class Image;
class Light;
class Material;
class NavMeshAgent;
class NavMeshObstacle;
class RawImage;
class Rigidbody;
class SkinnedMeshRenderer;
class SphereCollider;
class SpriteRenderer;
class Text;
class TextMesh;
class Transform;
class VirtualCamera;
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

    // ---- moves ----------------------------------------------------------------------------
    // Linear moves of the position from where it is at the first step. DOMove and
    // LinearMovementWithDelay end with an exact write of `targetPos`.
    static engine::Routine DOMove(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos, float time);
    static engine::Routine LinearMovementWithDelay(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos,
                                                   float time, float delayTime);
    // Local; ends quietly when the transform is gone, logging the name it had at the start.
    static engine::Routine DOLocalMove(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos, float time);
    // These three end through the clamp, and quietly when the transform is gone.
    static engine::Routine Throw(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos, float time);
    static engine::Routine LocalLinearMovement(engine::Ref<engine::Transform> transform, engine::Vector3 to, float time);
    // Follows `to` (plus `ofsset`) wherever it goes during the move.
    static engine::Routine LinearMovementUpdated(engine::Ref<engine::Transform> transform, engine::Ref<engine::Transform> to,
                                                 engine::Vector3 ofsset, float time);
    // After the wait: turns off the object's collider, makes its body kinematic and moves it
    // `deltaY` up.
    static engine::Routine HideDetailWithDelay(engine::Ref<engine::GameObject> objectToMove, float deltaY, float time,
                                               float delayTime);
    // Moves the local y to `screenPercent` of the screen height, measured from its middle.
    static engine::Routine SmoothMovementRelativeToScreenResolution(engine::Ref<engine::Transform> transform, float time,
                                                                    float delay, float screenPercent);

    // Eased moves (a double smooth step); they end exactly on the target and quietly when the
    // transform is gone.
    static engine::Routine SmoothMovement(engine::Ref<engine::Transform> transform, engine::Vector3 to, float time);
    static engine::Routine SmoothMovementDelay(engine::Ref<engine::Transform> transform, engine::Vector3 to, float time,
                                               float delay);
    static engine::Routine LocalSmoothMovement(engine::Ref<engine::Transform> transform, engine::Vector3 to, float time);
    static engine::Routine LocalSmoothMovementWithDelay(float delayTime, engine::Ref<engine::Transform> transform,
                                                        engine::Vector3 to, float time);
    static engine::Routine SmoothMovementUpdated(engine::Ref<engine::Transform> transform, engine::Ref<engine::Transform> to,
                                                 float time);

    // Scales: LocalScale to a vector, DOScale to a uniform scale from the current x.
    static engine::Routine LocalScale(engine::Ref<engine::Transform> transform, engine::Vector3 to, float time);
    static engine::Routine DOScale(engine::Ref<engine::Transform> objectToRotate, float targetScale, float time);

    // ---- rotations ------------------------------------------------------------------------
    // Euler angles toward `targetRotate`, each axis the shorter way round (at most 180 degrees).
    static engine::Routine DORotate(engine::Ref<engine::Transform> objectToRotate, engine::Vector3 targetRotate, float time);
    static engine::Routine RotateEulerDelay(engine::Ref<engine::Transform> objectToRotate, engine::Vector3 targetRotate,
                                            float time, float delay);
    static engine::Routine DOLocalRotate(engine::Ref<engine::Transform> objectToRotate, engine::Vector3 targetRotate,
                                         float time);
    static engine::Routine RotateLocalEulerDelay(engine::Ref<engine::Transform> objectToRotate,
                                                 engine::Vector3 targetRotate, float time, float delay);
    // Euler angles straight toward `targetRotate` (no wrap-around), ending once the angles are
    // within `accuracy` of it.
    static engine::Routine rotateByTime(engine::Ref<engine::Transform> objectToRotate, engine::Vector3 targetRotate,
                                        float time, float accuracy);
    static engine::Routine rotateLocalEulerByTime(engine::Ref<engine::Transform> objectToRotate,
                                                  engine::Vector3 targetRotate, float time, float accuracy);
    static engine::Routine RotateLocalEulerWithDelay(engine::Ref<engine::Transform> objectToRotate,
                                                     engine::Vector3 targetRotate, float time, float delayTime,
                                                     float accuracy);

    // Spins the local Y (Z) angle at `speed` degrees a second for `time` seconds and ends on
    // the start angle plus speed * time.
    static engine::Routine RotateAroundY(engine::Ref<engine::Transform> transform, float speed, float time);
    static engine::Routine RotateAroundZ(engine::Ref<engine::Transform> transform, float speed, float time);
    // `times` full turns about `rotation` in `time` seconds, ending on the start orientation.
    static engine::Routine RotateAroundAxisForAWhile(engine::Ref<engine::Transform> objectToRotate, float time, float times,
                                                     engine::Vector3 rotation);
    // One full turn of the world X angle.
    static engine::Routine Rotate(engine::Ref<engine::Transform> obj, float duration);
    // Half a turn of the camera about the centre's position.
    static engine::Routine RotateAroundObject(engine::Ref<engine::Transform> cameraTransform,
                                              engine::Ref<engine::Transform> centerTransform, float time);
    // Keeps `looker` facing `target` (plus `offset`) for `time` seconds.
    static engine::Routine LookAtUpdated(engine::Ref<engine::Transform> looker, engine::Ref<engine::Transform> target,
                                         engine::Vector3 offset, float time);

    // ---- arcs -----------------------------------------------------------------------------
    // Flies the body on a parabola `height` above the line; kinematic without gravity during
    // the flight, physical again at `targetPos`. Stopped, it stays kinematic.
    static engine::Routine ParabolaMovement(engine::Ref<engine::Rigidbody> objectToMove, engine::Vector3 startPos,
                                            engine::Vector3 targetPos, float height, float time);
    static engine::Routine ParabolaMovementTransform(engine::Ref<engine::Transform> objectToMove, engine::Vector3 startPos,
                                                     engine::Vector3 targetPos, float height, float time);

    // ---- alpha and colour fades ------------------------------------------------------------
    // Fades the alpha to a bound and ends once it is there (not by time); colour channels are
    // kept as they are at each write. The sprite fades end quietly when the sprite is gone.
    static engine::Routine alphaToZero(engine::Ref<engine::Image> s, float time);
    static engine::Routine ImageAlphaToZero(engine::Ref<engine::Image> s, float time, float delay);
    static engine::Routine alphaToZeroRaw(engine::Ref<engine::RawImage> s, float time, float limit);
    static engine::Routine alphaToOneRaw(engine::Ref<engine::RawImage> s, float time);
    static engine::Routine alphaToZeroSprite(engine::Ref<engine::SpriteRenderer> s, float time);
    static engine::Routine alphaToOneSprite(engine::Ref<engine::SpriteRenderer> s, float time);
    // Only fades up: a `dest` below the current alpha ends at once.
    static engine::Routine alphaToFloatSprite(engine::Ref<engine::SpriteRenderer> s, float dest, float time);
    static engine::Routine TextAlphaToZero(engine::Ref<engine::Text> s, float time, float delay);
    static engine::Routine alphaToOneText(engine::Ref<engine::Text> s, float time);
    // Fades up or down, as the alpha at the first step requires.
    static engine::Routine AlphaToValueTextMesh(engine::Ref<engine::TextMesh> s, float value, float time);

    // Timed fades of the alpha (no end write).
    static engine::Routine TextAlphaToValue(engine::Ref<engine::Text> s, float time, float target);
    static engine::Routine TextAlphaToValueDelay(engine::Ref<engine::Text> s, float time, float target, float delay);
    static engine::Routine ChangeImageAlpha(engine::Ref<engine::Image> s, float target, float time);
    static engine::Routine ChangeImageAlphaDelay(engine::Ref<engine::Image> s, float target, float time, float delay);
    // The whole colour from `from` to `to`, whatever the image showed; ends quietly when the
    // image is gone.
    static engine::Routine ColorToColor(engine::Ref<engine::Image> s, engine::Color from, engine::Color to, float time,
                                        float delay);

    // The main colour of the renderer's own material, its emission following it.
    static engine::Routine ChangeMaterialColor(engine::Ref<engine::GameObject> obj, engine::Color to, float time);
    static engine::Routine ChangeMaterialMeshColor(engine::Ref<engine::GameObject> obj, engine::Color to, float time);
    static engine::Routine ChangeMaterialAlphaChannel(std::shared_ptr<engine::Material> mat, float targetAlpha, float time);

    // ---- value tweens ---------------------------------------------------------------------
    static engine::Routine ChangeVolume(engine::Ref<engine::AudioSource> audio, float targetVolume, float time);
    static engine::Routine ChangeLightIntensity(engine::Ref<engine::Light> light, float targetIntensity, float time);
    // Blend shape 0 from `from` to `to`, whatever weight it had.
    static engine::Routine ChangeBlendshape(engine::Ref<engine::SkinnedMeshRenderer> m, float from, float to, float time,
                                            float delay);
    // These two end quietly when their target is gone.
    static engine::Routine SmoothAnimatorSpeed(engine::Ref<engine::GameObject> t, float to, float time);
    static engine::Routine SmoothNavAgentSpeed(engine::Ref<engine::NavMeshAgent> t, float to, float time);
    static engine::Routine ChangeNavMeshObstacleRadius(engine::Ref<engine::NavMeshObstacle> obstacle, float targetRadius,
                                                       float time);
    static engine::Routine ChangeSphereColliderRadius(engine::Ref<engine::SphereCollider> sphere, float targetRadius,
                                                      float time);
    // Grows the obstacle from nothing to the size it has at the first step.
    static engine::Routine ScaleNavMeshObstacleSize(engine::Ref<engine::NavMeshObstacle> obstacle, float time);
    // The camera tweens leave a camera already within 0.01 of the target untouched.
    static engine::Routine SmoothCameraFOWDelay(engine::Ref<engine::Camera> camera, float targetFow, float time,
                                                float delayTime);
    static engine::Routine SmoothCameraOrthoSize(engine::Ref<engine::Camera> camera, float to, float time);

    // ---- effects and counters -------------------------------------------------------------
    // The noise gain of a virtual camera up to `intensity` over half of `time`, down to 0 over
    // the other half.
    static engine::Routine SmoothCameraShake(engine::Ref<engine::VirtualCamera> camera, float intensity, float time);
    // Slows the game frame by frame down to `limit`, holds for about `time` real seconds,
    // speeds it up again and ends at a time scale of exactly 1. A limit that is not a finite
    // number above 0 is refused (logged). Stopped, it leaves the game slowed.
    static engine::Routine SlowMotion(float time, float limit);
    // Damps the body's velocity and spin by 0.95 a frame for 100 frames.
    static engine::Routine SmoothDisableRigidbody(engine::Ref<engine::Rigidbody> t);
    // Counts `time` down on the text as minutes and seconds ("01:05"), hours dropped.
    static engine::Routine TimeToText(engine::Ref<engine::Text> s, float time);
    // Counts `time` down on the text in whole seconds.
    static engine::Routine ReloadingTimer(engine::Ref<engine::Text> s, float time);
    // Counts the text of t from `from` to `to` in shrinking frame steps (larger `del`, smaller
    // steps; below 1 counts as 1).
    static engine::Routine ChangeNumberSmooth(engine::Ref<engine::GameObject> t, float from, float to, int del);
};

}  // namespace game
