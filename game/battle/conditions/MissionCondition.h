#pragma once
// The base of a mission's win and fail conditions.
#include "engine/core/Behaviour.h"

namespace game {

class MissionCondition : public engine::Behaviour {
public:
    virtual bool IsCompleted() const { return false; }
};

}  // namespace game
