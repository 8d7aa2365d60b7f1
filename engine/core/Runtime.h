#pragma once
// The engine runtime: owns every object and scene, runs the frame loop on a simulated clock,
// and hosts the engine systems. One runtime exists at a time (tests make one per case).
//
// One frame: pending scene load -> input -> fixed steps (FixedUpdate, physics, fixed-step
// routines) -> Update -> tweens -> invokes and routines -> LateUpdate -> end-of-frame routines
// -> deferred destruction. Within a phase components run in creation order.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/HookList.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;
class Scene;
class AsyncOperation;
class RoutineScheduler;
using SceneBuilder = std::function<void()>;

struct RuntimeOptions {
    double frameDelta = 1.0 / 60.0;  // the simulated clock's step
    std::optional<uint64_t> seed;    // random seed; the operating system's when empty
};

enum class FramePhase { Idle, SceneLoad, Input, Fixed, Update, AfterUpdate, Routines, LateUpdate, EndOfFrame, Destroy };

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current() {
        if (!s_current) [[unlikely]] ThrowNoRuntime();
        return *s_current;
    }
    static Runtime* TryCurrent() { return s_current; }

    // Frames on the simulated clock.
    void Step();
    void Step(double rawDelta);
    void StepFrames(int frames);
    // Steps whole frames until `seconds` of unscaled time have passed; returns frames run.
    int StepSeconds(double seconds);
    double FrameDelta() const { return _options.frameDelta; }
    void SetFrameDelta(double dt) { _options.frameDelta = dt; }
    FramePhase Phase() const { return _phase; }

    // The engine system of type T for this runtime, created on first use. Constant time: each
    // system type has its own slot.
    template <class T>
    T& System() {
        const size_t slot = SystemSlot<T>();
        if (slot < _systemSlots.size() && _systemSlots[slot]) [[likely]]
            return *static_cast<T*>(_systemSlots[slot]);
        return CreateSystem<T>(slot);
    }
    template <class T>
    T* FindSystem() {
        const size_t slot = SystemSlot<T>();
        return slot < _systemSlots.size() ? static_cast<T*>(_systemSlots[slot]) : nullptr;
    }

    // Application pause and focus, delivered to every live behaviour. SimulatePause runs the
    // phone's sequence (focus lost, paused, `seconds` of real and unscaled time pass without
    // frames, resumed, focus back).
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    void SimulatePause(double seconds);
    bool ApplicationPaused() const { return _paused; }

    // Scene and prefab construction: objects created while a scope is open get no hooks until
    // Awaken runs them, object by object in tree order.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };
    bool Constructing() const { return _constructionDepth > 0; }
    void Awaken(const std::vector<GameObject*>& roots);

    // Counts for tests and benchmarks.
    size_t ObjectCount() const { return _objects.size(); }
    size_t BehaviourCount() const;
    RoutineScheduler& Routines() { return *_routines; }

    // --- used by the engine's own classes ---
    GameObject* NewGameObject(std::string name, Transform* parent);
    void AttachComponent(GameObject& go, std::unique_ptr<Component> c);
    void ReplaceTransform(GameObject& go, std::unique_ptr<Transform> t);
    void SetActive(GameObject& go, bool active);
    void SetBehaviourEnabled(Behaviour& b, bool enabled);
    void OnParentChanged(GameObject& go);
    void Destroy(Object* o, float delay);
    void DestroyImmediate(Object* o);
    void DontDestroyOnLoad(GameObject* go);
    Scene& ActiveScene();
    Scene* FindScene(int handle);
    std::vector<Scene*> LoadedScenes();  // active scenes first, the surviving scene last
    std::shared_ptr<AsyncOperation> RequestSceneLoad(std::string name, SceneBuilder builder, std::string error = {});
    bool LoadSceneNow(std::string name, const SceneBuilder& builder);
    uint64_t NextInvokeId() { return ++_invokeIds; }
    void AddInvoke(Behaviour& host, std::function<void()> fn, double delay, double rate, uint64_t id);
    void CancelInvokes(Behaviour& host, uint64_t id);  // id 0: all of host
    bool HasInvokes(const Behaviour& host) const;

