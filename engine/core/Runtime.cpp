#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Runtime* g_current = nullptr;

std::string Where(const char* hook, const Component* c) {
    return fmt::format("{} of {} on '{}'", hook, c->TypeName(), c->gameObject() ? c->gameObject()->name() : "");
}

// Every hook call is caught here: a fault in one component ends only that call.
template <class F>
void Guard(const char* hook, const Component* c, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        Log::CurrentException(Where(hook, c));
    }
}

template <class F>
void GuardSystem(const char* hook, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        Log::CurrentException(hook);
    }
}

}  // namespace

// Hooks are protected in the component classes; the runtime reaches them through these.
struct HookAccess {
    static void Awake(Component& c) { c.Awake(); }
    static void OnDestroy(Component& c) { c.OnDestroy(); }
    static void OnEnable(Behaviour& b) { b.OnEnable(); }
    static void OnDisable(Behaviour& b) { b.OnDisable(); }
    static void Start(Behaviour& b) { b.Start(); }
    static void Update(Behaviour& b) { b.Update(); }
    static void LateUpdate(Behaviour& b) { b.LateUpdate(); }
    static void FixedUpdate(Behaviour& b) { b.FixedUpdate(); }
    static void Pause(Behaviour& b, bool v) { b.OnApplicationPause(v); }
    static void Focus(Behaviour& b, bool v) { b.OnApplicationFocus(v); }
};

Runtime::Runtime(RuntimeOptions options) : _options(options) {
    if (g_current) throw std::logic_error("only one engine runtime can exist at a time");
    g_current = this;
    Time::s = Time::State{};
    if (_options.seed) Random::InitState(*_options.seed);
    else Random::SeedFromOs();
    _routines = std::make_unique<RoutineScheduler>();

    auto survivors = std::make_unique<Scene>();
    survivors->_name = "DontDestroyOnLoad";
    survivors->_handle = -1;
    survivors->_loaded = true;
    _scenes.push_back(std::move(survivors));
    auto first = std::make_unique<Scene>();
    first->_name = "Untitled";
    first->_handle = _nextSceneHandle++;
    first->_loaded = true;
    _activeScene = first.get();
    _scenes.push_back(std::move(first));
    _behaviours.reserve(1024);
    _pendingStarts.reserve(256);
    _startBatch.reserve(256);
    _destroyQueue.reserve(64);
    Application::ClearQuitRequest();
}

Runtime::~Runtime() {
    _shuttingDown = true;
    // Objects go first (their disable and destroy hooks may still use engine systems).
    for (size_t i = _scenes.size(); i-- > 0;) {
        // Handles, not pointers: one root's hooks may destroy another at once.
        std::vector<std::shared_ptr<LifeToken>> roots;
        for (Transform* t : _scenes[i]->_roots) roots.push_back(t->gameObject()->Token());
        for (auto& tok : roots)
            if (tok->alive) DestroyObjectNow(*static_cast<GameObject*>(tok->object));
    }
    _routines->KillAll();
    _invokesList.clear();
    while (!_systems.empty()) _systems.pop_back();
    _objects.clear();
    _scenes.clear();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no engine runtime exists");
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

size_t Runtime::BehaviourCount() const {
    return static_cast<size_t>(std::count_if(_behaviours.begin(), _behaviours.end(), [](auto* b) { return b != nullptr; }));
}

// ---------------------------------------------------------------------------------------------
// Frames

void Runtime::Step() { Frame(_options.frameDelta); }
void Runtime::Step(double rawDelta) { Frame(rawDelta); }

void Runtime::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame(_options.frameDelta);
}

int Runtime::StepSeconds(double seconds) {
    const double end = Time::s.unscaledTime + seconds - 1e-9;
    int frames = 0;
    while (Time::s.unscaledTime < end) {
        Frame(_options.frameDelta);
        ++frames;
    }
    return frames;
}

