/*
 * Keeps tweens, sequences and delayed calls in reusable slots and moves them forward once per
 * frame. OnAfterUpdate gives each running top-level tween its time step through Advance, which
 * renders the new position: a tweener applies an eased value, while a sequence walks its timeline
 * and renders its children at their local times. Callbacks run in the middle of this and may end
 * or create tweens, so the code checks index and generation again before it goes on with a tween.
 * Released slots keep their closures until Compact clears them and puts them on the free list.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

using detail::kNoTween;
using detail::SequenceItem;
using detail::TweenCore;
using detail::TweenKind;

namespace {

// Frame times are float; positions summed from them may fall a hair short of a boundary.
constexpr double kEps = 1e-6;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Numbers the managers from 1, so a default handle, whose owner is 0, matches none, and a handle
// from an earlier manager does not resolve in a later one.
std::atomic<uint32_t> g_owners{0};

// Where `local` seconds (after the delay) fall: loop k and progress p in it. A loop owns
// (k*d, (k+1)*d], so a boundary shows the end of the loop that reached it.
void Locate(const TweenCore& c, double local, int& k, float& p, bool& done) {
    const double d = c.duration;
    // With no length the tween is over at once; the last loop index is reported so that Yoyo and
    // Incremental still show their final state.
    if (d <= 0) {
        done = true;
        k = c.loops > 0 ? c.loops - 1 : 0;
        p = 1.0f;
        return;
    }
    if (c.loops > 0 && local >= d * c.loops - kEps) {
        done = true;
        k = c.loops - 1;
        p = 1.0f;
        return;
    }
    done = false;
    // With d = 2 and loops left to play, local = 4 gives ceil(2 - 1e-9) - 1 = 1 and p = (4 - 2) /
    // 2 = 1, the end of loop 1. At local = 0 the result is -1, which the clamp below raises to 0.
    double kk = std::ceil(local / d - 1e-9) - 1.0;
    kk = std::clamp(kk, 0.0, static_cast<double>(std::numeric_limits<int>::max() - 1));
    k = static_cast<int>(kk);
    p = static_cast<float>(std::clamp((local - kk * d) / d, 0.0, 1.0));
}

}  // namespace

namespace detail {
double TweenCore::Total() const {
    // Infinite loops are stored as a negative count, which would make the product below negative.
    if (loops < 0) return kInf;
    return delay + duration * loops;
}
}  // namespace detail

TweenManager::TweenManager() : _owner(++g_owners) {
    _cores.reserve(static_cast<size_t>(_capTweeners + _capSequences));
    _order.reserve(static_cast<size_t>(_capTweeners + _capSequences));
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() { return Runtime::Current().System<TweenManager>(); }

TweenManager* TweenManager::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindSystem<TweenManager>() : nullptr;
}

void TweenManager::Warn(std::string_view text) const {
    if (_log != LogBehaviour::ErrorsOnly) Log::Warning(text);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TweenManager::Init(bool recycle, bool safeMode, LogBehaviour log) {
    _recycle = recycle;
    _safeMode = safeMode;
    _log = log;
}

void TweenManager::SetCapacity(int tweeners, int sequences) {
    _capTweeners = std::max(0, tweeners);
    _capSequences = std::max(0, sequences);
    // The slots are one pool for all kinds: capacities of 200 and 50 give 250 slots that either
    // may use. A smaller request later lowers the warning thresholds but removes no slots.
    const size_t want = static_cast<size_t>(_capTweeners) + static_cast<size_t>(_capSequences);
    _cores.reserve(want);
    _order.reserve(want);
    _free.reserve(want);
    _pendingFree.reserve(want);
    while (_cores.size() < want) {
        // The index is recorded before the core is added, so it equals the position the new core
        // will take.
        _free.push_back(static_cast<uint32_t>(_cores.size()));
        _cores.push_back(std::make_unique<TweenCore>());
    }
}

// ---------------------------------------------------------------------------------------------
// Storage

uint32_t TweenManager::Allocate(TweenKind kind) {
    uint32_t idx;
    if (!_free.empty()) {
        idx = _free.back();
        _free.pop_back();
    } else {
        idx = static_cast<uint32_t>(_cores.size());
        // Each core is its own heap object, so references held by a render in progress survive the
        // growth of this vector when a callback creates a tween.
        _cores.push_back(std::make_unique<TweenCore>());
    }
    TweenCore& c = *_cores[idx];
    // The generation must survive the reset below; going back to the default could make old
    // handles to this slot match the new tween.
    const uint32_t generation = c.generation;
    c = TweenCore{};
    c.generation = generation;
    c.alive = true;
    c.kind = kind;
    c.ease = kind == TweenKind::Sequence ? Ease::Linear : _defaultEase;
    // OnAfterUpdate skips a tween in its creation frame, which leaves the rest of that frame for
    // settings and for adding it to a sequence.
    c.createdFrame = Time::frameCount();
    _order.push_back(idx);
    if (kind == TweenKind::Sequence) {
        // The capacity is only a warning threshold, reported once per manager; allocation goes
        // ahead either way.
        if (++_sequences > _capSequences && !_warnedSequences) {
            _warnedSequences = true;
            Log::Warningf("Tween capacity of {} sequences exceeded; growing it", _capSequences);
        }
    } else if (++_tweeners > _capTweeners && !_warnedTweeners) {
        _warnedTweeners = true;
        Log::Warningf("Tween capacity of {} tweens exceeded; growing it", _capTweeners);
    }
    return idx;
}

bool TweenManager::Alive(uint32_t idx, uint32_t generation) const {
    if (idx >= _cores.size()) return false;
    const TweenCore& c = *_cores[idx];
    return c.alive && c.generation == generation;
}

TweenCore* TweenManager::Get(TweenId id) {
    if (id.owner != _owner || id.generation == 0 || id.index >= _cores.size()) return nullptr;
    TweenCore* c = _cores[id.index].get();
    return c->alive && c->generation == id.generation ? c : nullptr;
}

// Ends a tween without any callback. Its storage is cleared and reused after the next
// compaction, so a callback that is running now keeps its closure.
void TweenManager::Release(uint32_t idx) {
    TweenCore& c = *_cores[idx];
    // Ending a tween twice is harmless to the pool: the slot enters _pendingFree only once and the
    // counters drop only once.
    if (!c.alive) return;
    c.alive = false;
    // The new generation makes existing handles stale at once, even though the slot is not yet
    // free. On wraparound 0 is skipped because it marks an unassigned handle.
    if (++c.generation == 0) c.generation = 1;
    if (c.kind == TweenKind::Sequence) {
        --_sequences;
        // A sequence takes its children with it, and nested sequences release theirs through the
        // same recursion.
        for (const SequenceItem& it : c.items)
            if (it.child != kNoTween && Alive(it.child, it.childGeneration)) Release(it.child);
    } else {
        --_tweeners;
    }
    _pendingFree.push_back(idx);
    _orderDirty = true;
}

void TweenManager::Compact() {
    if (_orderDirty) {
        _orderDirty = false;
        // Besides ended tweens this removes those that joined a sequence, which are rendered by
        // their parent from then on. Erasing is left until after the pass because it would shift
        // the indices the frame loop is using.
        std::erase_if(_order, [this](uint32_t i) {
            const TweenCore& c = *_cores[i];
            return !c.alive || c.parent != kNoTween;
        });
    }
    for (uint32_t idx : _pendingFree) {
        TweenCore& c = *_cores[idx];
        KeepSpareValue(std::move(c.value));
        c.onStart = c.onUpdate = c.onComplete = c.onKill = nullptr;
        c.items.clear();
        c.targetToken.reset();
        c.watchToken.reset();
        c.target = nullptr;
        // Only here does a slot become available again, so a slot released during a pass can't be
        // taken by a tween created in the same pass.
        _free.push_back(idx);
    }
    _pendingFree.clear();
}

std::unique_ptr<detail::TweenValue> TweenManager::TakeSpareValue(std::type_index type) {
    auto it = _spareValues.find(type);
    if (it == _spareValues.end() || it->second.empty()) return nullptr;
    std::unique_ptr<detail::TweenValue> value = std::move(it->second.back());
    it->second.pop_back();
    return value;
}

void TweenManager::KeepSpareValue(std::unique_ptr<detail::TweenValue> value) {
    // A value whose Clear returns false is not kept and is destroyed here.
    if (!value || !value->Clear()) return;
    // The key is the dynamic type of the value, so TakeSpareValue hands back an object of exactly
    // the class asked for.
    const detail::TweenValue& v = *value;
    _spareValues[std::type_index(typeid(v))].push_back(std::move(value));
}

// ---------------------------------------------------------------------------------------------
// Creation

TweenId TweenManager::CreateTweener(std::unique_ptr<detail::TweenValue> value, float duration) {
    const uint32_t idx = Allocate(TweenKind::Tweener);
    TweenCore& c = *_cores[idx];
    c.value = std::move(value);
    c.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    return {idx, c.generation, _owner};
}

TweenId TweenManager::CreateSequence() {
    const uint32_t idx = Allocate(TweenKind::Sequence);
    return {idx, _cores[idx]->generation, _owner};
}

TweenId TweenManager::CreateCall(float delay, std::function<void()> callback, bool unscaled) {
    const uint32_t idx = Allocate(TweenKind::Call);
    TweenCore& c = *_cores[idx];
    // The wait is stored as the duration rather than the delay, and the callback as onComplete, so
    // the normal completion path fires it: a wait of 2 ends when the position reaches 2.
    c.duration = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0f;
    c.onComplete = std::move(callback);
    c.unscaled = unscaled;
    c.ease = Ease::Linear;
    return {idx, c.generation, _owner};
}

// ---------------------------------------------------------------------------------------------
// The frame

void TweenManager::OnAfterUpdate() {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    const int64_t frame = Time::frameCount();
    const size_t n = _order.size();  // tweens made during the pass wait for the next frame
    // Callbacks may append to _order and reallocate it, so the loop uses an index and a fixed
    // count instead of iterators.
    for (size_t i = 0; i < n; ++i) {
        const uint32_t idx = _order[i];
        const TweenCore& c = *_cores[idx];
        if (!c.alive || c.parent != kNoTween || !c.playing || c.createdFrame == frame) continue;
        const double dt = c.unscaled ? unscaled : scaled;
        // A started tween has nothing to do at time scale 0, but one that has not started still
        // goes through, so it can start and show its first value.
        if (dt <= 0 && c.started) continue;
        Advance(idx, dt);
    }
    Compact();
}

void TweenManager::Advance(uint32_t idx, double dt) {
    TweenCore& c = *_cores[idx];
    const uint32_t gen = c.generation;
    if (c.TargetDead()) {
        DropDeadTarget(idx);
        return;
    }
    const double total = c.Total();
    double next = c.position + dt;
    // Snapping to the exact total lets a sum of float steps finish on time: with a total of 1, a
    // position of 0.9999995 becomes 1. An infinite total is never reached.
    if (next >= total - kEps) next = total;
    c.position = next;
    Render(idx, next);
    if (!Alive(idx, gen)) return;
    // The tween ends only after its completion has been handled, so OnComplete comes before
    // OnKill.
    if (next >= total && c.completeFired) KillNow(idx, true);
}

void TweenManager::Render(uint32_t idx, double pos) {
    if (_cores[idx]->kind == TweenKind::Sequence) RenderSequence(idx, pos);
    else RenderTweener(idx, pos);
}

void TweenManager::RenderTweener(uint32_t idx, double pos) {
    TweenCore& c = *_cores[idx];
    const uint32_t gen = c.generation;
    if (c.TargetDead()) {
        DropDeadTarget(idx);
        return;
    }
    // Positions include the delay, both for top-level tweens and for children, whose span on the
    // timeline covers it.
    if (pos < c.delay - kEps) {
        // Only a sequence moves a tween back before its delay: show the start.
        if (c.started && c.kind == TweenKind::Tweener) ApplyValue(idx, Evaluate(c.ease, 0.0f), 0, false);
        return;
    }
    if (!c.started) {
        c.started = true;
        // Start runs once, when the delay is over and not at creation. A false result means the
        // tween was released, so no callback may follow.
        if (c.kind == TweenKind::Tweener && !ApplyValue(idx, 0.0f, 0, true)) return;
        Call(idx, &TweenCore::onStart, "OnStart");
        if (!Alive(idx, gen)) return;
    }
    int k = 0;
    float p = 0.0f;
    bool done = false;
    Locate(c, std::max(0.0, pos - c.delay), k, p, done);
    if (c.kind == TweenKind::Tweener) {
        // In a Yoyo with duration 1, position 1.25 falls in loop 1 with p = 0.25; odd loops run
        // backwards, so the ease is evaluated at 0.75.
        const bool backwards = c.loopType == LoopType::Yoyo && k % 2 == 1;
        const int increments = c.loopType == LoopType::Incremental ? k : 0;
        if (!ApplyValue(idx, Evaluate(c.ease, backwards ? 1.0f - p : p), increments, false)) return;
    }
    Call(idx, &TweenCore::onUpdate, "OnUpdate");
    if (!Alive(idx, gen)) return;
    // A sequence can render a finished child again, so the flag keeps OnComplete from repeating
    // until Rewind clears it for the next loop.
    if (done && !c.completeFired) {
        c.completeFired = true;
        Call(idx, &TweenCore::onComplete, "OnComplete");
    }
}

bool TweenManager::ApplyValue(uint32_t idx, float eased, int increments, bool start) {
    TweenCore& c = *_cores[idx];
    if (!c.value) return true;
    try {
        if (start) c.value->Start(c.relative);
        else c.value->Apply(eased, increments);
        return true;
    } catch (const MissingReferenceException& e) {
        // With safe mode on, the loss of an object is mentioned only at the Verbose level; with it
        // off, it is a warning.
        if (!_safeMode) Warn(fmt::format("A tween reached a destroyed object and was killed ({})", e.what()));
        else if (_log == LogBehaviour::Verbose) Log::Infof("Safe mode ended a tween: {}", e.what());
    } catch (...) {
        Log::CurrentException("tween setter");
    }
    // Whatever was thrown, the tween ends without OnKill, and the false result tells the caller to
    // stop working on it.
    Release(idx);
    return false;
}

void TweenManager::DropDeadTarget(uint32_t idx) {
    if (!_safeMode) Warn("A tween's target was destroyed; the tween was killed");
    else if (_log == LogBehaviour::Verbose) Log::Info("Safe mode ended a tween whose target was destroyed");
    Release(idx);
}

void TweenManager::Call(uint32_t idx, std::function<void()> TweenCore::*which, const char* what) {
    // The mute count is raised while a sequence is repositioned for a new loop, so values move but
    // no user callback runs.
    if (_muted) return;
    TweenCore& c = *_cores[idx];
    if (!(c.*which)) return;
    // Moved out while it runs, so the callback may replace itself or end its tween.
    std::function<void()> fn = std::move(c.*which);
    // A moved-from function has an unspecified state; clearing it lets the check at the end tell
    // whether the callback installed a replacement.
    c.*which = nullptr;
    const uint32_t gen = c.generation;
    try {
        fn();
    } catch (...) {
        Log::CurrentException(fmt::format("tween {} callback", what));
    }
    // The callback is put back for later use, such as the next OnUpdate, unless its tween has
    // ended or a new callback was set meanwhile. An exception is logged and does not end the
    // tween.
    if (c.alive && c.generation == gen && !(c.*which)) c.*which = std::move(fn);
}

void TweenManager::CallItem(const std::function<void()>& cb) {
    if (_muted || !cb) return;
    try {
        cb();
    } catch (...) {
        Log::CurrentException("sequence callback");
    }
}

// ---------------------------------------------------------------------------------------------
// Sequences

void TweenManager::StartSequence(TweenCore& s) {
    s.started = true;
    // Segment relies on items being ordered by start. The stable sort keeps items with equal
    // starts in the order they hold in the list, and the list no longer changes after this point.
    std::stable_sort(s.items.begin(), s.items.end(),
                     [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
}

void TweenManager::RenderSequence(uint32_t idx, double pos) {
    TweenCore& s = *_cores[idx];
    const uint32_t gen = s.generation;
    if (s.TargetDead()) {
        DropDeadTarget(idx);
        return;
    }
    if (pos < s.delay - kEps) {
        // A parent sequence going backwards can place this one before its delay, which shows the
        // start of its timeline.
        if (s.started) MoveSequence(idx, 0.0);
        return;
    }
    if (!s.started) {
        StartSequence(s);
        Call(idx, &TweenCore::onStart, "OnStart");
        if (!Alive(idx, gen)) return;
    }
    const double total = s.Infinite() ? kInf : s.duration * s.loops;
    // The delay is removed here, so MoveSequence and everything below it work with time since the
    // delay ended, limited to the last loop's end.
    const double target = std::min(std::max(0.0, pos - s.delay), total);
    MoveSequence(idx, target);
    if (!Alive(idx, gen)) return;
    Call(idx, &TweenCore::onUpdate, "OnUpdate");
    if (!Alive(idx, gen)) return;
    if (!s.Infinite() && target >= total - kEps && !s.completeFired) {
        s.completeFired = true;
        Call(idx, &TweenCore::onComplete, "OnComplete");
    }
}

// Moves the sequence to `target` seconds after its delay, loop by loop.
void TweenManager::MoveSequence(uint32_t idx, double target) {
    TweenCore& s = *_cores[idx];
    const uint32_t gen = s.generation;
    const double d = s.duration;
    if (d <= 0) {
        // An empty or instant timeline: everything sits at 0 and plays once.
        if (s.seqFresh) Segment(idx, 0.0, 0.0, true);
        s.seqFresh = false;
        return;
    }
    // Each pass finishes one loop before entering the next, so a long step skips no items: with d
    // = 1, moving from 0.8 to 2.3 plays 0.8 to 1, then 0 to 1, then 0 to 0.3. The guard bounds the
    // number of loops crossed in one call.
    for (int guard = 0; guard < 1'000'000 && Alive(idx, gen); ++guard) {
        const double loopStart = s.seqLoop * d;
        const double loopEnd = loopStart + d;
        const bool more = s.Infinite() || s.seqLoop + 1 < s.loops;
        // Landing on a boundary stays in the loop that ends there; the next loop opens only once
        // the target is past it.
        if (target > loopEnd + kEps && more) {
            SegmentTo(idx, loopEnd);
            if (!Alive(idx, gen)) return;
            ++s.seqLoop;
            s.seqFresh = true;
            // A Yoyo loop begins where the last one ended, so the timeline position is kept; the
            // other types jump back to 0 and must reset their children first.
            if (s.loopType != LoopType::Yoyo) {
                Rewind(idx);
                s.seqQ = 0.0;
            }
            continue;
        }
        // Reached when a parent moves this sequence backwards across a loop boundary; the mirror
        // of the step above.
        if (target < loopStart - kEps && s.seqLoop > 0) {
            SegmentTo(idx, loopStart);
            if (!Alive(idx, gen)) return;
            --s.seqLoop;
            s.seqFresh = true;
            if (s.loopType != LoopType::Yoyo) {
                FastForward(idx);
                s.seqQ = d;
            }
            continue;
        }
        SegmentTo(idx, std::clamp(target, loopStart, loopEnd));
        return;
    }
}

void TweenManager::SegmentTo(uint32_t idx, double absolute) {
    TweenCore& s = *_cores[idx];
    const double d = s.duration;
    const double u = absolute - s.seqLoop * d;
    const bool backwards = s.loopType == LoopType::Yoyo && s.seqLoop % 2 == 1;
    // In a Yoyo with d = 2, an absolute time of 2.5 in loop 1 gives u = 0.5 and a timeline
    // position of 1.5.
    const double q = std::clamp(backwards ? d - u : u, 0.0, d);
    const bool fresh = s.seqFresh;
    const double from = s.seqQ;
    // The state is updated before any item runs, so a callback that completes this same sequence
    // continues from the new position.
    s.seqFresh = false;
    s.seqQ = q;
    // No movement means nothing to play, except at the opening of a loop, where items at its very
    // start are still due.
    if (from == q && !fresh) return;
    Segment(idx, from, q, fresh);
}

// Plays the timeline from `from` to `to` (either way): every item whose span meets the
// stretch is rendered, in timeline order (reversed when going back); callbacks on the way fire.
// `fresh`: the stretch opens a loop, so items exactly at its start count too.
void TweenManager::Segment(uint32_t idx, double from, double to, bool fresh) {
    TweenCore& s = *_cores[idx];
    const uint32_t gen = s.generation;
    const std::vector<SequenceItem>& items = s.items;  // fixed once the sequence started
    const size_t n = items.size();
    if (to >= from) {
        for (size_t i = 0; i < n; ++i) {
            const SequenceItem& it = items[i];
            // The end test is strict so that neighbouring stretches don't fire a callback twice:
            // one at 1.0 fires in the stretch 0.5 to 1.0, but not in 1.0 to 1.5, where its end is
            // not beyond the start.
            const bool touched = it.start <= to + kEps && (it.end > from + kEps || (fresh && it.end >= from - kEps));
            if (!touched) continue;
            if (it.child == kNoTween) CallItem(it.callback);
            else RenderItem(it, std::clamp(to - it.start, 0.0, it.end - it.start));
            // A callback or a child may have ended this sequence; the remaining items must then
            // not play.
            if (!Alive(idx, gen)) return;
        }
    } else {
        for (size_t i = n; i-- > 0;) {
            const SequenceItem& it = items[i];
            // Mirror of the forward test; the clamp below gives 0 for a child passed over
            // completely, which takes it back to its start.
            const bool touched = it.end >= to - kEps && (it.start < from - kEps || (fresh && it.start <= from + kEps));
            if (!touched) continue;
            if (it.child == kNoTween) CallItem(it.callback);
            else RenderItem(it, std::clamp(to - it.start, 0.0, it.end - it.start));
            if (!Alive(idx, gen)) return;
        }
    }
}

void TweenManager::RenderItem(const SequenceItem& item, double pos) {
    if (!Alive(item.child, item.childGeneration)) return;  // its target died: skipped
    // The position is local to the child and includes its delay, which Render takes off.
    Render(item.child, pos);
}

// Back to the start of the timeline for a restarting loop; callbacks are held back.
void TweenManager::Rewind(uint32_t idx) {
    TweenCore& s = *_cores[idx];
    // A counter instead of a flag, because nested sequences rewind inside this call and must not
    // lift the mute early.
    ++_muted;
    // Going from last to first lets the earliest item write last, so when several children drive
    // the same property its earliest start value remains.
    for (size_t i = s.items.size(); i-- > 0;) {
        const SequenceItem& it = s.items[i];
        if (it.child == kNoTween || !Alive(it.child, it.childGeneration)) continue;
        TweenCore& c = *_cores[it.child];
        if (c.kind == TweenKind::Sequence) {
            if (c.started) Rewind(it.child);
            c.seqLoop = 0;
            c.seqQ = 0.0;
            c.seqFresh = true;
        } else if (c.started) {
            Render(it.child, 0.0);
        }
        // Cleared after the render, since rendering a child of zero length at 0 marks it complete
        // again. OnComplete can then fire in the next loop.
        c.completeFired = false;
    }
    --_muted;
}

// To the end of the timeline, for a restarting loop entered backwards by a yoyo parent.
void TweenManager::FastForward(uint32_t idx) {
    TweenCore& s = *_cores[idx];
    ++_muted;
    // First to last, so where children share a property the latest item's end value remains.
    for (size_t i = 0; i < s.items.size(); ++i) {
        const SequenceItem& it = s.items[i];
        if (it.child == kNoTween || !Alive(it.child, it.childGeneration)) continue;
        Render(it.child, it.end - it.start);
    }
    --_muted;
}

// A delay of 0.5 with a duration of 1 and 3 loops takes 3.5 seconds on the parent's timeline.
double TweenManager::ChildSpan(const TweenCore& c) const { return c.delay + c.duration * std::max(1, c.loops); }

void TweenManager::SequenceAdd(TweenId seqId, Placement where, TweenId childId, float time) {
    TweenCore* s = Get(seqId);
    if (!s || s->kind != TweenKind::Sequence) return;
    if (s->started) {
        Warn("A sequence can't be changed once it has started");
        return;
    }
    TweenCore* c = Get(childId);
    if (!c) {
        Warn("Sequence: the tween to add is no longer active");
        return;
    }
    if (c == s || c->parent != kNoTween) {
        Warn("Sequence: the tween is already in a sequence");
        return;
    }
    // A tween still waiting in its delay has not started but has already used up time, so the
    // position is checked as well.
    if (c->started || c->position > 0) {
        Warn("Sequence: a tween that has started can't be added");
        return;
    }
    // Walks up through the sequences that contain this one. A cycle would leave the parent walks
    // and the recursive release without an end.
    for (uint32_t p = s->parent; p != kNoTween; p = _cores[p]->parent)
        if (p == childId.index) {
            Warn("Sequence: a sequence can't contain itself");
            return;
        }
    if (c->Infinite()) {
        Warn("Sequence: a tween with infinite loops plays once inside a sequence");
        // An infinite span would leave no end for the item or the timeline, so this must happen
        // before the span is computed.
        c->loops = 1;
    }
    const double span = ChildSpan(*c);
    // From here on the frame loop and the direct controls pass this tween over, and only its
    // sequence renders it. Its handle stays valid.
    c->parent = seqId.index;
    c->playing = true;
    _orderDirty = true;
    SequenceItem item;
    item.child = childId.index;
    item.childGeneration = childId.generation;
    switch (where) {
        case Placement::Append: item.start = s->duration; break;
        // Join starts together with the item or interval added last, wherever that was placed.
        case Placement::Join: item.start = s->lastStart; break;
        case Placement::Insert: item.start = std::isfinite(time) ? std::max(0.0, static_cast<double>(time)) : 0.0; break;
        case Placement::Prepend:
            // Everything already placed moves later by the new span: with items ending at 3 and a
            // span of 1, they now end at 4 and the new item takes 0 to 1.
            for (SequenceItem& it : s->items) {
                it.start += span;
                it.end += span;
            }
            s->duration += span;
            item.start = 0.0;
            break;
    }
    item.end = item.start + span;
    s->lastStart = item.start;
    // An Insert past the end leaves a gap: a span of 1 inserted at 5 stretches a timeline of 3 to
    // 6.
    s->duration = std::max(s->duration, item.end);
    // Placed at the front so that the stable sort keeps it ahead of other items that also start at
    // 0.
    if (where == Placement::Prepend) s->items.insert(s->items.begin(), std::move(item));
    else s->items.push_back(std::move(item));
}

void TweenManager::SequenceInterval(TweenId seqId, bool prepend, float seconds) {
    TweenCore* s = Get(seqId);
    if (!s || s->kind != TweenKind::Sequence) return;
    if (s->started) {
        Warn("A sequence can't be changed once it has started");
        return;
    }
    const double span = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    if (prepend) {
        for (SequenceItem& it : s->items) {
            it.start += span;
            it.end += span;
        }
        s->lastStart = 0.0;
    } else {
        // An interval has no item of its own, only time. Appending 1 second to a timeline of 3
        // makes a following Join start at 3, alongside the interval, and a following Append at 4.
        s->lastStart = s->duration;
    }
    s->duration += span;
}

void TweenManager::SequenceCallback(TweenId seqId, Placement where, float time, std::function<void()> cb) {
    TweenCore* s = Get(seqId);
    if (!s || s->kind != TweenKind::Sequence) return;
    if (s->started) {
        Warn("A sequence can't be changed once it has started");
        return;
    }
    SequenceItem item;
    item.callback = std::move(cb);
    switch (where) {
        case Placement::Append: item.start = s->duration; break;
        case Placement::Join: item.start = s->lastStart; break;
        case Placement::Insert: item.start = std::isfinite(time) ? std::max(0.0, static_cast<double>(time)) : 0.0; break;
        case Placement::Prepend: item.start = 0.0; break;
    }
    // A callback is a point without length, so prepending one shifts nothing.
    item.end = item.start;
    s->lastStart = item.start;
    s->duration = std::max(s->duration, item.end);
    if (where == Placement::Prepend) s->items.insert(s->items.begin(), std::move(item));
    else s->items.push_back(std::move(item));
}

// ---------------------------------------------------------------------------------------------
// Control

void TweenManager::KillNow(uint32_t idx, bool fireOnKill) {
    // OnKill runs while the tween is still alive. If it kills the same tween again, the callback
    // slot is already empty and the second release returns early.
    if (fireOnKill) Call(idx, &TweenCore::onKill, "OnKill");
    Release(idx);
}

void TweenManager::CompleteNow(uint32_t idx) {
    TweenCore& c = *_cores[idx];
    const uint32_t gen = c.generation;
    if (c.TargetDead()) {
        DropDeadTarget(idx);
        return;
    }
    double goal = c.Total();
    if (c.Infinite()) {
        // Infinite loops complete at the end of the loop they are in.
        if (c.kind == TweenKind::Sequence) {
            // In the third loop seqLoop is 2, so with a delay of 0.5 and a duration of 1.5 the
            // goal is 0.5 + 3 * 1.5 = 5.
            goal = c.delay + (c.seqLoop + 1) * c.duration;
        } else {
            int k = 0;
            float p = 0.0f;
            bool done = false;
            Locate(c, std::max(0.0, c.position - c.delay), k, p, done);
            goal = c.delay + (k + 1.0) * c.duration;
        }
    }
    c.position = goal;
    Render(idx, goal);
    if (!Alive(idx, gen)) return;
    // An infinite tween does not complete while rendering, so OnComplete is fired here; for a
    // finite one Render has usually done so already.
    if (!c.completeFired) {
        c.completeFired = true;
        Call(idx, &TweenCore::onComplete, "OnComplete");
        if (!Alive(idx, gen)) return;
    }
    KillNow(idx, true);
}

void TweenManager::Kill(TweenId id, bool complete) {
    TweenCore* c = Get(id);
    if (!c) return;
    if (c->parent != kNoTween) {
        Warn("A tween inside a sequence can't be controlled on its own; use its sequence");
        return;
    }
    if (complete) CompleteNow(id.index);
    else if (c->TargetDead()) DropDeadTarget(id.index);
    else KillNow(id.index, true);
}

void TweenManager::Complete(TweenId id) {
    TweenCore* c = Get(id);
    if (!c) return;
    if (c->parent != kNoTween) {
        Warn("A tween inside a sequence can't be controlled on its own; use its sequence");
        return;
    }
    CompleteNow(id.index);
}

void TweenManager::SetPlaying(TweenId id, bool playing) {
    TweenCore* c = Get(id);
    if (!c) return;
    if (c->parent != kNoTween) {
        Warn("A tween inside a sequence can't be controlled on its own; use its sequence");
        return;
    }
    // Only the frame loop reads this flag, and the position is left alone, so Play resumes where
    // Pause stopped.
    c->playing = playing;
}

bool TweenManager::IsPlaying(TweenId id) {
    const TweenCore* c = Get(id);
    if (!c) return false;
    while (c->parent != kNoTween) c = _cores[c->parent].get();
    // The answer comes from the outermost sequence, because a child can't be paused on its own.
    return c->playing;
}

// Ends the matching top-level tweens and returns how many, leaving out those dropped because their
// target was dead.
template <class Pred>
int TweenManager::EndTopLevel(Pred&& pred, bool complete) {
    // Picked first, then ended: callbacks may end or make tweens. The list is taken out of the
    // member while in use, as a callback may end tweens by target too.
    std::vector<Match> matches = std::move(_matches);
    matches.clear();
    for (uint32_t idx : _order) {
        const TweenCore& c = *_cores[idx];
        // The generation is kept with the index because an earlier callback may end a later match
        // before its turn.
        if (c.alive && c.parent == kNoTween && pred(c)) matches.push_back({idx, c.generation});
    }
    int n = 0;
    for (const Match& m : matches) {
        if (!Alive(m.idx, m.gen)) continue;
        if (_cores[m.idx]->TargetDead()) {
            DropDeadTarget(m.idx);  // for a target, an older object at the same address
            continue;
        }
        if (complete) CompleteNow(m.idx);
        else KillNow(m.idx, true);
        ++n;
    }
    matches.clear();
    // Handing the list back keeps its storage for the next call.
    _matches = std::move(matches);
    return n;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Tweens without a target store nullptr, so a null argument would otherwise match all of them.
    if (!target) return 0;
    return EndTopLevel([&](const TweenCore& c) { return c.target == target; }, complete);
}

int TweenManager::CompleteTarget(const void* target) { return KillTarget(target, true); }

int TweenManager::KillId(std::string_view id, bool complete) {
    // Tweens without an id are skipped, even when the argument is empty too.
    return EndTopLevel([&](const TweenCore& c) { return !c.id.empty() && c.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return EndTopLevel([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target) {
    if (!target) return false;
    for (uint32_t idx : _order) {
        const TweenCore& c = *_cores[idx];
        // A new object may occupy the address of a destroyed one, so a tween with a dead target
        // doesn't count.
        if (c.alive && c.parent == kNoTween && c.target == target && !c.TargetDead()) return true;
    }
    return false;
}

int TweenManager::PlayingCount() const {
    int n = 0;
    for (uint32_t idx : _order) {
        const TweenCore& c = *_cores[idx];
        // A sequence counts as one however many children it has, and tweens still in their delay
        // are included.
        if (c.alive && c.parent == kNoTween && c.playing) ++n;
    }
    return n;
}

}  // namespace engine
