/*
 * Reuses instances of prefabs by deactivating them on release and handing them out again on the
 * next Get. _entries knows each object handed out and whether it is pooled, while each pool's
 * inactive list holds the waiting ones and may contain stale references, which readers filter out
 * against _entries. Every Get stamps a new acquisition number, and a timed release fires only if
 * that number still matches. Hooks run by SetActive can re-enter the pool or destroy the object,
 * so state is updated before such calls and checked again after them.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ObjectPool& ObjectPool::Current() { return Runtime::Current().System<ObjectPool>(); }

void ObjectPool::LogMissingComponent(const GameObject& go) {
    Log::Errorf("ObjectPool: '{}' has no component of the requested type", go.name());
}

// Pops from the back, so the object released last is reused first. Stale references met on the way
// are dropped for good; null means the caller has to instantiate.
GameObject* ObjectPool::Take(Pool& pool) {
    while (!pool.inactive.empty()) {
        Ref<GameObject> r = pool.inactive.back();
        pool.inactive.pop_back();
        GameObject* go = r.TryGet();
        if (!go) continue;
        if (go->IsBeingDestroyed()) {
            _entries.erase(go);
            continue;
        }
        auto it = _entries.find(go);
        // Forget erases the entry but may leave the reference in the list, so a living object
        // counts only if its entry still says pooled.
        if (it == _entries.end() || !it->second.pooled) continue;
        return go;
    }
    return nullptr;
}

GameObject* ObjectPool::Get(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!prefab) {
        Log::Error("ObjectPool.Get: the prefab is empty");
        return nullptr;
    }
    Pool& pool = _pools[prefab.Key()];
    if (!pool.prefab) pool.prefab = prefab;
    GameObject* go = Take(pool);
    if (go) {
        Entry& e = _entries[go];
        e.pooled = false;
        // A new number for each use makes timers set during an earlier use stop matching.
        e.acquisition = ++_acquisitions;
        // Parent first, then pose, so that the change of parent cannot disturb the requested
        // position and rotation.
        go->transform()->SetParent(parent, false);
        go->transform()->SetPositionAndRotation(position, rotation);
    } else {
        go = Instantiate(prefab, position, rotation, parent);
        if (!go) return nullptr;
        Entry& e = _entries[go];
        e.object = go;
        e.prefab = prefab.Key();
        e.pooled = false;
        e.acquisition = ++_acquisitions;
    }
    // Activation runs hooks that may destroy the object; the reference then yields null instead of
    // a dangling pointer.
    Ref<GameObject> keep(go);
    if (!go->activeSelf()) go->SetActive(true);
    return keep.TryGet();
}

void ObjectPool::Release(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    auto it = _entries.find(obj);
    if (it == _entries.end()) {
        Log::Warningf("ObjectPool: '{}' was not handed out by a pool; it is left as it is", obj->name());
        return;
    }
    if (it->second.pooled) return;
    // Set before SetActive, so a disable hook that releases the same object again returns at the
    // check above and it is not listed twice.
    it->second.pooled = true;  // ends the acquisition
    // Copied now because hooks may change _entries and leave the iterator invalid.
    const void* key = it->second.prefab;
    CancelTimers(obj);
    Ref<GameObject> keep(obj);
    obj->SetActive(false);
    if (!keep || obj->IsBeingDestroyed()) return;  // a disable hook destroyed it
    auto again = _entries.find(obj);
    if (again == _entries.end() || !again->second.pooled) return;  // a disable hook took it again
    obj->transform()->SetParent(nullptr, true);
    _pools[key].inactive.push_back(keep);
}

void ObjectPool::Release(GameObject* obj, float seconds) {
    if (!obj || !obj->IsAlive()) return;
    auto it = _entries.find(obj);
    if (it == _entries.end()) {
        Log::Warningf("ObjectPool: '{}' was not handed out by a pool; it is left as it is", obj->name());
        return;
    }
    if (it->second.pooled) return;
    // The negated test also catches NaN. Zero, negative and non-finite delays release at once.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Release(obj);
        return;
    }
    // Several timers may wait for one object; the first to fire releases it, and that release
    // cancels the others.
    _timers.push_back({Ref<GameObject>(obj), it->second.acquisition, Time::timeAsDouble() + seconds});
}

// Takes all the objects before releasing one, or each Get would return the same instance. Those
// already waiting count too: with 3 in the pool and a count of 5, only 2 are created. Each object
// is activated and deactivated once, so its hooks run.
void ObjectPool::Prewarm(const Prefab& prefab, int count) {
    if (!prefab) {
        Log::Error("ObjectPool.Prewarm: the prefab is empty");
        return;
    }
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < count; ++i) {
        GameObject* go = Get(prefab, Vec3::zero, QuaternionIdentity);
        if (!go) break;
        made.emplace_back(go);
    }
    for (const Ref<GameObject>& r : made) Release(r.TryGet());
}

bool ObjectPool::IsInPool(const GameObject* obj) const {
    auto it = obj ? _entries.find(obj) : _entries.end();
    return it != _entries.end() && it->second.pooled;
}

uint64_t ObjectPool::Acquisition(const GameObject* obj) const {
    auto it = obj ? _entries.find(obj) : _entries.end();
    // 0 stands for an object the pool does not know.
    return it == _entries.end() ? 0 : it->second.acquisition;
}

int ObjectPool::CountInactive(const Prefab& prefab) const {
    auto it = _pools.find(prefab.Key());
    if (it == _pools.end()) return 0;
    return static_cast<int>(std::count_if(it->second.inactive.begin(), it->second.inactive.end(), [this](const Ref<GameObject>& r) {
        const GameObject* go = r.TryGet();
        if (!go) return false;
        auto e = _entries.find(go);
        return e != _entries.end() && e->second.pooled;
    }));
}

int ObjectPool::CountActive(const Prefab& prefab) const {
    int n = 0;
    // Walks the entries of all pools, so the cost grows with everything tracked, not just this
    // prefab.
    for (const auto& [obj, e] : _entries)
        if (e.prefab == prefab.Key() && !e.pooled && e.object) ++n;
    return n;
}

void ObjectPool::CancelTimers(const GameObject* obj) {
    // Also clears out timers whose object is already gone.
    std::erase_if(_timers, [obj](const Timer& t) { return !t.object || t.object.Is(obj); });
}

void ObjectPool::OnAfterUpdate() {
    if (_timers.empty()) return;
    const double now = Time::timeAsDouble();
    // Releases run hooks that may Get, Release or time more releases: take the due ones out
    // first, into a list kept between frames (taken out of the member while in use).
    std::vector<Timer> due = std::move(_dueScratch);
    due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer& t = _timers[i];
        if (!t.object) continue;
        if (Time::Reached(now, t.due)) {
            due.push_back(std::move(t));
        } else {
            // Timers still waiting slide down over the gaps in their old order: if only the second
            // of four is due, the third and fourth move to slots 1 and 2 and the tail is erased.
            if (kept != i) _timers[kept] = std::move(t);
            ++kept;
        }
    }
    _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(kept), _timers.end());
    for (const Timer& t : due) {
        GameObject* go = t.object.TryGet();
        if (!go) continue;
        auto e = _entries.find(go);
        // Checked for each timer, since a release earlier in this loop may have run hooks that
        // released this object or handed it out again.
        if (e == _entries.end() || e->second.pooled || e->second.acquisition != t.acquisition) continue;
        Release(go);
    }
    due.clear();
    // Handed back empty but with its capacity, so later frames need not allocate.
    _dueScratch = std::move(due);
}

void ObjectPool::Forget(const GameObject* obj) {
    auto it = _entries.find(obj);
    if (it == _entries.end()) return;
    // Take skips what the pool no longer knows, so the waiting list is swept only now and then:
    // sweeping it for every object of a large pool that leaves would cost the square of its size.
    auto pool = _pools.find(it->second.prefab);
    // Erased after the prefab key is read from it and before the sweep, so that the sweep drops
    // this object as well.
    _entries.erase(it);
    // With 100 waiting the limit is 100 / 2 + 16 = 66, so the 67th forgotten object triggers the
    // sweep.
    if (pool != _pools.end() && ++pool->second.forgotten > pool->second.inactive.size() / 2 + 16) {
        std::erase_if(pool->second.inactive, [this](const Ref<GameObject>& r) {
            const GameObject* go = r.TryGet();
            if (!go) return true;
            auto e = _entries.find(go);
            return e == _entries.end() || !e->second.pooled;
        });
        pool->second.forgotten = 0;
    }
    CancelTimers(obj);
}

void ObjectPool::OnComponentDestroyed(Component& c) {
    GameObject* go = c.gameObject();
    // Once per object: its transform is among the components being destroyed.
    if (go && static_cast<Component*>(go->transform()) == &c) Forget(go);
}

void ObjectPool::OnSceneUnloading() {
    // Everything but the objects that survive loads goes with the scene.
    std::vector<const GameObject*> leaving;
    // Collected first because Forget erases from _entries, which must not happen while iterating
    // over it.
    for (const auto& [obj, e] : _entries) {
        const GameObject* go = e.object.TryGet();
        if (!go || !go->scene() || go->scene()->handle() != -1) leaving.push_back(obj);
    }
    for (const GameObject* obj : leaving) Forget(obj);
}

}  // namespace engine