template <class F>
void Runtime::ForEachBehaviour(F&& f) {
    const size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_enabledCalled || !b->_started || b->_destroyQueued || b->_gameObject->_destroying) continue;
        f(*b);
    }
}

void Runtime::Frame(double rawDelta) {
    if (!std::isfinite(rawDelta) || rawDelta < 0) rawDelta = 0;
    auto& ts = Time::s;
    ++ts.frameCount;
    ts.unscaledDeltaTime = static_cast<float>(rawDelta);
    ts.unscaledTime += rawDelta;
    ts.realtime += rawDelta;
    const double capped = std::min(rawDelta, static_cast<double>(ts.maximumDeltaTime));
    ts.deltaTime = static_cast<float>(capped * ts.timeScale);
    ts.time += ts.deltaTime;

    _phase = FramePhase::SceneLoad;
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("frame start", [&] { _systems[i].second->OnFrameStart(); });
    if (_pendingLoad) {
        PendingLoad load = std::move(*_pendingLoad);
        _pendingLoad.reset();
        LoadSceneNow(load.name, load.builder);
        load.op->_done = true;
    }

    _phase = FramePhase::Input;
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("input", [&] { _systems[i].second->OnInput(); });
    RunPendingStarts();

    _phase = FramePhase::Fixed;
    RunFixedSteps();
    RunPendingStarts();

    _phase = FramePhase::Update;
    ForEachBehaviour([](Behaviour& b) { Guard("Update", &b, [&] { HookAccess::Update(b); }); });

    _phase = FramePhase::AfterUpdate;
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("after update", [&] { _systems[i].second->OnAfterUpdate(); });

    _phase = FramePhase::Routines;
    RunInvokes();
    _routines->ResumeFrameWaits();

    _phase = FramePhase::LateUpdate;
    ForEachBehaviour([](Behaviour& b) { Guard("LateUpdate", &b, [&] { HookAccess::LateUpdate(b); }); });
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("after late update", [&] { _systems[i].second->OnAfterLateUpdate(); });

    _phase = FramePhase::EndOfFrame;
    _routines->SetPhaseEndOfFrame(true);
    _routines->ResumeEndOfFrame();
    _routines->SetPhaseEndOfFrame(false);
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("end of frame", [&] { _systems[i].second->OnEndOfFrame(); });

    _phase = FramePhase::Destroy;
    ProcessDestroyQueue();
    CompactBehaviours();
    _phase = FramePhase::Idle;
}

void Runtime::RunFixedSteps() {
    auto& ts = Time::s;
    const double fd = ts.fixedDeltaTime;
    if (fd <= 0) return;
    _fixedAccumulator += ts.deltaTime;
    const int cap = std::max(1, static_cast<int>(std::ceil(ts.maximumDeltaTime / fd)) + 1);
    int steps = 0;
    while (_fixedAccumulator + 1e-9 >= fd && steps < cap) {
        _fixedAccumulator -= fd;
        ts.fixedTime += fd;
        ts.inFixedStep = true;
        ForEachBehaviour([](Behaviour& b) { Guard("FixedUpdate", &b, [&] { HookAccess::FixedUpdate(b); }); });
        for (size_t i = 0; i < _systems.size(); ++i)
            GuardSystem("fixed step", [&] { _systems[i].second->OnFixedStep(static_cast<float>(fd)); });
        ts.inFixedStep = false;
        _routines->OnFixedStepDone();
        _routines->ResumeFixedStep();
        ++steps;
    }
    if (steps == cap) _fixedAccumulator = 0;  // too far behind: drop the rest
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
}

void Runtime::QueueStart(Behaviour& b) {
    b._startQueued = true;
    _pendingStarts.push_back(&b);
}

