/*
 * Changes the player's level record and reads skill levels out of it. Skill access goes through
 * SkillSlot, which checks the index, because a loaded Skills array may be shorter than the enum
 * expects.
 */
#include "game/foundation/save/PlayerLevelSaveData.h"

#include "engine/core/Log.h"
#include "game/foundation/Saturating.h"

namespace game {

void PlayerLevelSaveData::IncreaseLevel(float spentExp) {
    // Only the spent part goes, so the surplus counts towards the next level: 130 with 100 spent
    // leaves 30. TotalExp is untouched.
    Exp -= spentExp;
    Level = SaturatingAdd(Level, 1);
}

void PlayerLevelSaveData::AddSkillPoint(int n) { SkillPoints = SaturatingAdd(SkillPoints, n); }

void PlayerLevelSaveData::SpendSkillPoint(int n) { SkillPoints = SaturatingSub(SkillPoints, n); }

int* PlayerLevelSaveData::SkillSlot(PlayerSkillTypes skill) {
    const int index = static_cast<int>(skill);
    if (index < 0 || static_cast<size_t>(index) >= Skills.size()) {
        engine::Log::Errorf("PlayerLevelSaveData: no skill {} in a record of {} skills", index, Skills.size());
        return nullptr;
    }
    return &Skills[static_cast<size_t>(index)];
}

int PlayerLevelSaveData::GetSkillLevel(PlayerSkillTypes skill) const {
    // The cast lets const callers share the bounds check; the slot is only read here.
    const int* slot = const_cast<PlayerLevelSaveData*>(this)->SkillSlot(skill);
    return slot ? *slot : 0;
}

void PlayerLevelSaveData::UpgradeSkill(PlayerSkillTypes skill, int n) {
    int* slot = SkillSlot(skill);
    if (!slot) return;
    *slot = SaturatingAdd(*slot, n);
    OnUpdateSkillLevel.Invoke(skill, *slot);
}

float PlayerLevelSaveData::GetSkillNormalizedValue(PlayerSkillTypes skill, int addedPoints) const {
    constexpr int max = GlobalConstants::MaxSkillLevel();
    // Guards the division below. The result is not capped, so added points can take it above 1.
    if (max == 0) return 0.0f;
    return static_cast<float>(SaturatingAdd(GetSkillLevel(skill), addedPoints)) / static_cast<float>(max);
}

}  // namespace game
