#pragma once
// The stored state of one tween, sequence or delayed call (internal to the tween manager).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine::detail {

inline constexpr uint32_t kNoTween = UINT32_MAX;

enum class TweenKind : uint8_t { Tweener, Sequence, Call };

struct SequenceItem {
    uint32_t child = kNoTween;   // kNoTween: a callback
    uint32_t childGeneration = 0;
    double start = 0, end = 0;   // on the sequence's timeline
    std::function<void()> callback;
};

struct TweenCore {
    uint32_t generation = 1;
    bool alive = false;
    TweenKind kind = TweenKind::Tweener;

    // Settings
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: infinite
    bool unscaled = false;
    bool relative = false;
    double delay = 0;
    double duration = 0;  // one loop; a sequence's timeline
    const void* target = nullptr;
    std::shared_ptr<LifeToken> targetToken;  // set when the target is an engine object
    // The engine object a shortcut's getter and setter hold raw: watched even when SetTarget
    // names another target, so they never reach it once it is gone.
    std::shared_ptr<LifeToken> watchToken;
    std::string id;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
    std::unique_ptr<TweenValue> value;

    // State
    bool playing = true;
    bool started = false;
    bool completeFired = false;
    double position = 0;  // since creation, delay included (top level only)
    int64_t createdFrame = 0;
    uint32_t parent = kNoTween;

    // Sequence
    std::vector<SequenceItem> items;
    double lastStart = 0;
    int seqLoop = 0;
    double seqQ = 0;  // position on the timeline within the current loop
    bool seqFresh = true;

    bool TargetDead() const { return (targetToken && !targetToken->alive) || (watchToken && !watchToken->alive); }
    bool Infinite() const { return loops < 0; }
    // Delay plus every loop; infinity for infinite loops.
    double Total() const;
};

}  // namespace engine::detail
