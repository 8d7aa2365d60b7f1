#pragma once
// Base of data assets that keep their own stored state; no asset of the game derives from it.
#include "engine/core/DataAsset.h"

namespace game {

class SavableAsset : public engine::DataAsset {
public:
    virtual void Save() = 0;
    virtual void Load() = 0;
    virtual void Refill() = 0;
};

}  // namespace game
