#pragma once
// The player-level feature's record: experience, level, skill points and skill levels.
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "game/foundation/GlobalConstants.h"

namespace game {

ENGINE_ENUM(PlayerSkillTypes, int, Strength = 0, Endurance = 1, Luck = 2, Dexterity = 3);

struct PlayerLevelSaveData {
    float Exp = 0.0f;
    int Level = 0;
    int SkillPoints = 0;
    std::vector<int> Skills = std::vector<int>(GlobalConstants::SkillsAmount, 0);  // by PlayerSkillTypes
    float TotalExp = 0.0f;

    // (skill, new level) after an upgrade.
    static inline engine::Event<PlayerSkillTypes, int> OnUpdateSkillLevel;

    bool IsMaxLevel() const { return Level == GlobalConstants::MaxPlayerLevel; }
    void AddExp(float exp) {
        Exp += exp;
        TotalExp += exp;
    }
    void IncreaseLevel(float spentExp);
    void AddSkillPoint(int n);
    void SpendSkillPoint(int n);  // no floor at 0
    // 0 (and a logged error) for a skill outside a loaded record's array.
    int GetSkillLevel(PlayerSkillTypes skill) const;
    void UpgradeSkill(PlayerSkillTypes skill, int n);
    // (level + addedPoints) / MaxSkillLevel; 0 when there is no skill level to reach.
    float GetSkillNormalizedValue(PlayerSkillTypes skill, int addedPoints) const;

    friend bool operator==(const PlayerLevelSaveData&, const PlayerLevelSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("Exp", Exp);
        a("Level", Level);
        a("SkillPoints", SkillPoints);
        a("Skills", Skills);
        a("TotalExp", TotalExp);
    }

private:
    int* SkillSlot(PlayerSkillTypes skill);
};

}  // namespace game
