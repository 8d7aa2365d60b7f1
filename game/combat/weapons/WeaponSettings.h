#pragma once
// One weapon model the player can own: its slot type and model number, name and icons,
// upgrade prices, the stats that grow with its level, spread, projectile and sounds.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/SpriteAsset.h"
#include "engine/data/AssetError.h"
#include "engine/math/AnimationCurve.h"
#include "game/battle/SheetConfig.h"
#include "game/battle/damage/AOEDamageConfig.h"
#include "game/combat/IUpgradeablePriceConfig.h"
#include "game/combat/UpgradePricing.h"
#include "game/foundation/payments/Price.h"
#include "game/foundation/UpgradeableFloat.h"
#include "game/foundation/UpgradeableInt.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

class WeaponSettings : public SheetConfig, public IUpgradeablePriceConfig {
public:
    // The default shape of upgrade prices: slow start, steep middle, flat top.
    static engine::AnimationCurve DefaultPriceCurve() { return UpgradePricing::DefaultCurve(); }

    WeaponTypes Type = WeaponTypes::MachineGun;
    int Model = 0;
    std::string NameCode;
    engine::AssetRef<engine::SpriteAsset> InventoryIcon;
    engine::AssetRef<engine::SpriteAsset> ShopIcon;
    game::Price OpenPrice;
    int MinUpgradePrice = 0;
    int MaxUpgradePrice = 0;
    int UpgradesCount = 10;
    engine::AnimationCurve UpgradePriceCurve = DefaultPriceCurve();
    // Entry i: the price of going from level i to i + 1 (built by RecalculatePrices).
    std::vector<game::Price> UpgradePrices;
    int TotalCost = 0;
    UpgradeableFloat ShotCooldown;
    // At least one round at every level (checked at load).
    UpgradeableInt MagazineCapacity{1, 1};
    UpgradeableFloat ReloadCooldown;
    UpgradeableFloat ShootRange;
    float AimAngle = 20.0f;
    UpgradeableFloat SpreadCoefficient;
    float MinSpreadAngle = 0.5f;
    float MaxSpreadAngle = 5.0f;
    float TimeToMaxSpread = 2.0f;
    engine::AnimationCurve SpreadCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve SpeedSpreadInfluence = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float SpreadRecoveryTime = 4.0f;
    float FirstShotResetDelay = 0.25f;
    engine::PrefabRef Bullet;
    UpgradeableFloat Damage;
    float Speed = 0.0f;
    float Lifetime = 0.0f;
    float DelayToDespawn = 0.0f;
    // Area damage at each hit; none when unset.
    engine::AssetRef<AOEDamageConfig> AOEConfig;
    engine::PrefabRef Prefab;
    std::vector<engine::AssetRef<engine::AudioClipAsset>> ShotClips;
    float ShotClipVolume = 1.0f;
    // The level at which every upgradeable stat reaches its maximum; at least 1.
    int MaxUpgradeLevel = 9;
    // Index of the last shot clip played; kept on the asset, so weapons sharing it share the rotation.
    int _shotClipCounter = 0;
    float ShotCooldown_Min = 0.0f, ShotCooldown_Max = 0.0f;
    int MagazineCapacity_Min = 0, MagazineCapacity_Max = 0;
    float ReloadCooldown_Min = 0.0f, ReloadCooldown_Max = 0.0f;
    float ShootRange_Min = 0.0f, ShootRange_Max = 0.0f;
    float Damage_Min = 0.0f, Damage_Max = 0.0f;
    int Price = 0;

    float GetDamage(int level) const { return Damage.Evaluate(level, MaxUpgradeLevel); }
    float GetShotCooldown(int level) const { return ShotCooldown.Evaluate(level, MaxUpgradeLevel); }
    float GetReloadCooldown(int level) const { return ReloadCooldown.Evaluate(level, MaxUpgradeLevel); }
    float GetShootRange(int level) const { return ShootRange.Evaluate(level, MaxUpgradeLevel); }
    int GetMagazineCapacity(int level) const { return MagazineCapacity.Evaluate(level, MaxUpgradeLevel); }

    // Spread in degrees after spreadTime (normalised fire time) at the helicopter's speed.
    float GetSpread(float spreadTime, int level, float speed) const;
    // How fast accumulated fire time decays while not firing.
    float GetSpreadRecoverySpeed(int level) const {
        return SpreadRecoveryTime * SpreadCoefficient.Evaluate(level, MaxUpgradeLevel);
    }
    // The next shot clip in rotation (the first call plays the second clip); null without clips.
    engine::AssetRef<engine::AudioClipAsset> GetShotClip();
    // The localised display name.
    std::string GetName() const;

    bool CanUpgrade(int level) const { return UpgradePricing::CanUpgrade(UpgradePrices, level); }
    std::optional<game::Price> GetUpgradePrice(int level) const {
        return UpgradePricing::PriceAt(UpgradePrices, level);
    }

    // floor(value / 100) x 100 - 10, at least 90: every price ends in 90.
    static int RoundPrice(float value);

    // Designer tools (the running game never calls them).
    void Arrange() override;
    // Min and max upgrade prices times the multiplier, to the nearest (halves to even).
    void ScalePrices(float multiplier) override;
    // Rounds a soft open price; then, for at least one upgrade, rebuilds UpgradePrices along
    // the curve between the min and max upgrade prices and their TotalCost.
    void RecalculatePrices() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
};

// One problem for each weapon setting under the assets folder `root` without shot clips, and
// for each empty entry of its clips: those shots would be silent.
std::vector<engine::AssetError> CheckWeaponShotClips(const std::filesystem::path& root);

}  // namespace game