void Runtime::RunPendingStarts() {
    while (!_pendingStarts.empty()) {
        _startBatch.swap(_pendingStarts);
        for (size_t i = 0; i < _startBatch.size(); ++i) {
            Behaviour* b = _startBatch[i];
            if (!b) continue;
            b->_startQueued = false;
            if (b->_started || !b->_enabledCalled || b->_destroyQueued || b->_gameObject->_destroying) continue;
            b->_started = true;
            Guard("Start", b, [&] { HookAccess::Start(*b); });
        }
        _startBatch.clear();
    }
}

void Runtime::RunInvokes() {
    if (_invokesList.empty()) return;
    const double now = Time::s.time;
    const size_t n = _invokesList.size();
    for (size_t i = 0; i < n; ++i) {
        Invoke& inv = *_invokesList[i];
        if (inv.cancelled || !Time::Reached(now, inv.due)) continue;
        if (inv.rate < 0) inv.cancelled = true;
        else inv.due = inv.rate > 0 ? inv.due + inv.rate : now;
        Guard("Invoke", inv.host, [&] { inv.fn(); });
    }
    std::erase_if(_invokesList, [](const auto& i) { return i->cancelled; });
}

void Runtime::AddInvoke(Behaviour& host, std::function<void()> fn, double delay, double rate, uint64_t id) {
    if (!fn) return;
    _invokesList.push_back(std::make_unique<Invoke>(Invoke{&host, std::move(fn), Time::s.time + std::max(0.0, delay), rate, id, false}));
}

void Runtime::CancelInvokes(Behaviour& host, uint64_t id) {
    for (auto& i : _invokesList)
        if (i->host == &host && (id == 0 || i->id == id)) i->cancelled = true;
}

bool Runtime::HasInvokes(const Behaviour& host) const {
    return std::any_of(_invokesList.begin(), _invokesList.end(), [&](const auto& i) { return i->host == &host && !i->cancelled; });
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject* Runtime::NewGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->_poolIndex = _objects.size();
    _objects.push_back(std::move(owned));

    auto t = std::make_unique<Transform>();
    t->_gameObject = go;
    t->_sequence = ++_componentSequence;
    t->_awakened = true;
    go->_transform = t.get();
    go->_components.push_back(std::move(t));

    go->_constructing = Constructing();
    if (parent && parent->IsAlive()) {
        go->_scene = parent->gameObject()->_scene;
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
        go->_activeInHierarchy = parent->gameObject()->_activeInHierarchy;
    } else {
        go->_scene = _activeScene;
        _activeScene->_roots.push_back(go->_transform);
        go->_activeInHierarchy = true;
    }
    return go;
}

void Runtime::AttachComponent(GameObject& go, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = &go;
    raw->_sequence = ++_componentSequence;
    go._components.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        b->_behaviourIndex = _behaviours.size();
        _behaviours.push_back(b);
    }
    if (go._constructing || go._destroying || !go._activeInHierarchy) return;
    // Awake may destroy the component or its object at once, or deactivate the object.
    const auto keep = raw->Token();
    const auto keepObject = go.Token();
    Guard("Awake", raw, [&] { HookAccess::Awake(*raw); });
    if (!keep->alive || !keepObject->alive || go._destroying) return;
    raw->_awakened = true;
    if (auto* b = dynamic_cast<Behaviour*>(raw); b && b->_enabled && go._activeInHierarchy) EnableBehaviour(*b);
}

void Runtime::ReplaceTransform(GameObject& go, std::unique_ptr<Transform> t) {
    Transform* old = go._transform;
    Transform* fresh = t.get();
    fresh->_gameObject = &go;
    fresh->_sequence = old->_sequence;
    fresh->_awakened = true;
    fresh->_localPosition = old->_localPosition;
    fresh->_localRotation = old->_localRotation;
    fresh->_localScale = old->_localScale;
    fresh->_parent = old->_parent;
    fresh->_children = std::move(old->_children);
    for (Transform* c : fresh->_children) c->_parent = fresh;
    auto& siblings = old->Siblings();
    std::replace(siblings.begin(), siblings.end(), old, fresh);
    go._transform = fresh;
    for (auto& c : go._components)
        if (c.get() == old) {
            c = std::move(t);  // frees the old transform (handles to it read dead)
            break;
        }
}

