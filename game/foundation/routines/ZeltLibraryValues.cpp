// The fades, value tweens, counters and effects of ZeltLibrary.
#include <cmath>
#include <functional>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NavMeshAgent.h"
#include "engine/render/NavMeshObstacle.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VirtualCamera.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/routines/ZeltSteps.h"

namespace game {

using engine::Color;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Time;
using engine::Vector3;
using engine::WaitForSeconds;
using namespace zelt;

namespace {

// ---- alpha fades ----------------------------------------------------------------------------

enum class Toward { Down, Up };

// Fades the alpha to `bound` and ends when the alpha read at a step has reached it.
template <class T>
Routine AlphaToBound(Ref<T> s, float bound, float time, Toward toward, bool tested) {
    // With `tested` set, a target that is gone ends the fade quietly, here and again at each pass
    // of the loop; without it the caller must keep the target alive for the whole fade.
    if (tested && !s) co_return;
    // Read once, so that the interpolation runs from a fixed start. Over 0.5 s the multiplier is
    // 2, and a 0.1 s frame takes an alpha of 1 fading to 0 down to 0.8.
    const float a0 = s->color().a;
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    while (!tested || s) {
        Color c = s->color();
        // The end is judged by the alpha the component reports, not by `ratio`: an alpha already
        // at or past `bound` is never written. The negated comparisons also end the loop on a NaN
        // alpha.
        if (toward == Toward::Down ? !(c.a > bound) : !(c.a < bound)) break;
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        // Lerp gives exactly `bound` from a ratio of 1 on, which is what lets the check above
        // succeed one frame later.
        c.a = Lerp(a0, bound, ratio);
        s->SetColor(c);
        co_await NextFrame();
    }
}

// Fades the alpha toward `target` over `time`, with no write at the end.
template <class T>
Routine AlphaTimed(Ref<T> s, float target, float time, bool throughOne) {
    const float start = s->color().a;
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    // The two forms differ just when `ratio` lands on exactly 1: `throughOne` then takes one more
    // step, which writes `target` again and lasts another frame.
    while (throughOne ? ratio <= 1.0f : ratio < 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        // The colour is read afresh at each step, so red, green and blue set by others during the
        // fade are kept.
        Color c = s->color();
        c.a = Lerp(start, target, ratio);
        s->SetColor(c);
        co_await NextFrame();
    }
}

// The renderer's own material takes the colour; its emission follows.
template <class R>
Routine MaterialColor(Ref<engine::GameObject> obj, Color to, float time, std::string_view what) {
    // The lookup happens once and throws if the renderer is missing; from then on the shared
    // pointer keeps the material alive. `what` is a view held across the coroutine's frames, so
    // callers pass string literals.
    const std::shared_ptr<engine::Material> mymat = Need<R>(obj, what).material();
    const Color start = mymat->color();
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    while (ratio <= 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        const Color c = Lerp(start, to, ratio);
        mymat->SetColor(c);
        mymat->SetColor("_EmissionColor", c);
        co_await NextFrame();
    }
}

// ---- value tweens ---------------------------------------------------------------------------

enum class Until { ThroughOne, BelowOne, Near };

// One number of a component, read and written through `get` and `set`; `alive`, when given,
// ends the tween quietly once its target is gone.
struct Value {
    // The closures hold their own copies of the Ref they work on, since they outlive the call that
    // builds them.
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<bool()> alive = {};
};

// `v` is taken by value so that the closures live in the coroutine frame. Without `from` the start
// is the component's present value, read once after the `alive` test.
Routine Tween(Value v, std::optional<float> from, float end, float time, Until until) {
    if (v.alive && !v.alive()) co_return;
    const float start = from ? *from : v.get();
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    // Captures by reference, so each call sees the current `ratio`. `alive` is asked first because
    // the Near case reads the target through `get`.
    const auto goesOn = [&] {
        if (v.alive && !v.alive()) return false;
        switch (until) {
            case Until::ThroughOne: return ratio <= 1.0f;
            case Until::BelowOne: return ratio < 1.0f;
            // Ends on the value read back rather than on `ratio`. It can stop just short of `end`:
            // with an end of 60, a reading of 59.995 is left as it is. A value that starts this
            // close is never written.
            case Until::Near: return std::fabs(end - v.get()) > 0.01f;
        }
        return false;
    };
    while (goesOn()) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        v.set(Lerp(start, end, ratio));
        co_await NextFrame();
    }
}

// Leaves the start open, so the tween begins at whatever `get` returns.
Routine Tween(Value v, float end, float time, Until until) { return Tween(std::move(v), std::nullopt, end, time, until); }

// ---- counters -------------------------------------------------------------------------------

// The longest time a time span holds; a counter given more (or no number at all) has nothing
// it could show, and ends at once.
constexpr double kLongestSeconds = 922'337'203'685.0;
// Negative times pass this test; the counters' own `time > 0` loops end them. The comparison is
// made in double because a float cannot hold the limit exactly.
bool Countable(float time) { return std::isfinite(time) && static_cast<double>(time) < kLongestSeconds; }

// The culture name is asked for on each call rather than kept from the start of a counter.
const engine::Culture& DeviceCulture() { return engine::Culture::ByName(engine::Device::CultureName()); }

// `time` seconds as a time span, rounded to the millisecond (halves away from zero).
engine::TimeSpan ToSpan(float time) {
    // Adding a half before truncating does the rounding for the positive times TimeToText passes:
    // 0.0625 s is 62.5 ms, plus 0.5 is 63, so 63 ms.
    return engine::TimeSpan::FromMilliseconds(std::trunc(static_cast<double>(time) * 1000.0 + 0.5));
}

// The whole-number part, truncated toward zero, in decimal; formatted as a double so that no
// float outside the range of an int is ever cast to one.
std::string WholeNumber(float value) {
    // Truncating first keeps the formatter from having a fraction to round: 12.9 shows as 12 and
    // -3.7 as -3. The invariant culture makes the text independent of the device, unlike the two
    // timers below.
    return engine::FormatNumber(std::trunc(static_cast<double>(value)), "F0", engine::Culture::Invariant());
}

}  // namespace

