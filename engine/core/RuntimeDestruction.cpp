// Deferred and immediate destruction of objects and components.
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
#include "engine/core/RuntimeHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

using runtime_detail::Guard;
using runtime_detail::GuardSystem;

// ---------------------------------------------------------------------------------------------
// Destruction

void Runtime::Destroy(Object* o, float delay) {
    if (!o || !o->IsAlive()) return;
    // A delayed destroy is only noted and leaves the object unmarked until ProcessDestroyQueue
    // calls Destroy again with no delay. A delay of 2 at time 10 falls due at 12.
    if (delay > 0) {
        _delayedDestroys.push_back({o->Token(), Time::s.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        // Queued on its own even inside a doomed tree, so moving it out of that tree keeps it doomed.
        if (go->_destroying && IsQueuedForDestroy(*go)) return;
        std::vector<std::shared_ptr<LifeToken>> list;
        CollectSubtree(*go, list);
        // Marking the whole tree now keeps AttachComponent and AwakeAndEnable from running hooks
        // on it for the rest of the frame. Only its top gets a queue entry.
        for (auto& tok : list) static_cast<GameObject*>(tok->object)->_destroying = true;
        _destroyQueue.push_back(go->Token());
        return;
    }
    auto* c = dynamic_cast<Component*>(o);
    if (!c) return;
    // CollectSubtree and other code follow _transform without a null test, so an object must keep
    // its current transform for as long as it lives.
    if (dynamic_cast<Transform*>(c) && c->_gameObject && c->_gameObject->_transform == c) {
        Log::Error("Destroying the transform component is not permitted; destroy the game object instead");
        return;
    }
    // The flag limits a component to one queue entry. It also holds back Awake, OnEnable and Start
    // while the component waits.
    if (c->_destroyQueued) return;
    c->_destroyQueued = true;
    _destroyQueue.push_back(c->Token());
}

// Runs the destroy hooks and frees the memory before returning, without using the queue. Pointers
// to the object or its components dangle afterwards, so code that calls hooks checks tokens.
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

// Moves the delayed destroys that are due into the queue, then empties the queue. Handles make it
// harmless that an entry was already freed along with a tree.
void Runtime::ProcessDestroyQueue() {
    const double now = Time::s.time;
    if (!_delayedDestroys.empty()) {
        for (auto& d : _delayedDestroys)
            if (Time::Reached(now, d.due) && d.token->alive) {
                // With no delay, Destroy only marks and queues. It runs no hooks and adds nothing
                // to _delayedDestroys, so this loop's iterators stay valid.
                Destroy(d.token->object, 0);
                d.token.reset();
            }
        // Also drops entries whose object died in some other way before its time came.
        std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.token || !d.token->alive; });
    }
    // Destroy hooks may destroy more; keep going until nothing is queued.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        // A copy of the handle, because a hook that queues more may make the vector move its
        // storage.
        std::shared_ptr<LifeToken> tok = _destroyQueue[i];
        if (!tok->alive) continue;
        if (auto* go = dynamic_cast<GameObject*>(tok->object)) DestroyObjectNow(*go);
        else if (auto* c = dynamic_cast<Component*>(tok->object)) DestroyComponentNow(*c);
    }
    _destroyQueue.clear();
}

// Works in passes over the whole tree: every OnDisable, then every OnDestroy, then the systems,
// and freeing last. A hook can therefore still reach the other parts of the tree unless a hook
// destroyed them at once.
void Runtime::DestroyObjectNow(GameObject& root) {
    if (!root.IsAlive()) return;
    // Counts nested teardowns and is lowered on every way out. While it is above zero,
    // RescueFromPendingDestroy leaves the marks alone.
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(_destroyNowDepth);
    const auto keepRoot = root.Token();  // hooks may destroy the root at once
    std::vector<std::shared_ptr<LifeToken>> list;
    CollectSubtree(root, list);
    // Needed even for a queued object: DestroyImmediate marks nothing itself, and children may
    // have joined the tree since Destroy marked it.
    for (auto& tok : list) static_cast<GameObject*>(tok->object)->_destroying = true;

    // Disable hooks run on destroy, so static-event listeners always unsubscribe.
    for (auto& tok : list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        // A hook may change the component list or free the object, so the token is tested before
        // each access to the list.
        for (size_t i = 0; tok->alive && i < g->_components.size(); ++i)
            if (auto* b = HookAccess::AsBehaviour(g->_components[i].get())) DisableBehaviour(*b);
    }
    for (auto& tok : list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        for (size_t i = 0; tok->alive && i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (auto* b = HookAccess::AsBehaviour(c)) {
                // Ends routines and invokes before OnDestroy. Whatever that hook starts anew is
                // ended by ForgetBehaviour.
                _routines->StopAll(*b);
                CancelInvokes(*b, 0);
            }
            // OnDestroy answers a completed Awake and runs once: _destroyed is set before the
            // call, so a nested destroy does not repeat it. The transform is left out because it
            // was marked awakened without an Awake.
            const bool hook = c->_awakened && !c->_destroyed && c != g->_transform;
            c->_destroyed = true;
            if (hook) Guard("OnDestroy", c, [&] { HookAccess::OnDestroy(*c); });
        }
    }
    for (auto& tok : list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        // Systems are told after the hooks of the whole tree have run, while the component still
        // exists.
        for (size_t i = 0; tok->alive && i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            for (size_t s = 0; s < _systems.size(); ++s)
                GuardSystem("component destroyed", [&] { _systems[s].second->OnComponentDestroyed(*c); });
        }
    }
    // A hook destroyed the root at once, and that nested call has already detached and freed it.
    if (!keepRoot->alive) return;
    SettleDyingTree(root, list);
    // Detach the tree, then free it children first.
    Transform* rt = root._transform;
    // The sibling list is looked up before _parent is cleared, since the transform's place depends
    // on its parent.
    auto& siblings = rt->Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), rt), siblings.end());
    rt->_parent = nullptr;
    // Parents come first in the list, so going backwards frees the children first: root, A, A1, B
    // is freed as B, A1, A, root.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->alive) FreeObject(*static_cast<GameObject*>(list[i]->object));
}