void Runtime::EnableBehaviour(Behaviour& b) {
    if (b._enabledCalled) return;
    b._enabledCalled = true;
    const auto keep = b.Token();  // OnEnable may destroy it at once
    for (auto& l : b._listeners) Guard("subscribe", &b, [&] { l.subscribe(); });
    Guard("OnEnable", &b, [&] { HookAccess::OnEnable(b); });
    if (!keep->alive) return;
    if (!b._started && !b._startQueued && b._enabledCalled) QueueStart(b);
}

void Runtime::DisableBehaviour(Behaviour& b) {
    if (!b._enabledCalled) return;
    b._enabledCalled = false;
    // If OnDisable destroys it at once, ForgetBehaviour unsubscribes before it is freed.
    b._unsubscribePending = true;
    const auto keep = b.Token();
    Guard("OnDisable", &b, [&] { HookAccess::OnDisable(b); });
    if (!keep->alive) return;
    UnsubscribeListeners(b);
}

void Runtime::UnsubscribeListeners(Behaviour& b) {
    if (!b._unsubscribePending) return;
    b._unsubscribePending = false;
    for (auto& l : b._listeners) Guard("unsubscribe", &b, [&] { l.unsubscribe(); });
}

void Runtime::SetBehaviourEnabled(Behaviour& b, bool enabled) {
    b._enabled = enabled;
    GameObject* go = b._gameObject;
    if (!go || go->_constructing) return;
    if (enabled) {
        if (go->_activeInHierarchy && b._awakened && !go->_destroying && !b._destroyQueued) EnableBehaviour(b);
    } else {
        DisableBehaviour(b);  // routines keep running
    }
}

void Runtime::AwakeAndEnable(GameObject& go) {
    // Hooks may destroy components or the object at once: walk handles, not the live list.
    // Components added meanwhile ran their own hooks in AddComponent.
    const auto keepObject = go.Token();
    std::vector<std::shared_ptr<LifeToken>> comps;
    comps.reserve(go._components.size());
    for (auto& c : go._components) comps.push_back(c->Token());
    for (auto& tok : comps) {
        if (!keepObject->alive || go._destroying || !go._activeInHierarchy) return;
        if (!tok->alive) continue;
        auto* c = static_cast<Component*>(tok->object);
        if (c->_destroyed || c->_destroyQueued) continue;
        if (!c->_awakened) {
            Guard("Awake", c, [&] { HookAccess::Awake(*c); });
            if (!keepObject->alive || go._destroying) return;  // it destroyed its own object: no further hooks
            if (!tok->alive) continue;
            c->_awakened = true;
        }
        if (auto* b = dynamic_cast<Behaviour*>(c); b && b->_enabled && !go._destroying && go._activeInHierarchy)
            EnableBehaviour(*b);
    }
}

void Runtime::CollectSubtree(GameObject& go, std::vector<std::shared_ptr<LifeToken>>& out) {
    out.push_back(go.Token());
    for (Transform* c : go._transform->_children) CollectSubtree(*c->gameObject(), out);
}

void Runtime::RecomputeActiveNoHooks(GameObject& go) {
    const Transform* p = go._transform->_parent;
    go._activeInHierarchy = go._activeSelf && (!p || p->gameObject()->_activeInHierarchy);
    for (Transform* c : go._transform->_children) RecomputeActiveNoHooks(*c->gameObject());
}

// Sets the hierarchy flag of every object under `root` whose state flips, all before any hook
// runs, so every hook sees the final state of the whole tree; returns them in tree order.
std::vector<std::shared_ptr<LifeToken>> Runtime::FlipActiveInHierarchy(GameObject& root, bool active) {
    std::vector<std::shared_ptr<LifeToken>> list;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (active ? !g->_activeSelf : !g->_activeInHierarchy) continue;
        g->_activeInHierarchy = active;
        list.push_back(g->Token());
        auto& ch = g->_transform->_children;
        for (size_t i = ch.size(); i-- > 0;) stack.push_back(ch[i]->gameObject());
    }
    return list;
}

