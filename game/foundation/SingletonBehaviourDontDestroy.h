#pragma once
// A single-instance manager whose object survives scene loads.
#include "engine/core/Object.h"
#include "game/foundation/SingletonBehaviour.h"

namespace game {

template <class T>
class SingletonBehaviourDontDestroy : public SingletonBehaviour<T> {
protected:
    SingletonBehaviourDontDestroy() = default;

    // Detach first (only a top-level object can survive a scene load), then mark it.
    void AfterInit() override {
        SingletonBehaviour<T>::AfterInit();
        engine::Object::DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace game
