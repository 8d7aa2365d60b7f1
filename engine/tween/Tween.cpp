/*
 * Each operation looks up the stored state behind a handle and does nothing when that state is
 * gone. Settings and callbacks are written straight into the stored tween, while killing,
 * completing and pausing go through the manager, because they may render, fire callbacks or be
 * refused for a child of a sequence. Delay, loops and the relative flag use a stricter lookup that
 * rejects tweens already started or placed in a sequence. The sequence builders forward to the
 * manager too and return the handle for chaining.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine::detail {
namespace {

// The stored tween behind `id`, or nullptr (no runtime, no manager, stale handle).
TweenCore* Find(TweenId id) {
    // Generation 0 is never given to a stored tween, so an unassigned handle is turned away before
    // the runtime is looked up.
    if (id.generation == 0) return nullptr;
    TweenManager* m = TweenManager::Find();
    return m ? m->Get(id) : nullptr;
}

// Timing settings shape the timeline: they are taken only before the tween starts.
TweenCore* FindForTiming(TweenId id, const char* what) {
    TweenCore* c = Find(id);
    if (!c) return nullptr;
    // A sequence fixes a child's start and end from its delay, duration and loops when the child
    // is added, so a later change would no longer match the timeline.
    if (c->started || c->parent != kNoTween) {
        TweenManager::Find()->Warn(fmt::format("{} is ignored on a tween that has started or is in a sequence", what));
        return nullptr;
    }
    return c;
}

}  // namespace

bool TweenOps::IsActive(TweenId id) { return Find(id) != nullptr; }

bool TweenOps::IsPlaying(TweenId id) {
    TweenManager* m = Find(id) ? TweenManager::Find() : nullptr;
    return m && m->IsPlaying(id);
}

void TweenOps::Kill(TweenId id, bool complete) {
    if (Find(id)) TweenManager::Find()->Kill(id, complete);
}

void TweenOps::Complete(TweenId id) {
    if (Find(id)) TweenManager::Find()->Complete(id);
}

void TweenOps::Pause(TweenId id) {
    if (Find(id)) TweenManager::Find()->SetPlaying(id, false);
}

void TweenOps::Play(TweenId id) {
    if (Find(id)) TweenManager::Find()->SetPlaying(id, true);
}

float TweenOps::Duration(TweenId id, bool includeLoops) {
    const TweenCore* c = Find(id);
    if (!c) return 0.0f;
    if (!includeLoops) return static_cast<float>(c->duration);
    if (c->Infinite()) return std::numeric_limits<float>::infinity();
    return static_cast<float>(c->duration * c->loops);
}

float TweenOps::Elapsed(TweenId id, bool includeLoops) {
    const TweenCore* c = Find(id);
    // A child's own position is not advanced, since its sequence renders it at a local time, so a
    // child reports 0.
    if (!c || c->parent != kNoTween) return 0.0f;
    const double local = std::max(0.0, c->position - c->delay);
    if (includeLoops || c->duration <= 0) return static_cast<float>(local);
    // A boundary belongs to the loop that reached it: with a duration of 2, 4 seconds gives k = 1
    // and returns 2 rather than 0, while 5 seconds gives k = 2 and returns 1.
    const double k = std::max(0.0, std::ceil(local / c->duration - 1e-9) - 1.0);
    return static_cast<float>(local - k * c->duration);
}

int TweenOps::CompletedLoops(TweenId id) {
    const TweenCore* c = Find(id);
    if (!c) return 0;
    if (c->kind == TweenKind::Sequence) return c->seqLoop;
    if (c->duration <= 0 || c->parent != kNoTween) return 0;
    const double local = std::max(0.0, c->position - c->delay);
    // The small offset counts a loop whose end was missed by rounding alone; 4 seconds with a
    // duration of 2 gives 2.
    const int done = static_cast<int>(std::floor(local / c->duration + 1e-9));
    return c->loops > 0 ? std::min(done, c->loops) : done;
}

void TweenOps::SetEase(TweenId id, Ease ease) {
    // The ease is read at each render of a tweener, so a change takes effect mid-run.
    if (TweenCore* c = Find(id)) c->ease = ease;
}

void TweenOps::SetDelay(TweenId id, float seconds) {
    if (TweenCore* c = FindForTiming(id, "SetDelay"))
        c->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void TweenOps::SetLoops(TweenId id, int loops, LoopType type) {
    if (TweenCore* c = FindForTiming(id, "SetLoops")) {
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
}

void TweenOps::SetUpdate(TweenId id, bool unscaled) {
    // Read only for top-level tweens; a child runs on its sequence's clock.
    if (TweenCore* c = Find(id)) c->unscaled = unscaled;
}

void TweenOps::SetRelative(TweenId id, bool relative) {
    if (TweenCore* c = FindForTiming(id, "SetRelative")) c->relative = relative;
}

void TweenOps::SetTarget(TweenId id, const void* target) {
    if (TweenCore* c = Find(id)) {
        c->target = target;
        // Drops the token of an earlier object target, whose destruction would otherwise still end
        // this tween.
        c->targetToken.reset();
    }
}

void TweenOps::SetTarget(TweenId id, const Object* target) {
    if (TweenCore* c = Find(id)) {
        c->target = target;
        // Holding the shared token keeps its alive flag readable after the object itself is
        // destroyed.
        if (target) c->targetToken = target->Token();
        else c->targetToken.reset();
    }
}

void TweenOps::Watch(TweenId id, const Object* written) {
    if (TweenCore* c = Find(id)) {
        if (written) c->watchToken = written->Token();
        else c->watchToken.reset();
    }
}
void TweenOps::SetId(TweenId id, std::string name) {
    if (TweenCore* c = Find(id)) c->id = std::move(name);
}

void TweenOps::OnStart(TweenId id, std::function<void()> cb) {
    if (TweenCore* c = Find(id)) c->onStart = std::move(cb);
}

void TweenOps::OnUpdate(TweenId id, std::function<void()> cb) {
    if (TweenCore* c = Find(id)) c->onUpdate = std::move(cb);
}

void TweenOps::OnComplete(TweenId id, std::function<void()> cb) {
    if (TweenCore* c = Find(id)) c->onComplete = std::move(cb);
}

void TweenOps::OnKill(TweenId id, std::function<void()> cb) {
    // Also runs after a normal completion, but not when the tween ends because its target died or
    // its setter threw.
    if (TweenCore* c = Find(id)) c->onKill = std::move(cb);
}

}  // namespace engine::detail

namespace engine {

using Placement = TweenManager::Placement;

Sequence Sequence::Add(Op op, TweenId child, float time) const {
    TweenManager* m = TweenManager::Find();
    if (!m) return *this;
    // Any op other than the first three becomes Prepend; the time is used only by Insert.
    const Placement where = op == Op::Append ? Placement::Append
                          : op == Op::Join   ? Placement::Join
                          : op == Op::Insert ? Placement::Insert
                                             : Placement::Prepend;
    m->SequenceAdd(_id, where, child, time);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenManager* m = TweenManager::Find()) m->SequenceInterval(_id, false, seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (TweenManager* m = TweenManager::Find()) m->SequenceInterval(_id, true, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> cb) const {
    if (TweenManager* m = TweenManager::Find()) m->SequenceCallback(_id, Placement::Append, 0.0f, std::move(cb));
    return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> cb) const {
    if (TweenManager* m = TweenManager::Find()) m->SequenceCallback(_id, Placement::Insert, time, std::move(cb));
    return *this;
}

Sequence Sequence::PrependCallback(std::function<void()> cb) const {
    if (TweenManager* m = TweenManager::Find()) m->SequenceCallback(_id, Placement::Prepend, 0.0f, std::move(cb));
    return *this;
}

Sequence Sequences::Create() { return Sequence(TweenManager::Current().CreateSequence()); }

}  // namespace engine