void Runtime::ActivateSubtree(GameObject& root) {
    for (auto& tok : FlipActiveInHierarchy(root, true)) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        if (!g->_destroying && g->_activeInHierarchy && !g->_constructing) AwakeAndEnable(*g);
    }
}

void Runtime::DeactivateSubtree(GameObject& root) {
    for (auto& tok : FlipActiveInHierarchy(root, false)) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        for (size_t i = 0; tok->alive && i < g->_components.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(g->_components[i].get())) {
                const auto keep = b->Token();
                DisableBehaviour(*b);
                if (keep->alive) _routines->StopAll(*b);  // routines end with their host's activity
            }
        }
    }
}

void Runtime::SetActive(GameObject& go, bool active) {
    go._activeSelf = active;
    OnParentChanged(go);
}

bool Runtime::IsQueuedForDestroy(const GameObject& go) const {
    return std::any_of(_destroyQueue.begin(), _destroyQueue.end(),
                       [&](const auto& tok) { return tok.get() == go.Token().get(); });
}

// An object moved out of a tree that waits for its end-of-frame destruction is no longer part of
// it: it survives, unless it or a part of it was destroyed on its own.
void Runtime::RescueFromPendingDestroy(GameObject& go) {
    if (!go._destroying || _destroyNowDepth > 0) return;
    for (const Transform* p = go._transform->_parent; p; p = p->_parent)
        if (p->gameObject()->_destroying) return;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (IsQueuedForDestroy(*g)) continue;
        g->_destroying = false;
        for (Transform* c : g->_transform->_children) stack.push_back(c->gameObject());
    }
}

// Brings the object's hierarchy state in line with its own flag and its parent's state.
void Runtime::OnParentChanged(GameObject& go) {
    RescueFromPendingDestroy(go);
    const Transform* p = go._transform->_parent;
    const bool now = go._activeSelf && (!p || p->gameObject()->_activeInHierarchy);
    if (now == go._activeInHierarchy) return;
    if (go._constructing) {
        RecomputeActiveNoHooks(go);
        return;
    }
    if (now) ActivateSubtree(go);
    else DeactivateSubtree(go);
}

Runtime::ConstructionScope::ConstructionScope() { ++Runtime::Current()._constructionDepth; }
Runtime::ConstructionScope::~ConstructionScope() {
    if (Runtime* rt = Runtime::TryCurrent()) --rt->_constructionDepth;
}

