// Objects and components joining the runtime, activation, enabling and their hooks.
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
// Objects and components

GameObject* Runtime::NewGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // FreeObject finds the owning slot through this index instead of searching, and renumbers the
    // object it moves into a freed slot.
    go->_poolIndex = _objects.size();
    _objects.push_back(std::move(owned));

    auto t = std::make_unique<Transform>();
    t->_gameObject = go;
    t->_sequence = ++_componentSequence;
    // A plain transform gets no Awake call. It counts as awakened from the start, so
    // AwakeAndEnable passes over it.
    t->_awakened = true;
    go->_transform = t.get();
    go->_components.push_back(std::move(t));

    // While this flag is set, AttachComponent and SetBehaviourEnabled run no hooks for the object.
    // Awaken clears it and then runs them.
    go->_constructing = Constructing();
    // A null parent and a dead one both lead to a root in the active scene. A child takes its
    // parent's scene and hierarchy state, so under an inactive parent its components wait for
    // ActivateSubtree.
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

// Takes ownership of the component, registers it, and runs Awake and then OnEnable at once if the
// object is active in the hierarchy. Otherwise the hooks are left to AwakeAndEnable.
void Runtime::AttachComponent(GameObject& go, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = &go;
    raw->_sequence = ++_componentSequence;
    go._components.push_back(std::move(c));
    // Index and list entry must exist before Awake runs, because Awake may already destroy the
    // component and ForgetBehaviour looks up its slot by this index.
    if (auto* b = HookAccess::AsBehaviour(raw)) {
        b->_behaviourIndex = _behaviours.size();
        b->_overrides = HookAccess::Overrides(*b);
        _behaviours.push_back(b);
    }
    // Returning here leaves _awakened unset, so a later activation still runs Awake, and a
    // destruction that comes first calls no OnDestroy.
    if (go._constructing || go._destroying || !go._activeInHierarchy) return;
    // Awake may destroy the component or its object at once, or deactivate the object.
    const auto keep = raw->Token();
    const auto keepObject = go.Token();
    Guard("Awake", raw, [&] { HookAccess::Awake(*raw); });
    // The order of these tests matters: go may be read only after its token has shown it alive.
    if (!keep->alive || !keepObject->alive || go._destroying) return;
    // Guard swallows exceptions, so a component whose Awake throws still counts as awakened and is
    // enabled below.
    raw->_awakened = true;
    if (auto* b = HookAccess::AsBehaviour(raw); b && b->_enabled && go._activeInHierarchy) EnableBehaviour(*b);
}

// Puts another transform in the place of the current one. Sequence, pose, parent, children and the
// slots in both the sibling and component lists carry over, so no order changes.
void Runtime::ReplaceTransform(GameObject& go, std::unique_ptr<Transform> t) {
    Transform* old = go._transform;
    Transform* fresh = t.get();
    fresh->_gameObject = &go;
    fresh->_sequence = old->_sequence;
    fresh->_awakened = true;
    fresh->_localPosition = old->_localPosition;
    fresh->_localRotation = old->_localRotation;
    fresh->_localScale = old->_localScale;
    fresh->_watched = old->_watched;
    fresh->_parent = old->_parent;
    fresh->_children = std::move(old->_children);
    // The children's back links would otherwise point at the old transform, which is freed at the
    // end.
    for (Transform* c : fresh->_children) c->_parent = fresh;
    auto& siblings = old->Siblings();
    std::replace(siblings.begin(), siblings.end(), old, fresh);
    // The object must point to the new transform before the assignment below frees the old one.
    go._transform = fresh;
    for (auto& c : go._components)
        if (c.get() == old) {
            c = std::move(t);  // frees the old transform (handles to it read dead)
            break;
        }
}

// _enabledCalled pairs OnEnable with OnDisable. It is set before any hook runs, so a nested enable
// from a hook returns at once.
void Runtime::EnableBehaviour(Behaviour& b) {
    if (b._enabledCalled) return;
    b._enabledCalled = true;
    // A behaviour that has had its Start goes straight back into the per-frame lists. For a new
    // one, RunPendingStarts does this just before Start.
    if (b._started) JoinHookLists(b);
    const auto keep = b.Token();  // OnEnable may destroy it at once
    // Each subscription is guarded separately, so one that throws keeps neither the others nor
    // OnEnable from running.
    for (auto& l : b._listeners) Guard("subscribe", &b, [&] { l.subscribe(); });
    Guard("OnEnable", &b, [&] { HookAccess::OnEnable(b); });
    if (!keep->alive) return;
    // OnEnable may have disabled the behaviour again, and then no Start is queued. _startQueued
    // prevents a second entry when it is switched off and on before its Start.
    if (!b._started && !b._startQueued && b._enabledCalled) QueueStart(b);
}