// ---- alpha fades to a bound -----------------------------------------------------------------

Routine ZeltLibrary::alphaToZero(Ref<engine::Image> s, float time) {
    // No liveness test here: the image has to last until the fade ends.
    return AlphaToBound(std::move(s), 0.0f, time, Toward::Down, false);
}

Routine ZeltLibrary::ImageAlphaToZero(Ref<engine::Image> s, float time, float delay) {
    // The starting alpha is read after this wait, so a change made during the delay becomes the
    // start of the fade.
    co_await WaitForSeconds(delay);
    co_await AlphaToBound(s, 0.0f, time, Toward::Down, false);
}

Routine ZeltLibrary::alphaToZeroRaw(Ref<engine::RawImage> s, float time, float limit) {
    // `limit` is the alpha to stop at; an image already at or below it is left untouched.
    return AlphaToBound(std::move(s), limit, time, Toward::Down, false);
}

Routine ZeltLibrary::alphaToOneRaw(Ref<engine::RawImage> s, float time) {
    return AlphaToBound(std::move(s), 1.0f, time, Toward::Up, false);
}

Routine ZeltLibrary::alphaToZeroSprite(Ref<engine::SpriteRenderer> s, float time) {
    // The sprite fades are the tested ones: a sprite destroyed halfway ends them without an error.
    return AlphaToBound(std::move(s), 0.0f, time, Toward::Down, true);
}

Routine ZeltLibrary::alphaToOneSprite(Ref<engine::SpriteRenderer> s, float time) {
    return AlphaToBound(std::move(s), 1.0f, time, Toward::Up, true);
}

Routine ZeltLibrary::alphaToFloatSprite(Ref<engine::SpriteRenderer> s, float dest, float time) {
    // Fades upward only: with an alpha of 0.8 and a `dest` of 0.5 the first check ends it and
    // nothing is written.
    return AlphaToBound(std::move(s), dest, time, Toward::Up, true);
}

Routine ZeltLibrary::TextAlphaToZero(Ref<engine::Text> s, float time, float delay) {
    co_await WaitForSeconds(delay);
    co_await AlphaToBound(s, 0.0f, time, Toward::Down, false);
}

Routine ZeltLibrary::alphaToOneText(Ref<engine::Text> s, float time) {
    return AlphaToBound(std::move(s), 1.0f, time, Toward::Up, false);
}