void Runtime::Awaken(const std::vector<GameObject*>& roots) {
    std::vector<std::shared_ptr<LifeToken>> list;
    for (GameObject* r : roots)
        if (r && r->IsAlive()) CollectSubtree(*r, list);
    for (auto& tok : list) static_cast<GameObject*>(tok->object)->_constructing = false;
    for (auto& tok : list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        if (!g->_destroying && g->_activeInHierarchy) AwakeAndEnable(*g);
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Runtime::Destroy(Object* o, float delay) {
    if (!o || !o->IsAlive()) return;
    if (delay > 0) {
        _delayedDestroys.push_back({o->Token(), Time::s.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        // Queued on its own even inside a doomed tree, so moving it out of that tree keeps it doomed.
        if (go->_destroying && IsQueuedForDestroy(*go)) return;
        std::vector<std::shared_ptr<LifeToken>> list;
        CollectSubtree(*go, list);
        for (auto& tok : list) static_cast<GameObject*>(tok->object)->_destroying = true;
        _destroyQueue.push_back(go->Token());
        return;
    }
    auto* c = dynamic_cast<Component*>(o);
    if (!c) return;
    if (dynamic_cast<Transform*>(c) && c->_gameObject && c->_gameObject->_transform == c) {
        Log::Error("Destroying the transform component is not permitted; destroy the game object instead");
        return;
    }
    if (c->_destroyQueued) return;
    c->_destroyQueued = true;
    _destroyQueue.push_back(c->Token());
}

void Runtime::DestroyImmediate(Object* o) {
    if (!o || !o->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyObjectNow(*go);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c) && c->_gameObject->_transform == c) {
            Log::Error("Destroying the transform component is not permitted; destroy the game object instead");
            return;
        }
        DestroyComponentNow(*c);
    }
}

void Runtime::ProcessDestroyQueue() {
    const double now = Time::s.time;
    if (!_delayedDestroys.empty()) {
        for (auto& d : _delayedDestroys)
            if (Time::Reached(now, d.due) && d.token->alive) {
                Destroy(d.token->object, 0);
                d.token.reset();
            }
        std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.token || !d.token->alive; });
    }
    // Destroy hooks may destroy more; keep going until nothing is queued.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        std::shared_ptr<LifeToken> tok = _destroyQueue[i];
        if (!tok->alive) continue;
        if (auto* go = dynamic_cast<GameObject*>(tok->object)) DestroyObjectNow(*go);
        else if (auto* c = dynamic_cast<Component*>(tok->object)) DestroyComponentNow(*c);
    }
    _destroyQueue.clear();
}

void Runtime::DestroyObjectNow(GameObject& root) {
    if (!root.IsAlive()) return;
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(_destroyNowDepth);
    const auto keepRoot = root.Token();  // hooks may destroy the root at once
    std::vector<std::shared_ptr<LifeToken>> list;
    CollectSubtree(root, list);
    for (auto& tok : list) static_cast<GameObject*>(tok->object)->_destroying = true;

    // Disable hooks run on destroy, so static-event listeners always unsubscribe.
    for (auto& tok : list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        for (size_t i = 0; tok->alive && i < g->_components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(g->_components[i].get())) DisableBehaviour(*b);
    }
    for (auto& tok : list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        for (size_t i = 0; tok->alive && i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                _routines->StopAll(*b);
                CancelInvokes(*b, 0);
            }
            const bool hook = c->_awakened && !c->_destroyed && c != g->_transform;
            c->_destroyed = true;
            if (hook) Guard("OnDestroy", c, [&] { HookAccess::OnDestroy(*c); });
        }
    }
    for (auto& tok : list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        for (size_t i = 0; tok->alive && i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            for (size_t s = 0; s < _systems.size(); ++s)
                GuardSystem("component destroyed", [&] { _systems[s].second->OnComponentDestroyed(*c); });
        }
    }
    if (!keepRoot->alive) return;
    SettleDyingTree(root, list);
    // Detach the tree, then free it children first.
    Transform* rt = root._transform;
    auto& siblings = rt->Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), rt), siblings.end());
    rt->_parent = nullptr;
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->alive) FreeObject(*static_cast<GameObject*>(list[i]->object));
}

// Hooks of a dying tree may have changed it: objects they hung under dying ones are destroyed
// too, and dying ones they moved elsewhere are taken out of their new place, so nothing
// outlives its parent and no scene or parent keeps a freed object.
void Runtime::SettleDyingTree(GameObject& root, const std::vector<std::shared_ptr<LifeToken>>& list) {
    std::vector<std::shared_ptr<LifeToken>> now;
    CollectSubtree(root, now);
    if (now == list) return;
    auto dyingSet = [&] {
        std::unordered_set<const GameObject*> set;
        for (auto& tok : list)
            if (tok->alive) set.insert(static_cast<const GameObject*>(tok->object));
        return set;
    };
    for (bool again = true; again;) {
        again = false;
        const auto dying = dyingSet();
        for (auto& tok : list) {
            if (!tok->alive) continue;
            for (Transform* c : static_cast<GameObject*>(tok->object)->_transform->_children)
                if (!dying.contains(c->gameObject())) {
                    DestroyObjectNow(*c->gameObject());  // detaches it from its dying parent
                    again = true;
                    break;
                }
            if (again) break;
        }
    }
    const auto dying = dyingSet();
    for (auto& tok : list) {
        if (!tok->alive || tok->object == &root) continue;
        Transform* t = static_cast<GameObject*>(tok->object)->_transform;
        if (t->_parent && dying.contains(t->_parent->gameObject())) continue;
        auto& siblings = t->Siblings();
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->_parent = nullptr;
    }
}

