#pragma once
// Object pools keyed by prefab. Get hands out an inactive pooled instance (or a new one),
// placed and parented, then activates it: enable hooks run on every Get, Start only once per
// object. Release deactivates an object (disable hooks run), moves it to the root and keeps
// it for the next Get of its prefab.
//
// Every Get starts a new acquisition. A timed Release belongs to the acquisition it was made
// in: any release ends that acquisition and cancels its other timers, so a timer from an
// earlier use never releases the object in a later one. Timers run on scaled time after
// the update phase.
//
// Pooled objects live in the active scene; the pool forgets objects destroyed by anyone else
// or by a scene change. Releasing an object the pool did not hand out logs a warning and
// leaves it alone; releasing one that is already back does nothing.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {

class ObjectPool final : public EngineSystem {
public:
    static ObjectPool& Current();

    GameObject* Get(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);
    // The root's component T (nullptr, logged, when it has none: the object stays out).
    template <class T>
    T* Get(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
        GameObject* go = Get(prefab, position, rotation, parent);
        if (!go) return nullptr;
        T* c = go->GetComponent<T>();
        if (!c) LogMissingComponent(*go);
        return c;
    }
    void Release(GameObject* obj);
    void Release(GameObject* obj, float seconds);
    // Makes sure at least `count` instances wait inactive (building what is missing).
    void Prewarm(const Prefab& prefab, int count);

    bool Owns(const GameObject* obj) const { return obj && _entries.contains(obj); }
    bool IsInPool(const GameObject* obj) const;
    // Increases with every Get (0: not handed out by this pool).
    uint64_t Acquisition(const GameObject* obj) const;
    int CountInactive(const Prefab& prefab) const;
    int CountActive(const Prefab& prefab) const;
    size_t PendingReleases() const { return _timers.size(); }

    void OnAfterUpdate() override;
    void OnComponentDestroyed(Component& c) override;
    void OnSceneUnloading() override;

private:
    struct Entry {
        Ref<GameObject> object;
        const void* prefab = nullptr;
        uint64_t acquisition = 0;
        bool pooled = false;
    };
    struct Timer {
        Ref<GameObject> object;
        uint64_t acquisition;
        double due;
    };
    struct Pool {
        Prefab prefab;
        std::vector<Ref<GameObject>> inactive;  // may hold objects forgotten since the last sweep
        size_t forgotten = 0;
    };

    GameObject* Take(Pool& pool);
    void Forget(const GameObject* obj);
    void CancelTimers(const GameObject* obj);
    static void LogMissingComponent(const GameObject& go);

    std::unordered_map<const GameObject*, Entry> _entries;
    std::unordered_map<const void*, Pool> _pools;
    std::vector<Timer> _timers;
    std::vector<Timer> _dueScratch;  // OnAfterUpdate's list of due timers, kept for its capacity
    uint64_t _acquisitions = 0;
};

}  // namespace engine