Routine ZeltLibrary::AlphaToValueTextMesh(Ref<engine::TextMesh> s, float value, float time) {
    const float a0 = s->color().a;
    if (a0 == value) co_return;
    // AlphaToBound has to be told which side it comes from, or its first check would end the fade:
    // from 1 to 0.3 is Down, from 0 to 0.3 is Up.
    co_await AlphaToBound(s, value, time, a0 > value ? Toward::Down : Toward::Up, false);
}

// ---- timed alpha and colour fades -----------------------------------------------------------

Routine ZeltLibrary::TextAlphaToValue(Ref<engine::Text> s, float time, float target) {
    // `time` comes before `target` here, while ChangeImageAlpha takes them the other way round.
    // Both are floats, so a swapped call still compiles.
    return AlphaTimed(std::move(s), target, time, true);
}

Routine ZeltLibrary::TextAlphaToValueDelay(Ref<engine::Text> s, float time, float target, float delay) {
    co_await WaitForSeconds(delay);
    co_await AlphaTimed(s, target, time, true);
}

Routine ZeltLibrary::ChangeImageAlpha(Ref<engine::Image> s, float target, float time) {
    return AlphaTimed(std::move(s), target, time, false);
}

Routine ZeltLibrary::ChangeImageAlphaDelay(Ref<engine::Image> s, float target, float time, float delay) {
    co_await WaitForSeconds(delay);
    co_await AlphaTimed(s, target, time, false);
}

Routine ZeltLibrary::ColorToColor(Ref<engine::Image> s, Color from, Color to, float time, float delay) {
    co_await WaitForSeconds(delay);
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    // The image is tested at each step, so losing it during the delay or the fade ends the routine
    // quietly.
    while (s && ratio <= 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        // Blends between the two given colours and ignores the one the image has, which may
        // therefore jump at the first step. With a time of 0 that first step writes `to`.
        s->SetColor(Lerp(from, to, ratio));
        co_await NextFrame();
    }
}

// ---- material colours -----------------------------------------------------------------------

Routine ZeltLibrary::ChangeMaterialColor(Ref<engine::GameObject> obj, Color to, float time) {
    // The object must carry a skinned mesh renderer; a plain mesh renderer is served by
    // ChangeMaterialMeshColor.
    return MaterialColor<engine::SkinnedMeshRenderer>(std::move(obj), to, time, "skinned mesh renderer");
}

Routine ZeltLibrary::ChangeMaterialMeshColor(Ref<engine::GameObject> obj, Color to, float time) {
    return MaterialColor<engine::MeshRenderer>(std::move(obj), to, time, "mesh renderer");
}

Routine ZeltLibrary::ChangeMaterialAlphaChannel(std::shared_ptr<engine::Material> mat, float targetAlpha, float time) {
    if (!mat) throw engine::MissingReferenceException("ChangeMaterialAlphaChannel: the material is missing");
    // The whole colour is taken once and only its alpha varies below, so a red, green or blue set
    // by others during the fade is overwritten, unlike in AlphaTimed.
    const Color start = mat->GetColor(engine::Material::ColorProperty);
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    while (ratio <= 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        Color c = start;
        c.a = Lerp(start.a, targetAlpha, ratio);
        mat->SetColor(engine::Material::ColorProperty, c);
        co_await NextFrame();
    }
}

// ---- value tweens ---------------------------------------------------------------------------

Routine ZeltLibrary::ChangeVolume(Ref<engine::AudioSource> audio, float targetVolume, float time) {
    // Starts from the present volume and, having no `alive` closure, needs the audio source to
    // last for the whole tween.
    return Tween({[audio] { return audio->volume(); }, [audio](float v) { audio->SetVolume(v); }}, targetVolume, time,
                 Until::ThroughOne);
}

Routine ZeltLibrary::ChangeLightIntensity(Ref<engine::Light> light, float targetIntensity, float time) {
    return Tween({[light] { return light->intensity(); }, [light](float v) { light->SetIntensity(v); }}, targetIntensity,
                 time, Until::ThroughOne);
}

Routine ZeltLibrary::ChangeBlendshape(Ref<engine::SkinnedMeshRenderer> m, float from, float to, float time, float delay) {
    co_await WaitForSeconds(delay);
    // Named rather than a temporary: a temporary holding closures in a co_await is destroyed twice by GCC 12.
    Value weight{[m] { return m->GetBlendShapeWeight(0); }, [m](float v) { m->SetBlendShapeWeight(0, v); }};
    // Drives blend shape 0. As `from` is given and the end depends on `ratio` alone, the weight is
    // never read, and a differing weight jumps at the first step.
    co_await Tween(std::move(weight), from, to, time, Until::ThroughOne);
}

