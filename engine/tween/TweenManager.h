#pragma once
// Runs every tween, sequence and delayed call of the runtime once per frame, after the
// update phase and before routines resume, in creation order. A tween created during a
// frame's update (or by a tween callback) is first advanced in the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

namespace detail {
struct TweenCore;
struct SequenceItem;
class TweenValue;
enum class TweenKind : uint8_t;
}  // namespace detail

class TweenManager final : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;

    // The current runtime's manager (created on first use) / nullptr when there is none yet.
    static TweenManager& Current();
    static TweenManager* Find();

    void OnAfterUpdate() override;

    // --- settings ---
    void Init(bool recycle, bool safeMode, LogBehaviour log);
    void SetCapacity(int tweeners, int sequences);
    bool recycle() const { return _recycle; }
    bool safeMode() const { return _safeMode; }
    void SetSafeMode(bool on) { _safeMode = on; }
    LogBehaviour logBehaviour() const { return _log; }
    void SetLogBehaviour(LogBehaviour b) { _log = b; }
    Ease defaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease e) { _defaultEase = e; }

    // --- creation ---
    // A value of type V built from args, in the storage of an ended tween's value of that type
    // when there is one (steady tweening allocates nothing).
    template <class V, class... Args>
    std::unique_ptr<detail::TweenValue> MakeValue(Args&&... args) {
        std::unique_ptr<detail::TweenValue> value = TakeSpareValue(typeid(V));
        if (!value) return std::make_unique<V>(std::forward<Args>(args)...);
        static_cast<V&>(*value) = V(std::forward<Args>(args)...);
        return value;
    }
    TweenId CreateTweener(std::unique_ptr<detail::TweenValue> value, float duration);
    TweenId CreateSequence();
    TweenId CreateCall(float delay, std::function<void()> callback, bool unscaled);

    // The stored state behind a handle; nullptr when the handle is stale.
    detail::TweenCore* Get(TweenId id);

    // --- control (a stale id does nothing) ---
    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    void SetPlaying(TweenId id, bool playing);
    bool IsPlaying(TweenId id);
    int KillTarget(const void* target, bool complete);
    int CompleteTarget(const void* target);
    int KillId(std::string_view id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* target);

    // --- sequences ---
    enum class Placement { Append, Join, Insert, Prepend };
    void SequenceAdd(TweenId seq, Placement where, TweenId child, float time);
    void SequenceInterval(TweenId seq, bool prepend, float seconds);
    void SequenceCallback(TweenId seq, Placement where, float time, std::function<void()> cb);

    // --- counts ---
    int ActiveTweeners() const { return _tweeners; }  // tweens and delayed calls
    int ActiveSequences() const { return _sequences; }
    int PlayingCount() const;
    size_t StorageSize() const { return _cores.size(); }

    // Logs a misuse warning unless the log behaviour is ErrorsOnly.
    void Warn(std::string_view text) const;

private:
    struct Match {
        uint32_t idx, gen;
    };

    std::unique_ptr<detail::TweenValue> TakeSpareValue(std::type_index type);
    void KeepSpareValue(std::unique_ptr<detail::TweenValue> value);
    uint32_t Allocate(detail::TweenKind kind);
    bool Alive(uint32_t idx, uint32_t generation) const;
    void Release(uint32_t idx);
    void DropDeadTarget(uint32_t idx);
    void KillNow(uint32_t idx, bool fireOnKill);
    void CompleteNow(uint32_t idx);
    // Kills (or completes) each live top-level tween that pred picks; how many it ended.
    template <class Pred>
    int EndTopLevel(Pred&& pred, bool complete);
    void Advance(uint32_t idx, double dt);
    void Render(uint32_t idx, double pos);
    void RenderTweener(uint32_t idx, double pos);
    void RenderSequence(uint32_t idx, double pos);
    void MoveSequence(uint32_t idx, double target);
    void SegmentTo(uint32_t idx, double absolute);
    void Segment(uint32_t idx, double from, double to, bool fresh);
    void RenderItem(const detail::SequenceItem& item, double pos);
    void Rewind(uint32_t idx);
    void FastForward(uint32_t idx);
    void StartSequence(detail::TweenCore& s);
    bool ApplyValue(uint32_t idx, float eased, int increments, bool start);
    void Call(uint32_t idx, std::function<void()> detail::TweenCore::*which, const char* what);
    void CallItem(const std::function<void()>& cb);
    void Compact();
    double ChildSpan(const detail::TweenCore& c) const;

    std::vector<std::unique_ptr<detail::TweenCore>> _cores;  // stable addresses
    std::vector<uint32_t> _order;        // top-level tweens, creation order
    std::vector<uint32_t> _free;         // reusable slots
    std::vector<uint32_t> _pendingFree;  // released; reusable after the next compaction
    // Cleared values of ended tweens by type, for MakeValue.
    std::unordered_map<std::type_index, std::vector<std::unique_ptr<detail::TweenValue>>> _spareValues;
    std::vector<Match> _matches;  // EndTopLevel's list, kept for its capacity
    uint32_t _owner;
    bool _orderDirty = false;
    int _muted = 0;  // > 0 while rewinding: callbacks are held back
    int _tweeners = 0, _sequences = 0;
    int _capTweeners = 200, _capSequences = 50;
    bool _warnedTweeners = false, _warnedSequences = false;
    bool _recycle = false;
    bool _safeMode = true;
    LogBehaviour _log = LogBehaviour::Default;
    Ease _defaultEase = Ease::OutQuad;
};

}  // namespace engine
