#pragma once
// The experience each level asks for, by level from 0.
#include <limits>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/interface/hub/levels/LevelTable.h"

namespace game {

struct PlayerLevelExpData {
    int RequiredExp = 0;

    void Fields(engine::FieldVisitor& v) { v("RequiredExp", RequiredExp); }
};

class PlayerLevelConfigSO : public engine::DataAsset {
public:
    // The requirement of a level that cannot be reached.
    static constexpr int NoRequirement = std::numeric_limits<int>::max();

    std::vector<PlayerLevelExpData> Experience;
    float Coefficient = 0.0f;  // not read
    float Power = 0.0f;        // not read

    // The level clamped to the table; NoRequirement for an empty table.
    int GetRequiredExp(int level) const {
        const PlayerLevelExpData* entry = ClampedEntry(Experience, level, _reportedEmpty, "PlayerLevelConfigSO.Experience");
        return entry ? entry->RequiredExp : NoRequirement;
    }

    void Fields(engine::FieldVisitor& v) override {
        v("Experience", Experience);
        v("Coefficient", Coefficient);
        v("Power", Power);
    }

private:
    mutable bool _reportedEmpty = false;
};

}  // namespace game