Routine ZeltLibrary::SmoothAnimatorSpeed(Ref<engine::GameObject> t, float to, float time) {
    // The animator is looked up anew for each read and write. `alive` tests the object and not the
    // animator, so a destroyed object ends the tween quietly while a missing animator throws.
    return Tween({[t] { return Need<engine::Animator>(t, "animator").speed(); },
                  [t](float v) { Need<engine::Animator>(t, "animator").SetSpeed(v); }, [t] { return bool(t); }},
                 to, time, Until::ThroughOne);
}

Routine ZeltLibrary::SmoothNavAgentSpeed(Ref<engine::NavMeshAgent> t, float to, float time) {
    // An agent that disappears during the tween ends it quietly.
    return Tween({[t] { return t->speed(); }, [t](float v) { t->SetSpeed(v); }, [t] { return bool(t); }}, to, time,
                 Until::ThroughOne);
}

Routine ZeltLibrary::ChangeNavMeshObstacleRadius(Ref<engine::NavMeshObstacle> obstacle, float targetRadius, float time) {
    // Stops as soon as `ratio` reaches 1, by which time the exact target radius has been written.
    return Tween({[obstacle] { return obstacle->radius(); }, [obstacle](float v) { obstacle->SetRadius(v); }},
                 targetRadius, time, Until::BelowOne);
}

Routine ZeltLibrary::ChangeSphereColliderRadius(Ref<engine::SphereCollider> sphere, float targetRadius, float time) {
    return Tween({[sphere] { return sphere->radius(); }, [sphere](float v) { sphere->SetRadius(v); }}, targetRadius,
                 time, Until::BelowOne);
}

Routine ZeltLibrary::ScaleNavMeshObstacleSize(Ref<engine::NavMeshObstacle> obstacle, float time) {
    // The present size is the goal, and the first step shrinks the obstacle to a fraction of it:
    // size 2 over 1 s is 0.2 after a 0.1 s frame. Starting this again before it has finished would
    // take the half-grown size as the goal.
    const Vector3 targetSize = obstacle->size();
    const Vector3 startSize(0.0f);
    const float multiplier = Multiplier(time);
    float ratio = 0.0f;
    while (ratio < 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        obstacle->SetSize(Lerp(startSize, targetSize, ratio));
        co_await NextFrame();
    }
}

Routine ZeltLibrary::SmoothCameraFOWDelay(Ref<engine::Camera> camera, float targetFow, float time, float delayTime) {
    co_await WaitForSeconds(delayTime);
    Value fov{[camera] { return camera->fieldOfView(); }, [camera](float v) { camera->SetFieldOfView(v); }};
    // The start is read after the delay. Ending on nearness means the field of view may settle up
    // to 0.01 away from the target.
    co_await Tween(std::move(fov), targetFow, time, Until::Near);
}

Routine ZeltLibrary::SmoothCameraOrthoSize(Ref<engine::Camera> camera, float to, float time) {
    return Tween({[camera] { return camera->orthographicSize(); },
                  [camera](float v) { camera->SetOrthographicSize(v); }},
                 to, time, Until::Near);
}

// ---- effects --------------------------------------------------------------------------------

Routine ZeltLibrary::SmoothCameraShake(Ref<engine::VirtualCamera> camera, float intensity, float time) {
    // Each half gets half of the time: a `time` of 2 gives a multiplier of 1, so one second up and
    // one second down.
    const float multiplier = Multiplier(time * 0.5f);
    float ratio = 0.0f;
    while (ratio <= 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        camera->SetAmplitudeGain(Lerp(0.0f, intensity, ratio));
        co_await NextFrame();
    }
    // The second half's first step runs in the step that finds the first half done.
    ratio = 0.0f;
    // Passing a ratio of 1 makes Lerp return exactly 0, so the shake ends with no gain; whatever
    // gain the camera had before is not restored.
    while (ratio <= 1.0f) {
        ratio = Advance(ratio, ScaledDelta(), multiplier);
        camera->SetAmplitudeGain(Lerp(intensity, 0.0f, ratio));
        co_await NextFrame();
    }
}

