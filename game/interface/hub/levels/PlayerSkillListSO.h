#pragma once
// The skills the skills window lists, in panel order.
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/interface/hub/levels/PlayerSkillSO.h"

namespace game {

class PlayerSkillListSO : public engine::DataAsset {
public:
    std::vector<engine::AssetRef<PlayerSkillSO>> Skills;

    // The type of entry n; Strength (logged) past the list.
    PlayerSkillTypes GetSkillType(int n) const;
    // From the first entry of that type, else from entry 0; 0 for an empty list.
    float GetValue(PlayerSkillTypes skill, int level) const;

    void Fields(engine::FieldVisitor& v) override { v("Skills", Skills); }
};

}  // namespace game
