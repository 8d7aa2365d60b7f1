#pragma once
// One skill's value at each skill level.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"
#include "game/foundation/save/PlayerLevelSaveData.h"
#include "game/interface/hub/levels/LevelTable.h"

namespace game {

class PlayerSkillSO : public engine::DataAsset {
public:
    PlayerSkillTypes Type = PlayerSkillTypes::Strength;
    std::vector<float> Values;
    engine::Vector2 ValuesRange{0.0f, 0.0f};
    int Count = 41;

    // The level clamped to the table; 0 for an empty table.
    float GetValue(int level) const {
        const float* value = ClampedEntry(Values, level, _reportedEmpty, "PlayerSkillSO.Values");
        return value ? *value : 0.0f;
    }

    void Fields(engine::FieldVisitor& v) override {
        v("Type", Type);
        v("Values", Values);
        v("ValuesRange", ValuesRange);
        v("Count", Count);
    }

private:
    mutable bool _reportedEmpty = false;
};

}  // namespace game