// Hooks of a dying tree may have changed it: objects they hung under dying ones are destroyed
// too, and dying ones they moved elsewhere are taken out of their new place, so nothing
// outlives its parent and no scene or parent keeps a freed object.
void Runtime::SettleDyingTree(GameObject& root, const std::vector<std::shared_ptr<LifeToken>>& list) {
    std::vector<std::shared_ptr<LifeToken>> now;
    CollectSubtree(root, now);
    // Handles are compared in tree order. A mere reordering also passes this test, but the steps
    // below then find nothing to change.
    if (now == list) return;
    // Built anew for each use, because a nested destroy frees objects and an older set would keep
    // their stale addresses.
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
                    // This changes the child list being walked, and its hooks may change the tree
                    // further, so the scan leaves both loops and begins again with a fresh set.
                    DestroyObjectNow(*c->gameObject());  // detaches it from its dying parent
                    again = true;
                    break;
                }
            if (again) break;
        }
    }
    const auto dying = dyingSet();
    for (auto& tok : list) {
        // The root is skipped because DestroyObjectNow detaches it itself.
        if (!tok->alive || tok->object == &root) continue;
        Transform* t = static_cast<GameObject*>(tok->object)->_transform;
        // Still under a dying parent, so it is in its proper place and is freed with the tree.
        if (t->_parent && dying.contains(t->_parent->gameObject())) continue;
        auto& siblings = t->Siblings();
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->_parent = nullptr;
    }
}

void Runtime::DestroyComponentNow(Component& c) {
    GameObject* go = c._gameObject;
    // Each hook below may free the component, so the token is tested before going on.
    std::shared_ptr<LifeToken> keep = c.Token();
    if (auto* b = HookAccess::AsBehaviour(&c)) {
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
    // Systems hear of the component after its own hook and before it leaves the behaviour lists
    // and is freed.
    for (size_t s = 0; s < _systems.size(); ++s)
        GuardSystem("component destroyed", [&] { _systems[s].second->OnComponentDestroyed(c); });
    if (auto* b = HookAccess::AsBehaviour(&c)) ForgetBehaviour(*b);
    auto& comps = go->_components;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == &c) {
            // Taken out of the list before it is freed, so the list no longer holds it when its
            // destructor runs.
            std::unique_ptr<Component> dying = std::move(*it);
            comps.erase(it);
            break;  // `dying` frees the component here
        }
}

// Takes a behaviour that is about to be freed out of the update and start lists, and ends
// what its destroy hooks may have set up since (routines, invokes).
void Runtime::ForgetBehaviour(Behaviour& b) {
    UnsubscribeListeners(b);
    _fixedUpdates.Forget(b);
    _updates.Forget(b);
    _lateUpdates.Forget(b);
    _routines->ForgetHost(b);
    CancelInvokes(b, 0);
    if (b._behaviourIndex < _behaviours.size() && _behaviours[b._behaviourIndex] == &b) {
        // The slot is blanked, not erased, so the indexes of the other behaviours stay right until
        // CompactBehaviours closes the gaps.
        _behaviours[b._behaviourIndex] = nullptr;
        _behavioursDirty = true;
    }
    if (b._startQueued) {
        // RunPendingStarts may be walking the batch when a Start hook destroys this behaviour.
        // Null entries keep the positions stable and are skipped there.
        std::replace(_pendingStarts.begin(), _pendingStarts.end(), &b, static_cast<Behaviour*>(nullptr));
        std::replace(_startBatch.begin(), _startBatch.end(), &b, static_cast<Behaviour*>(nullptr));
    }
}

void Runtime::FreeObject(GameObject& go) {
    // All behaviours leave the runtime's lists before the first component is freed.
    for (auto& c : go._components)
        if (auto* b = HookAccess::AsBehaviour(c.get())) ForgetBehaviour(*b);
    const size_t idx = go._poolIndex;
    std::unique_ptr<GameObject> dying = std::move(_objects[idx]);
    // The last object fills the gap and takes over the index: freeing slot 2 of 5 moves the object
    // from slot 4 to slot 2. If the freed object is itself the last, there is nothing to move.
    if (idx + 1 != _objects.size()) {
        _objects[idx] = std::move(_objects.back());
        _objects[idx]->_poolIndex = idx;
    }
    _objects.pop_back();
    // Components first, while their game object still exists.
    while (!dying->_components.empty()) dying->_components.pop_back();
}

// Closes the gaps and renumbers: A, null, B becomes A, B, with B now at index 1. It must not run
// while _behaviours is being walked.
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
    // Keeps a repeated call from moving the object to the end of the root list.
    if (go->_scene == survivors) return;
    auto& roots = go->_scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), go->_transform), roots.end());
    survivors->_roots.push_back(go->_transform);
    // Each object stores its own scene pointer, so the descendants must be switched over along
    // with the root.
    std::vector<std::shared_ptr<LifeToken>> list;
    CollectSubtree(*go, list);
    for (auto& tok : list) static_cast<GameObject*>(tok->object)->_scene = survivors;
}

}  // namespace engine