// Undoes EnableBehaviour. Listeners are unsubscribed after OnDisable, so they are still connected
// while that hook runs.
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

// The flag makes this run once per disable, whichever call comes first: the one in
// DisableBehaviour or the one in ForgetBehaviour.
void Runtime::UnsubscribeListeners(Behaviour& b) {
    if (!b._unsubscribePending) return;
    b._unsubscribePending = false;
    for (auto& l : b._listeners) Guard("unsubscribe", &b, [&] { l.unsubscribe(); });
}

void Runtime::SetBehaviourEnabled(Behaviour& b, bool enabled) {
    // The wish is stored even when no hook can run now, since AttachComponent and AwakeAndEnable
    // read it later.
    b._enabled = enabled;
    GameObject* go = b._gameObject;
    if (!go || go->_constructing) return;
    if (enabled) {
        // A behaviour that sets itself enabled inside its own Awake is not yet _awakened, so only
        // the flag changes here. Whoever called Awake enables it afterwards.
        if (go->_activeInHierarchy && b._awakened && !go->_destroying && !b._destroyQueued) EnableBehaviour(b);
    } else {
        DisableBehaviour(b);  // routines keep running
    }
}

// Runs Awake and OnEnable for one component before going on to the next. On a later activation
// _awakened is already set, so only the enabling is left.
void Runtime::AwakeAndEnable(GameObject& go) {
    // Hooks may destroy components or the object at once: walk handles, not the live list.
    // Components added meanwhile ran their own hooks in AddComponent.
    const auto keepObject = go.Token();
    ScratchTokens scratch(*this);
    TokenList& comps = scratch.list;
    for (auto& c : go._components) comps.push_back(c->Token());
    for (auto& tok : comps) {
        // Checked again for each component, because an earlier hook may have doomed or deactivated
        // the object. Components not reached keep _awakened unset and get their Awake at the next
        // activation.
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
        if (auto* b = HookAccess::AsBehaviour(c); b && b->_enabled && !go._destroying && go._activeInHierarchy)
            EnableBehaviour(*b);
    }
}

// Lists a parent before its children and siblings in order. DestroyObjectNow depends on this when
// it walks the list backwards to free children first.
void Runtime::CollectSubtree(GameObject& go, std::vector<std::shared_ptr<LifeToken>>& out) {
    out.push_back(go.Token());
    for (Transform* c : go._transform->_children) CollectSubtree(*c->gameObject(), out);
}

// Works from the top down, as each child reads the state just written to its parent. Meant for
// trees under construction, whose hooks Awaken runs later.
void Runtime::RecomputeActiveNoHooks(GameObject& go) {
    const Transform* p = go._transform->_parent;
    go._activeInHierarchy = go._activeSelf && (!p || p->gameObject()->_activeInHierarchy);
    for (Transform* c : go._transform->_children) RecomputeActiveNoHooks(*c->gameObject());
}

void Runtime::JoinHookLists(Behaviour& b) {
    _fixedUpdates.Join(b);
    _updates.Join(b);
    _lateUpdates.Join(b);
}

// Lists are handed out like a stack, so a hook that activates another object in the middle of a
// walk gets a list of its own. The unique_ptrs keep earlier references valid when _tokenLists
// grows.
Runtime::TokenList& Runtime::AcquireTokens() {
    if (_tokenListsInUse == _tokenLists.size()) _tokenLists.push_back(std::make_unique<TokenList>());
    return *_tokenLists[_tokenListsInUse++];
}

// Frees the list acquired last, so releases must come in reverse order, which the scope of
// ScratchTokens ensures. Clearing drops the handles but keeps the capacity for reuse.
void Runtime::ReleaseTokens() { _tokenLists[--_tokenListsInUse]->clear(); }

Runtime::ScratchTokens::ScratchTokens(Runtime& rt) : list(rt.AcquireTokens()), _rt(rt) {}
Runtime::ScratchTokens::~ScratchTokens() { _rt.ReleaseTokens(); }

