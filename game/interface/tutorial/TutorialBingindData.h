#pragma once
// One scene binding: the id stages name, and the object it stands for.
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

struct TutorialBingindData {
    std::string Id;
    engine::Ref<engine::Transform> Target;

    void Fields(engine::FieldVisitor& v) {
        v("Id", Id);
        v("Target", Target);
    }
};

}  // namespace game