Routine ZeltLibrary::SlowMotion(float time, float limit) {
    // A limit of 0 or less would slow the game to a stop that the hold at the bottom never
    // leaves (it waits on scaled time): refused, the time scale untouched.
    if (!std::isfinite(limit) || limit <= 0.0f) {
        engine::Log::Warningf("SlowMotion: the limit must be a finite number above 0 (got {}); the time scale is left as it is",
                              limit);
        co_return;
    }
    // The slowdown goes by frames, not by time, and may end a little below the limit: from 1
    // toward 0.5 takes 12 frames and stops near 0.476. A scale already at or below the limit skips
    // the loop.
    while (Time::timeScale() > limit) {
        Time::SetTimeScale(Time::timeScale() * 0.94f);
        // Shrinking the physics step along with the time scale keeps the number of steps per real
        // second the same: 0.02 at scale 1 and 0.01 at scale 0.5 both make 50.
        Time::SetFixedDeltaTime(Time::timeScale() * 0.02f);
        co_await NextFrame();
    }
    // At the low scale, limit * time seconds of scaled time are about `time` real seconds; a
    // time of 0 or less (or none) holds not at all.
    co_await WaitForSeconds(time > 0.0f ? limit * time : 0.0f);
    while (Time::timeScale() < 1.0f) {
        Time::SetTimeScale(Time::timeScale() * 1.06f);
        Time::SetFixedDeltaTime(Time::timeScale() * 0.02f);
        co_await NextFrame();
    }
    // The last multiplication can pass 1 (0.98 * 1.06 is about 1.04), so the normal values are set
    // outright.
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(0.02f);
}

Routine ZeltLibrary::SmoothDisableRigidbody(Ref<engine::Rigidbody> t) {
    // Damps by frames, not by time. If nothing else acts on the body, 0.95 to the power of 100
    // leaves about 0.6% of its speed; the body itself stays enabled.
    for (int i = 0; i < 100; ++i) {
        t->SetVelocity(t->velocity() * 0.95f);
        t->SetAngularVelocity(t->angularVelocity() * 0.95f);
        co_await NextFrame();
    }
}

// ---- counters -------------------------------------------------------------------------------

Routine ZeltLibrary::TimeToText(Ref<engine::Text> s, float time) {
    if (!Countable(time)) co_return;
    while (time > 0.0f) {
        const engine::TimeSpan span = ToSpan(time);
        // Rounding to the millisecond in ToSpan matters here: 59.9996 s becomes 60000 ms and shows
        // as 01:00. Fractions of a second are otherwise dropped, so 64.7 s shows as 01:04.
        s->SetText(engine::FormatComposite(DeviceCulture(), "{0:00}:{1:00}", span.Minutes(), span.Seconds()));
        // Scaled time, so the countdown stands still while the game is paused and slows with
        // SlowMotion.
        time -= ScaledDelta();
        co_await NextFrame();
    }
}

Routine ZeltLibrary::ReloadingTimer(Ref<engine::Text> s, float time) {
    if (!Countable(time)) co_return;
    // Nothing is written once the time runs out, so the last number stays on the text.
    while (time > 0.0f) {
        s->SetText(engine::FormatNumber(time, "F0", DeviceCulture()));
        time -= ScaledDelta();
        co_await NextFrame();
    }
}

Routine ZeltLibrary::ChangeNumberSmooth(Ref<engine::GameObject> t, float from, float to, int del) {
    // `del` divides the remaining distance below, so zero must not get through.
    if (del < 1) {
        engine::Log::Warningf("ChangeNumberSmooth: del {} is below 1; counting with 1", del);
        del = 1;
    }
    while (to - from != 0.0f) {
        // A share of what is left, so the count slows toward the end. From 0 to 100 with a `del`
        // of 10, the first step is 10 + 1, giving 11, and the second 8.9 + 1, giving 20.9, shown
        // as 20.
        const float step = std::fabs(to - from) / static_cast<float>(del);
        from += (to > from ? 1.0f : -1.0f) * (step + 1.0f);
        // The extra 1 above keeps the count moving but can overshoot; snapping within 2 makes the
        // difference exactly 0, which the loop needs to end. With a `del` of 1, 0 goes to 101 and
        // snaps to 100 in the first step.
        if (std::fabs(to - from) < 2.0f) from = to;
        Need<engine::Text>(t, "text").SetText(WholeNumber(from));
        co_await NextFrame();
    }
}

}  // namespace game