void Runtime::DestroyComponentNow(Component& c) {
    GameObject* go = c._gameObject;
    std::shared_ptr<LifeToken> keep = c.Token();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        DisableBehaviour(*b);
        if (!keep->alive) return;
        _routines->StopAll(*b);
        CancelInvokes(*b, 0);
    }
    if (!keep->alive) return;
    if (c._awakened && !c._destroyed) {
        c._destroyed = true;
        Guard("OnDestroy", &c, [&] { HookAccess::OnDestroy(c); });
    }
    c._destroyed = true;
    if (!keep->alive) return;
    for (size_t s = 0; s < _systems.size(); ++s)
        GuardSystem("component destroyed", [&] { _systems[s].second->OnComponentDestroyed(c); });
    if (auto* b = dynamic_cast<Behaviour*>(&c)) ForgetBehaviour(*b);
    auto& comps = go->_components;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == &c) {
            std::unique_ptr<Component> dying = std::move(*it);
            comps.erase(it);
            break;  // `dying` frees the component here
        }
}

// Takes a behaviour that is about to be freed out of the update and start lists, and ends
// what its destroy hooks may have set up since (routines, invokes).
void Runtime::ForgetBehaviour(Behaviour& b) {
    UnsubscribeListeners(b);
    _routines->ForgetHost(b);
    CancelInvokes(b, 0);
    if (b._behaviourIndex < _behaviours.size() && _behaviours[b._behaviourIndex] == &b) {
        _behaviours[b._behaviourIndex] = nullptr;
        _behavioursDirty = true;
    }
    if (b._startQueued) {
        std::replace(_pendingStarts.begin(), _pendingStarts.end(), &b, static_cast<Behaviour*>(nullptr));
        std::replace(_startBatch.begin(), _startBatch.end(), &b, static_cast<Behaviour*>(nullptr));
    }
}

void Runtime::FreeObject(GameObject& go) {
    for (auto& c : go._components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(*b);
    const size_t idx = go._poolIndex;
    std::unique_ptr<GameObject> dying = std::move(_objects[idx]);
    if (idx + 1 != _objects.size()) {
        _objects[idx] = std::move(_objects.back());
        _objects[idx]->_poolIndex = idx;
    }
    _objects.pop_back();
    // Components first, while their game object still exists.
    while (!dying->_components.empty()) dying->_components.pop_back();
}

void Runtime::CompactBehaviours() {
    if (!_behavioursDirty) return;
    _behavioursDirty = false;
    std::erase(_behaviours, nullptr);
    for (size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_behaviourIndex = i;
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go || !go->IsAlive()) return;
    if (go->_transform->_parent) {
        Log::Warning("DontDestroyOnLoad only works for root game objects");
        return;
    }
    Scene* survivors = _scenes[0].get();
    if (go->_scene == survivors) return;
    auto& roots = go->_scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), go->_transform), roots.end());
    survivors->_roots.push_back(go->_transform);
    std::vector<std::shared_ptr<LifeToken>> list;
    CollectSubtree(*go, list);
    for (auto& tok : list) static_cast<GameObject*>(tok->object)->_scene = survivors;
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene& Runtime::ActiveScene() { return *_activeScene; }

Scene* Runtime::FindScene(int handle) {
    for (auto& s : _scenes)
        if (s->_handle == handle) return s.get();
    return nullptr;
}

