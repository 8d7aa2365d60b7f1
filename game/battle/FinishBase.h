#pragma once
// The landing base that ends missions which require a landing.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace game {

class FinishBase : public engine::Behaviour {
public:
    // The helicopter came close enough to land; carries the base's ground point.
    static inline engine::Event<engine::Transform&> OnHelicopterIsCloseToBase;
};

}  // namespace game
