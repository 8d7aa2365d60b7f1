#pragma once
// Tween handles: small values that name a tween, sequence or delayed call of the tween
// manager. A handle is generation-checked: once its tween has ended (and its storage is
// reused) every call through it does nothing.
//
// Settings chain on the handle:  DOMove(t, to, 1).SetEase(Ease::InQuad).SetDelay(0.5f);
// Unless a tween says otherwise it runs on scaled time with Ease::OutQuad, once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues from where the previous ended
};

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: never assigned
    uint32_t owner = 0;       // the tween manager that made it
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

namespace detail {
// Out-of-line operations behind the handles; each does nothing for a stale id.
struct TweenOps {
    static bool IsActive(TweenId id);
    static bool IsPlaying(TweenId id);
    static void Kill(TweenId id, bool complete);
    static void Complete(TweenId id);
    static void Pause(TweenId id);
    static void Play(TweenId id);
    static float Duration(TweenId id, bool includeLoops);
    static float Elapsed(TweenId id, bool includeLoops);
    static int CompletedLoops(TweenId id);
    static void SetEase(TweenId id, Ease ease);
    static void SetDelay(TweenId id, float seconds);
    static void SetLoops(TweenId id, int loops, LoopType type);
    static void SetUpdate(TweenId id, bool unscaled);
    static void SetRelative(TweenId id, bool relative);
    static void SetTarget(TweenId id, const void* target);
    static void SetTarget(TweenId id, const Object* target);
    // Ends the tween silently once `written` is destroyed, whatever its target is.
    static void Watch(TweenId id, const Object* written);
    static void SetId(TweenId id, std::string name);
    static void OnStart(TweenId id, std::function<void()> cb);
    static void OnUpdate(TweenId id, std::function<void()> cb);
    static void OnComplete(TweenId id, std::function<void()> cb);
    static void OnKill(TweenId id, std::function<void()> cb);
};
}  // namespace detail

// The controls and settings shared by tweens and sequences; setters return the handle.
template <class Self>
class TweenControl {
public:
    // True until the tween is killed or completes.
    bool IsActive() const { return detail::TweenOps::IsActive(_id); }
    bool IsPlaying() const { return detail::TweenOps::IsPlaying(_id); }
    // Kill leaves the current value and fires only OnKill; Kill(true) completes first.
    void Kill(bool complete = false) const { detail::TweenOps::Kill(_id, complete); }
    // Jumps to the end (of the last loop; of the current one when loops are infinite),
    // fires OnUpdate and OnComplete, then ends the tween.
    void Complete() const { detail::TweenOps::Complete(_id); }
    void Pause() const { detail::TweenOps::Pause(_id); }
    void Play() const { detail::TweenOps::Play(_id); }
    // Seconds, without the delay (one loop, or every loop: infinity when infinite).
    float Duration(bool includeLoops = true) const { return detail::TweenOps::Duration(_id, includeLoops); }
    // Seconds played since the delay ended (within the current loop, or in total).
    float Elapsed(bool includeLoops = true) const { return detail::TweenOps::Elapsed(_id, includeLoops); }
    int CompletedLoops() const { return detail::TweenOps::CompletedLoops(_id); }

    Self SetEase(Ease ease) const { detail::TweenOps::SetEase(_id, ease); return self(); }
    // Timing settings (delay, loops, relative) are taken before the tween starts.
    Self SetDelay(float seconds) const { detail::TweenOps::SetDelay(_id, seconds); return self(); }
    // loops: -1 repeats forever; 0 counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        detail::TweenOps::SetLoops(_id, loops, type);
        return self();
    }
    // true: runs on unscaled (real frame) time, so it keeps going at time scale 0.
    Self SetUpdate(bool unscaled) const { detail::TweenOps::SetUpdate(_id, unscaled); return self(); }
    // The end value is an offset from the start value.
    Self SetRelative(bool relative = true) const { detail::TweenOps::SetRelative(_id, relative); return self(); }
    // The object KillTarget/CompleteTarget match. An engine object target is also watched:
    // once it is destroyed the tween ends silently (its class must be complete at the call,
    // or the pointer binds as a plain void*).
    Self SetTarget(const void* target) const { detail::TweenOps::SetTarget(_id, target); return self(); }
    Self SetTarget(const Object* target) const { detail::TweenOps::SetTarget(_id, target); return self(); }
    Self SetId(std::string id) const { detail::TweenOps::SetId(_id, std::move(id)); return self(); }
    Self OnStart(std::function<void()> cb) const { detail::TweenOps::OnStart(_id, std::move(cb)); return self(); }
    Self OnUpdate(std::function<void()> cb) const { detail::TweenOps::OnUpdate(_id, std::move(cb)); return self(); }
    Self OnComplete(std::function<void()> cb) const { detail::TweenOps::OnComplete(_id, std::move(cb)); return self(); }
    Self OnKill(std::function<void()> cb) const { detail::TweenOps::OnKill(_id, std::move(cb)); return self(); }

    TweenId id() const { return _id; }
    // A handle was stored (it may be stale by now; see IsActive).
    bool Assigned() const { return _id.generation != 0; }
    friend bool operator==(const TweenControl& a, const TweenControl& b) { return a._id == b._id; }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenId id) : _id(id) {}
    TweenId _id;

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

class Tween final : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControl(id) {}
};

}  // namespace engine
