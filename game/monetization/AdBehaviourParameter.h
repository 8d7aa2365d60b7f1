#pragma once
// One condition of a player segment: the measured value compared with a designer's value.
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"

namespace game {

ENGINE_ENUM(ComparsionTypes, int, Less = 0, LessOrEqual = 1, Equal = 2, GreaterOrEqual = 3, Greater = 4);

struct AdBehaviourParameter {
    ComparsionTypes Comparsion = ComparsionTypes::Less;
    int Value = 0;

    // `value` against Value; a comparison outside the list never succeeds.
    bool IsComparsionSuccessful(int value) const {
        switch (Comparsion) {
            case ComparsionTypes::Less: return value < Value;
            case ComparsionTypes::LessOrEqual: return value <= Value;
            case ComparsionTypes::Equal: return value == Value;
            case ComparsionTypes::GreaterOrEqual: return value >= Value;
            case ComparsionTypes::Greater: return value > Value;
        }
        return false;
    }

    void Fields(engine::FieldVisitor& v) {
        v("Comparsion", Comparsion);
        v("Value", Value);
    }
};

}  // namespace game
