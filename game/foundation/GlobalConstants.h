#pragma once
// Numbers shared across features. Several have no reader in this game; they keep their names.
namespace game {

struct GlobalConstants {
    static constexpr int NewToolsMaxUpgradeLevel = 10;
    static constexpr float MetersCoef = 1.15f;  // world units to the meters shown in distance texts
    static constexpr int IAPModelNumber = 1;
    static constexpr int ModelsAmount = 7;
    static constexpr int LastStarterOfferMemory = 2;  // last shown starter offers that are avoided
    static constexpr int TextureIndexOffset = 1;
    static constexpr int SkillsAmount = 4;
    static constexpr int MaxPlayerLevel = 160;
    static constexpr int MinHoursDistanceToSetNewDay = 2;
    static constexpr float AnimationDuration20 = 2.0f;
    static constexpr float AnimationDuration15 = 1.5f;
    static constexpr float AnimationDuration10 = 1.0f;
    static constexpr float AnimationDuration05 = 0.5f;
    static constexpr float AnimationDuration02 = 0.2f;
    static constexpr float AnimationDuration01 = 0.1f;
    static constexpr float MaxWeaponCoefficient = 10.3f;
    static constexpr float MaxImpulse = 17.0f;
    static constexpr int NamesMemoryQueueSize = 7;
    static constexpr float DistanceToRaycastNPCCapsule = 1.5f;
    static constexpr int ResourceDefaultGeneratorLoad = 2;
    static constexpr int CampDefaultGeneratorLoad = 2;
    static constexpr int OstrelDefaultGeneratorLoad = 4;
    static constexpr int MaxUpgradeLevel = 10;
    static constexpr int MaxLoseCounterToRestart = 2;  // the lose screen offers restart up to this

    // Skill levels a player can reach: the level cap shared out over the skills (40).
    static constexpr int MaxSkillLevel() { return SkillsAmount == 0 ? 0 : MaxPlayerLevel / SkillsAmount; }
};

}  // namespace game
