/*
 * Builds tweens and delayed calls in the current runtime's TweenManager and returns Tween handles
 * to them. Creation goes through Current(), which makes the manager when needed. Control calls and
 * counts go through Find() instead, so with no manager they do nothing and return 0 or false.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

namespace engine::Tweens {
namespace {

// T is deduced from the std::function arguments. A bare lambda would not deduce, which is why the
// To overloads spell out their function types.
template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration) {
    // Calling an empty std::function throws, so both are checked here, before they are moved from
    // and before a manager is created. A failed check gives back a default-constructed handle.
    if (!getter || !setter) {
        Log::Error("Tweens::To needs a getter and a setter");
        return {};
    }
    TweenManager& manager = TweenManager::Current();
    // The getter is only stored at this point; GetterSetterValue calls it in Start. `end` is
    // copied into the value, so the reference need not outlive this call.
    auto value = manager.MakeValue<detail::GetterSetterValue<T>>(std::move(getter), std::move(setter), end);
    return Tween(manager.CreateTweener(std::move(value), duration));
}

TweenManager* Manager() { return TweenManager::Find(); }

}  // namespace

Tween To(std::function<float()> g, std::function<void(float)> s, float end, float d) { return Make(std::move(g), std::move(s), end, d); }
Tween To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) { return Make(std::move(g), std::move(s), end, d); }
Tween To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) { return Make(std::move(g), std::move(s), end, d); }
Tween To(std::function<Vector4()> g, std::function<void(Vector4)> s, Vector4 end, float d) { return Make(std::move(g), std::move(s), end, d); }
Tween To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) { return Make(std::move(g), std::move(s), end, d); }
Tween To(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Quaternion end, float d) {
    return Make(std::move(g), std::move(s), end, d);
}

// ignoreTimeScale becomes CreateCall's `unscaled` argument with the same sense, so it must not be
// inverted.
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    return Tween(TweenManager::Current().CreateCall(seconds, std::move(callback), ignoreTimeScale));
}

int KillTarget(const void* target, bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillTarget(target, complete) : 0;
}

int CompleteTarget(const void* target) {
    TweenManager* m = Manager();
    return m ? m->CompleteTarget(target) : 0;
}

int KillId(std::string_view id, bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillId(id, complete) : 0;
}

int KillAll(bool complete) {
    TweenManager* m = Manager();
    return m ? m->KillAll(complete) : 0;
}

bool IsTweening(const void* target) {
    TweenManager* m = Manager();
    return m && m->IsTweening(target);
}

int ActiveTweens() {
    TweenManager* m = Manager();
    return m ? m->ActiveTweeners() : 0;
}

int ActiveSequences() {
    TweenManager* m = Manager();
    return m ? m->ActiveSequences() : 0;
}

int PlayingTweens() {
    TweenManager* m = Manager();
    return m ? m->PlayingCount() : 0;
}

}  // namespace engine::Tweens
