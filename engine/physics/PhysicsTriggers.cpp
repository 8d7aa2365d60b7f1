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

// Whether two colliders' shapes touch or overlap.
struct Touching final : btCollisionWorld::ContactResultCallback {
    bool touching = false;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0) touching = true;  // not closest points of shapes that are apart
        return 0;
    }
};

// The colliders of the objects whose boxes touch a box.
struct Nearby final : btBroadphaseAabbCallback {
    std::vector<ColliderEntry*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        ForEachMember(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                      [this](ColliderEntry& e) { found.push_back(&e); });
        return true;
    }
};


}  // namespace

void PhysicsWorld::UpdateTriggers() {
    Impl& m = *_impl;
    std::vector<Impl::Pair> now;
    // The box of a collider as the broadphase keeps boxes: grown by the contact threshold.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (auto& ep : m.colliders) {
        ColliderEntry& e = *ep;
        if (!e.trigger || !e.inWorld) continue;
        btVector3 mn, mx;
        e.shape->getAabb(e.object.getWorldTransform(), mn, mx);
        Nearby nearby;
        m.broadphase.aabbTest(mn, mx, nearby);
        for (ColliderEntry* o : nearby.found) {
            if (o == &e || (e.owner && o->owner == e.owner)) continue;  // parts of one body
            btVector3 omn, omx;
            o->shape->getAabb(o->object.getWorldTransform(), omn, omx);
            if (!TestAabbAgainstAabb2(mn, mx, omn - threshold, omx + threshold)) continue;
            Touching cb;
            m.world.contactPairTest(&e.object, &o->object, cb);
            if (cb.touching) now.push_back({std::min(e.id, o->id), std::max(e.id, o->id)});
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