std::vector<Scene*> Runtime::LoadedScenes() {
    std::vector<Scene*> out;
    for (size_t i = 1; i < _scenes.size(); ++i) out.push_back(_scenes[i].get());
    out.push_back(_scenes[0].get());
    return out;
}

std::shared_ptr<AsyncOperation> Runtime::RequestSceneLoad(std::string name, SceneBuilder builder, std::string error) {
    auto op = std::make_shared<AsyncOperation>();
    if (!builder) {
        op->_done = true;
        op->_error = error.empty() ? fmt::format("Scene '{}' couldn't be loaded", name) : std::move(error);
        return op;
    }
    if (_pendingLoad) {
        Log::Warningf("Scene load of '{}' replaces the load of '{}' asked for earlier in this frame; only '{}' is loaded",
                      name, _pendingLoad->name, name);
        _pendingLoad->op->_done = true;
        _pendingLoad->op->_error = fmt::format("load of '{}' replaced by a later load", _pendingLoad->name);
    }
    _pendingLoad = PendingLoad{std::move(name), std::move(builder), op};
    return op;
}

void Runtime::UnloadAllButSurvivors() {
    for (size_t i = 0; i < _systems.size(); ++i) GuardSystem("scene unloading", [&] { _systems[i].second->OnSceneUnloading(); });
    for (size_t i = 1; i < _scenes.size(); ++i) {
        // Handles, not pointers: one root's hooks may destroy another at once.
        std::vector<std::shared_ptr<LifeToken>> roots;
        for (Transform* t : _scenes[i]->_roots) roots.push_back(t->gameObject()->Token());
        for (auto& tok : roots)
            if (tok->alive) DestroyObjectNow(*static_cast<GameObject*>(tok->object));
    }
    // Whatever unload hooks created in the dying scenes goes too.
    for (size_t i = 1; i < _scenes.size(); ++i)
        while (!_scenes[i]->_roots.empty()) DestroyObjectNow(*_scenes[i]->_roots.back()->gameObject());
    _scenes.resize(1);
    _activeScene = nullptr;
}

bool Runtime::LoadSceneNow(std::string name, const SceneBuilder& builder) {
    UnloadAllButSurvivors();
    return BuildScene(name, builder);
}

bool Runtime::BuildScene(const std::string& name, const SceneBuilder& builder) {
    auto scene = std::make_unique<Scene>();
    scene->_name = name;
    scene->_handle = _nextSceneHandle++;
    scene->_loaded = true;
    Scene* s = scene.get();
    _scenes.push_back(std::move(scene));
    _activeScene = s;
    bool ok = true;
    {
        ConstructionScope scope;
        try {
            builder();
        } catch (...) {
            Log::CurrentException(fmt::format("building scene '{}'", name));
            ok = false;
        }
    }
    Awaken(s->GetRootGameObjects());
    SceneManager::sceneLoaded.Invoke(*s);
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Application pause and focus

void Runtime::DeliverPauseOrFocus(bool pause, bool value) {
    const size_t n = _behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_awakened || b->_destroyQueued || !b->_gameObject->_activeInHierarchy || b->_gameObject->_destroying) continue;
        if (pause) Guard("OnApplicationPause", b, [&] { HookAccess::Pause(*b, value); });
        else Guard("OnApplicationFocus", b, [&] { HookAccess::Focus(*b, value); });
    }
}

void Runtime::SetApplicationPaused(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    DeliverPauseOrFocus(true, paused);
}

void Runtime::SetApplicationFocus(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    DeliverPauseOrFocus(false, focused);
}

void Runtime::SimulatePause(double seconds) {
    SetApplicationFocus(false);
    SetApplicationPaused(true);
    if (seconds > 0 && std::isfinite(seconds)) {
        Time::s.unscaledTime += seconds;
        Time::s.realtime += seconds;
    }
    SetApplicationPaused(false);
    SetApplicationFocus(true);
}

}  // namespace engine
