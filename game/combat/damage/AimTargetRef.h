#pragma once
// A held aim target. Scene targets (enemies, buildings) die at the end of a frame, so they are
// held by Ref and read as absent once destroyed; plain targets (aim points) are shared.
#include <memory>

#include "engine/core/Ref.h"
#include "game/combat/damage/IAimTarget.h"

namespace game {

class AimTargetRef {
public:
    AimTargetRef() = default;
    AimTargetRef(std::nullptr_t) {}
    // A target that lives on a scene object.
    AimTargetRef(engine::Ref<IAimTarget> target) : _scene(std::move(target)) {}
    // A target owned by no scene object.
    AimTargetRef(std::shared_ptr<IAimTarget> target) : _plain(std::move(target)) {}

    // A scene object's target; empty for anything that lives on no scene object.
    static AimTargetRef Of(IAimTarget* target) { return AimTargetRef(engine::Ref<IAimTarget>(target)); }

    // The target, or nullptr when none was set or its object has been destroyed.
    IAimTarget* Get() const { return _plain ? _plain.get() : _scene.TryGet(); }
    IAimTarget* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // A target was set, whether or not its object still exists.
    bool Assigned() const { return _plain || _scene.Assigned(); }
    // Present and not dead by its own account.
    bool IsAlive() const {
        IAimTarget* t = Get();
        return t && t->IsAlive();
    }
    void Reset() {
        _scene.Reset();
        _plain.reset();
    }

    // Same target (a destroyed scene target still equals its own handle).
    friend bool operator==(const AimTargetRef& a, const AimTargetRef& b) {
        return a._plain == b._plain && a._scene == b._scene;
    }

private:
    engine::Ref<IAimTarget> _scene;
    std::shared_ptr<IAimTarget> _plain;
};

}  // namespace game