// Sets the hierarchy flag of every object under `root` whose state flips, all before any hook
// runs, so every hook sees the final state of the whole tree; lists them in tree order.
void Runtime::FlipActiveInHierarchy(GameObject& root, bool active, TokenList& flipped) {
    // One shared stack is enough because no hook runs during this walk, so it cannot be
    // re-entered.
    _walk.clear();
    _walk.push_back(&root);
    while (!_walk.empty()) {
        GameObject* g = _walk.back();
        _walk.pop_back();
        // Activation stops at an object switched off by its own flag, and its subtree stays
        // inactive. Deactivation stops at one already inactive, since nothing below it is active.
        // With children A (on) and B (off), activating the root flips the root and A but leaves B
        // alone.
        if (active ? !g->_activeSelf : !g->_activeInHierarchy) continue;
        g->_activeInHierarchy = active;
        flipped.push_back(g->Token());
        auto& ch = g->_transform->_children;
        // Pushed in reverse so that the first child is popped first, which gives tree order.
        for (size_t i = ch.size(); i-- > 0;) _walk.push_back(ch[i]->gameObject());
    }
}

void Runtime::ActivateSubtree(GameObject& root) {
    ScratchTokens flipped(*this);
    FlipActiveInHierarchy(root, true, flipped.list);
    for (auto& tok : flipped.list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        // Hooks of objects earlier in the list may have doomed this one or switched it off again.
        if (!g->_destroying && g->_activeInHierarchy && !g->_constructing) AwakeAndEnable(*g);
    }
}

void Runtime::DeactivateSubtree(GameObject& root) {
    ScratchTokens flipped(*this);
    FlipActiveInHierarchy(root, false, flipped.list);
    for (auto& tok : flipped.list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        // OnDisable may add or remove components or free the object, so the size is read anew each
        // round, and only after the token test.
        for (size_t i = 0; tok->alive && i < g->_components.size(); ++i) {
            if (auto* b = HookAccess::AsBehaviour(g->_components[i].get())) {
                const auto keep = b->Token();
                DisableBehaviour(*b);
                if (keep->alive) _routines->StopAll(*b);  // routines end with their host's activity
            }
        }
    }
}

// Under an inactive parent, switching on only records the flag. The hierarchy state stays false
// and no hook runs until the parent becomes active.
void Runtime::SetActive(GameObject& go, bool active) {
    go._activeSelf = active;
    OnParentChanged(go);
}

// Finds objects that have a queue entry of their own. One doomed merely as part of a queued tree
// gives false.
bool Runtime::IsQueuedForDestroy(const GameObject& go) const {
    return std::any_of(_destroyQueue.begin(), _destroyQueue.end(),
                       [&](const auto& tok) { return tok.get() == go.Token().get(); });
}

// An object moved out of a tree that waits for its end-of-frame destruction is no longer part of
// it: it survives, unless it or a part of it was destroyed on its own.
void Runtime::RescueFromPendingDestroy(GameObject& go) {
    // Once a tree is being torn down nothing is rescued. SettleDyingTree deals with the objects
    // that hooks move out of it.
    if (!go._destroying || _destroyNowDepth > 0) return;
    for (const Transform* p = go._transform->_parent; p; p = p->_parent)
        if (p->gameObject()->_destroying) return;
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Skips the object together with everything below it, since its own queue entry will
        // destroy that whole subtree.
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
    // Moving an object between two active parents changes nothing here and runs no hooks.
    if (now == go._activeInHierarchy) return;
    if (go._constructing) {
        RecomputeActiveNoHooks(go);
        return;
    }
    if (now) ActivateSubtree(go);
    else DeactivateSubtree(go);
}

// A counter rather than a flag, so that scopes can nest.
Runtime::ConstructionScope::ConstructionScope() { ++Runtime::Current()._constructionDepth; }
Runtime::ConstructionScope::~ConstructionScope() {
    if (Runtime* rt = Runtime::TryCurrent()) --rt->_constructionDepth;
}

// Ends the construction of whole trees: the flag is cleared on all their objects before the first
// hook, so a hook that adds components to another of these objects gets the normal behaviour.
void Runtime::Awaken(const std::vector<GameObject*>& roots) {
    std::vector<std::shared_ptr<LifeToken>> list;
    for (GameObject* r : roots)
        if (r && r->IsAlive()) CollectSubtree(*r, list);
    // No hook has run since the list was collected, so the handles need no test yet.
    for (auto& tok : list) static_cast<GameObject*>(tok->object)->_constructing = false;
    for (auto& tok : list) {
        if (!tok->alive) continue;
        auto* g = static_cast<GameObject*>(tok->object);
        if (!g->_destroying && g->_activeInHierarchy) AwakeAndEnable(*g);
    }
}

}  // namespace engine
