#pragma once
// A sequence: tweens, intervals and callbacks placed on one timeline. The sequence owns the
// tweens added to it (they can no longer be controlled on their own); its own settings (loops,
// update type, delay, callbacks) apply to the whole. Build it before it starts: once it has
// started, additions are refused. A tween's timing settings must be set before it is added.
// The timeline runs linearly (a sequence's ease is not used); Incremental loops restart.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public TweenControl<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControl(id) {}

    // At the end of the timeline.
    Sequence Append(const Tween& t) const { return Add(Op::Append, t.id(), 0); }
    Sequence Append(const Sequence& s) const { return Add(Op::Append, s.id(), 0); }
    // At the start of the last item added.
    Sequence Join(const Tween& t) const { return Add(Op::Join, t.id(), 0); }
    Sequence Join(const Sequence& s) const { return Add(Op::Join, s.id(), 0); }
    // At `time` seconds on the timeline.
    Sequence Insert(float time, const Tween& t) const { return Add(Op::Insert, t.id(), time); }
    Sequence Insert(float time, const Sequence& s) const { return Add(Op::Insert, s.id(), time); }
    // At the start, moving everything else later.
    Sequence Prepend(const Tween& t) const { return Add(Op::Prepend, t.id(), 0); }
    Sequence Prepend(const Sequence& s) const { return Add(Op::Prepend, s.id(), 0); }
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> cb) const;
    Sequence InsertCallback(float time, std::function<void()> cb) const;
    Sequence PrependCallback(std::function<void()> cb) const;

    operator Tween() const { return Tween(_id); }

private:
    enum class Op { Append, Join, Insert, Prepend };
    Sequence Add(Op op, TweenId child, float time) const;
};

namespace Sequences {
Sequence Create();
}

}  // namespace engine