private:
    [[noreturn]] static void ThrowNoRuntime();
    static size_t NextSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }
    template <class T>
    T& CreateSystem(size_t slot) {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        if (_systemSlots.size() <= slot) _systemSlots.resize(slot + 1, nullptr);
        _systemSlots[slot] = &ref;
        _systems.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }

    // Token lists reused by activation changes, one per nesting level (hooks re-enter).
    using TokenList = std::vector<std::shared_ptr<LifeToken>>;
    class ScratchTokens {
    public:
        explicit ScratchTokens(Runtime& rt);
        ~ScratchTokens();
        ScratchTokens(const ScratchTokens&) = delete;
        ScratchTokens& operator=(const ScratchTokens&) = delete;
        TokenList& list;

    private:
        Runtime& _rt;
    };
    TokenList& AcquireTokens();
    void ReleaseTokens();

    struct Invoke {
        Behaviour* host;
        std::function<void()> fn;
        double due;
        double rate;  // < 0: once
        uint64_t id;
        bool cancelled;
    };
    struct DelayedDestroy {
        std::shared_ptr<LifeToken> token;
        double due;
    };
    struct PendingLoad {
        std::string name;
        SceneBuilder builder;
        std::shared_ptr<AsyncOperation> op;
    };

    void Frame(double rawDelta);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunInvokes();
    void ProcessDestroyQueue();
    void FlipActiveInHierarchy(GameObject& root, bool active, TokenList& flipped);
    void JoinHookLists(Behaviour& b);
    void ActivateSubtree(GameObject& go);
    void DeactivateSubtree(GameObject& go);
    void AwakeAndEnable(GameObject& go);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void UnsubscribeListeners(Behaviour& b);
    void DestroyObjectNow(GameObject& go);
    void SettleDyingTree(GameObject& root, const std::vector<std::shared_ptr<LifeToken>>& list);
    void DestroyComponentNow(Component& c);
    void FreeObject(GameObject& go);
    void ForgetBehaviour(Behaviour& b);
    void RescueFromPendingDestroy(GameObject& go);
    bool IsQueuedForDestroy(const GameObject& go) const;
    int _destroyNowDepth = 0;
    void UnloadAllButSurvivors();
    bool BuildScene(const std::string& name, const SceneBuilder& builder);
    void CompactBehaviours();
    void RecomputeActiveNoHooks(GameObject& go);
    void CollectSubtree(GameObject& go, std::vector<std::shared_ptr<LifeToken>>& out);
    void QueueStart(Behaviour& b);
    void DeliverPauseOrFocus(bool pause, bool value);

    RuntimeOptions _options;
    FramePhase _phase = FramePhase::Idle;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;  // [0] survives loads
    Scene* _activeScene = nullptr;
    int _nextSceneHandle = 1;
    std::vector<Behaviour*> _behaviours;  // creation order; nullptr where destroyed
    bool _behavioursDirty = false;
    std::vector<Behaviour*> _pendingStarts;
    std::vector<Behaviour*> _startBatch;
    double _fixedAccumulator = 0;
    int _maxFixedStepsPerFrame = 0;
    std::vector<std::shared_ptr<LifeToken>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<std::unique_ptr<Invoke>> _invokesList;
    uint64_t _invokeIds = 0;
    std::optional<PendingLoad> _pendingLoad;
    std::unique_ptr<RoutineScheduler> _routines;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> _systems;  // creation order
    std::vector<EngineSystem*> _systemSlots;  // by SystemSlot<T>()
    HookList _fixedUpdates{HookList::FixedUpdate};
    HookList _updates{HookList::Update};
    HookList _lateUpdates{HookList::LateUpdate};
    std::vector<std::unique_ptr<TokenList>> _tokenLists;
    size_t _tokenListsInUse = 0;
    std::vector<GameObject*> _walk;  // tree walks that run no hooks
    int _constructionDepth = 0;
    uint64_t _componentSequence = 0;
    bool _paused = false;
    bool _focused = true;
    bool _shuttingDown = false;
    static inline Runtime* s_current = nullptr;
};

}  // namespace engine
