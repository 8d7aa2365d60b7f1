// The level feature's data assets.
#include "engine/core/Registry.h"
#include "game/interface/hub/levels/PlayerLevelActionListSO.h"
#include "game/interface/hub/levels/PlayerLevelConfigSO.h"
#include "game/interface/hub/levels/PlayerLevelRewardConfigSO.h"
#include "game/interface/hub/levels/PlayerLevelRewardIconsSO.h"
#include "game/interface/hub/levels/PlayerSkillListSO.h"

namespace game {

ENGINE_ASSET(PlayerLevelConfigSO);
ENGINE_ASSET(PlayerLevelRewardConfigSO);
ENGINE_ASSET(PlayerLevelRewardIconsSO);
ENGINE_ASSET(PlayerLevelActionListSO);
ENGINE_ASSET(PlayerSkillSO);
ENGINE_ASSET(PlayerSkillListSO);

// An index outside the table and an entry left empty both give Strength; EntryAt logs only the
// first case.
PlayerSkillTypes PlayerSkillListSO::GetSkillType(int n) const {
    const engine::AssetRef<PlayerSkillSO>* entry = EntryAt(Skills, n, "PlayerSkillListSO.Skills");
    return entry && *entry ? (*entry)->Type : PlayerSkillTypes::Strength;
}

// The first entry of the asked type wins, and empty entries are passed over. A skill that is not
// listed gets the first entry's value for that level.
float PlayerSkillListSO::GetValue(PlayerSkillTypes skill, int level) const {
    for (const engine::AssetRef<PlayerSkillSO>& entry : Skills)
        if (entry && entry->Type == skill) return entry->GetValue(level);
    // Reached only without a match; an empty first entry has nothing to fall back on, so the
    // answer is 0.
    if (Skills.empty() || !Skills.front()) {
        engine::Log::Errorf("PlayerSkillListSO.Skills: no skill to read {} from", engine::EnumName(skill));
        return 0.0f;
    }
    return Skills.front()->GetValue(level);
}

}  // namespace game
