// Triggers: which trigger colliders touch what after each step, and their enter and exit calls.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

using namespace physics_detail;

namespace {

// Colliders whose shapes touch or overlap an object (trigger overlaps).
struct Touching final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    QueryFilter filter;
    std::vector<ColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0) return 0;  // closest points of shapes that are apart
        const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        if (ColliderEntry* e = EntryOf(other))
            if (found.empty() || found.back() != e) found.push_back(e);
        return 0;
    }
};


}  // namespace

void PhysicsWorld::UpdateTriggers() {
    Impl& m = *_impl;
    std::vector<Impl::Pair> now;
    for (auto& ep : m.colliders) {
        ColliderEntry& e = *ep;
        if (!e.trigger || !e.inWorld) continue;
        Touching cb;
        cb.self = &e.object;
        cb.filter = QueryFilter{LayerMask::Everything, true};
        m.world.contactTest(&e.object, cb);
        for (ColliderEntry* o : cb.found) {
            if (o == &e || (e.owner && o->owner == e.owner)) continue;  // parts of one body
            now.push_back({std::min(e.id, o->id), std::max(e.id, o->id)});
        }
    }
    auto less = [](const Impl::Pair& x, const Impl::Pair& y) { return x.a < y.a || (x.a == y.a && x.b < y.b); };
    auto same = [](const Impl::Pair& x, const Impl::Pair& y) { return x.a == y.a && x.b == y.b; };
    std::sort(now.begin(), now.end(), less);
    now.erase(std::unique(now.begin(), now.end(), same), now.end());

    // Pairs that ended and pairs that began, each in pair order.
    std::vector<Impl::Closing> exits;
    std::vector<std::pair<uint64_t, uint64_t>> enters;
    {
        size_t i = 0, j = 0;
        while (i < m.pairs.size() || j < now.size()) {
            if (j == now.size() || (i < m.pairs.size() && less(m.pairs[i], now[j]))) {
                const Impl::Pair& p = m.pairs[i++];
                if (p.enteredA || p.enteredB) {
                    auto a = m.byId.find(p.a), b = m.byId.find(p.b);
                    if (a != m.byId.end() && b != m.byId.end())
                        exits.push_back({p.a, p.b, Ref<Collider>(a->second->collider), Ref<Collider>(b->second->collider),
                                         p.enteredA, p.enteredB});
                }
            } else if (i == m.pairs.size() || less(now[j], m.pairs[i])) {
                enters.emplace_back(now[j].a, now[j].b);
                ++j;
            } else {
                now[j].enteredA = m.pairs[i].enteredA;
                now[j].enteredB = m.pairs[i].enteredB;
                ++i;
                ++j;
            }
        }
    }
    m.pairs = std::move(now);

    m.closing = std::move(exits);
    for (size_t i = 0; i < m.closing.size(); ++i) {
        if (m.closing[i].done) continue;  // delivered by its collider leaving the world
        m.closing[i].done = true;
        const Impl::Closing x = m.closing[i];
        if (Collider* ca = x.ca.TryGet(); ca && x.cb && x.enteredA) DeliverTrigger(*ca, *x.cb.Get(), false);
        if (Collider* cb = x.cb.TryGet(); cb && x.ca && x.enteredB) DeliverTrigger(*cb, *x.ca.Get(), false);
    }
    m.closing.clear();
    for (auto& [ida, idb] : enters) {
        // Earlier callbacks may have taken either collider out of the world (its exits are done).
        auto p = m.FindPair(ida, idb);
        if (p == m.pairs.end()) continue;
        p->enteredA = true;
        Collider* ca = m.byId.at(ida)->collider;
        Collider* cb = m.byId.at(idb)->collider;
        DeliverTrigger(*ca, *cb, true);
        p = m.FindPair(ida, idb);
        if (p == m.pairs.end()) continue;
        p->enteredB = true;
        DeliverTrigger(*cb, *ca, true);
    }
}

// Calls OnTriggerEnter/Exit(other) on the enabled behaviours of `self`'s side: its object and,
// when it is another one, its rigidbody's object. Objects inactive or being destroyed get nothing.
void PhysicsWorld::DeliverTrigger(Collider& self, Collider& other, bool enter) {
    const Ref<Collider> otherRef(&other);
    GameObject* receivers[2] = {self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && rb->gameObject() != receivers[0]) receivers[1] = rb->gameObject();
    std::vector<Ref<Behaviour>> targets;
    for (GameObject* go : receivers) {
        if (!go || !go->IsAlive() || go->IsBeingDestroyed() || !go->activeInHierarchy()) continue;
        targets.clear();
        for (const auto& comp : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
        for (const Ref<Behaviour>& ref : targets) {
            if (!otherRef) return;  // never hand out a freed collider
            Behaviour* b = ref.TryGet();
            if (!b || !b->isActiveAndEnabled() || go->IsBeingDestroyed()) continue;
            try {
                if (enter) b->OnTriggerEnter(other);
                else b->OnTriggerExit(other);
            } catch (...) {
                Log::CurrentException(fmt::format("{} of {} on '{}'", enter ? "OnTriggerEnter" : "OnTriggerExit",
                                                  b->TypeName(), go->name()));
            }
        }
    }
}

}  // namespace engine
