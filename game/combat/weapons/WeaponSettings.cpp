/*
 * Turns a weapon's stored stats into the values used at a given upgrade level, prepares its prices
 * and checks its data. The getters read members filled through Fields and divide the level by
 * MaxUpgradeLevel, which OnEnable therefore requires to be at least 1. Arrange copies the flat
 * _Min and _Max members into the ranges and ends with RecalculatePrices, which turns the price
 * limits into the upgrade list. The shot clip counter is the one value that changes as the weapon
 * fires. CheckWeaponShotClips works apart from all this, on the raw JSON files under a folder.
 */
#include "game/combat/weapons/WeaponSettings.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/combat/UpgradePricing.h"
#include "game/foundation/AssetFiles.h"

namespace game {

float WeaponSettings::GetSpread(float spreadTime, int level, float speed) const {
    // Clamped because a curve may overshoot between its keys; the blend below then stays between
    // the two angles. With 0.5 and 5.0 degrees, c = 0.5 gives 0.5 + 4.5 x 0.5 = 2.75.
    const float c = std::clamp(SpreadCurve.Evaluate(spreadTime), 0.0f, 1.0f);
    const float base = MinSpreadAngle + (MaxSpreadAngle - MinSpreadAngle) * c;
    // Both factors apply after the blend, so the result may leave the min to max range, and a
    // factor of 0 removes even the minimum spread.
    return base * SpeedSpreadInfluence.Evaluate(speed) * SpreadCoefficient.Evaluate(level, MaxUpgradeLevel);
}

engine::AssetRef<engine::AudioClipAsset> WeaponSettings::GetShotClip() {
    if (ShotClips.empty()) return {};
    // 64 bits, so adding 1 to the largest int cannot overflow. The second remainder repairs
    // negative counters: with 3 clips, 2 wraps to 0, and -5 gives -4 % 3 = -1, then -1 + 3 = 2.
    const auto count = static_cast<int64_t>(ShotClips.size());
    // A counter read from a file may be anything; keep the index in range.
    _shotClipCounter = static_cast<int>(((static_cast<int64_t>(_shotClipCounter) + 1) % count + count) % count);
    return ShotClips[static_cast<size_t>(_shotClipCounter)];
}

std::string WeaponSettings::GetName() const { return engine::Localization::Get(NameCode); }

int WeaponSettings::RoundPrice(float value) { return UpgradePricing::RoundPrice(value); }

void WeaponSettings::Arrange() {
    ShotCooldown.Min = ShotCooldown_Min;
    ShotCooldown.Max = ShotCooldown_Max;
    MagazineCapacity.Min = MagazineCapacity_Min;
    MagazineCapacity.Max = MagazineCapacity_Max;
    ReloadCooldown.Min = ReloadCooldown_Min;
    ReloadCooldown.Max = ReloadCooldown_Max;
    ShootRange.Min = ShootRange_Min;
    ShootRange.Max = ShootRange_Max;
    Damage.Min = Damage_Min;
    Damage.Max = Damage_Max;
    // Price is the int member here; inside the class it hides the type game::Price. It must be
    // copied before RecalculatePrices, which may round the amount.
    OpenPrice.Amount = Price;
    RecalculatePrices();
}

void WeaponSettings::RecalculatePrices() {
    // Amounts in other currencies stay exactly as entered.
    if (OpenPrice.Type == PriceType::SoftCurrency) OpenPrice.Amount = RoundPrice(static_cast<float>(OpenPrice.Amount));
    UpgradePricing::Rebuild(UpgradesCount, MinUpgradePrice, MaxUpgradePrice, UpgradePriceCurve, UpgradePrices,
                            TotalCost);
}

// Touches the two limits only: UpgradePrices and TotalCost keep their old values until
// RecalculatePrices runs.
void WeaponSettings::ScalePrices(float multiplier) {
    UpgradePricing::Scale(MinUpgradePrice, MaxUpgradePrice, multiplier);
}

void WeaponSettings::Fields(engine::FieldVisitor& v) {
    SheetConfig::Fields(v);
    v("Type", Type);
    v("Model", Model);
    v("NameCode", NameCode);
    v("InventoryIcon", InventoryIcon);
    v("ShopIcon", ShopIcon);
    v("OpenPrice", OpenPrice);
    v("MinUpgradePrice", MinUpgradePrice);
    v("MaxUpgradePrice", MaxUpgradePrice);
    v("UpgradesCount", UpgradesCount);
    v("UpgradePriceCurve", UpgradePriceCurve);
    v("UpgradePrices", UpgradePrices);
    v("TotalCost", TotalCost);
    v("ShotCooldown", ShotCooldown);
    v("MagazineCapacity", MagazineCapacity);
    v("ReloadCooldown", ReloadCooldown);
    v("ShootRange", ShootRange);
    v("AimAngle", AimAngle);
    v("SpreadCoefficient", SpreadCoefficient);
    v("MinSpreadAngle", MinSpreadAngle);
    v("MaxSpreadAngle", MaxSpreadAngle);
    v("TimeToMaxSpread", TimeToMaxSpread);
    v("SpreadCurve", SpreadCurve);
    v("SpeedSpreadInfluence", SpeedSpreadInfluence);
    v("SpreadRecoveryTime", SpreadRecoveryTime);
    v("FirstShotResetDelay", FirstShotResetDelay);
    v("Bullet", Bullet);
    v("Damage", Damage);
    v("Speed", Speed);
    v("Lifetime", Lifetime);
    v("DelayToDespawn", DelayToDespawn);
    v("AOEConfig", AOEConfig);
    v("Prefab", Prefab);
    // CheckWeaponShotClips looks this name up in the JSON, so the two must change together.
    v("ShotClips", ShotClips);
    v("ShotClipVolume", ShotClipVolume);
    v("MaxUpgradeLevel", MaxUpgradeLevel);
    v("_shotClipCounter", _shotClipCounter);
    v("ShotCooldown_Min", ShotCooldown_Min);
    v("ShotCooldown_Max", ShotCooldown_Max);
    v("MagazineCapacity_Min", MagazineCapacity_Min);
    v("MagazineCapacity_Max", MagazineCapacity_Max);
    v("ReloadCooldown_Min", ReloadCooldown_Min);
    v("ReloadCooldown_Max", ReloadCooldown_Max);
    v("ShootRange_Min", ShootRange_Min);
    v("ShootRange_Max", ShootRange_Max);
    v("Damage_Min", Damage_Min);
    v("Damage_Max", Damage_Max);
    v("Price", Price);
}

// Arrange does not repeat these checks, so ranges it has rewritten are only tested when this next
// runs.
void WeaponSettings::OnEnable() {
    // Every stat curve divides by it.
    if (MaxUpgradeLevel < 1) Reject("MaxUpgradeLevel", "the maximum upgrade level must be at least 1");
    if (Model < 0) Reject("Model", "model numbers start at 0");
    // An empty magazine could never be refilled: the weapon would reload forever.
    if (MagazineCapacity.Min < 1 || MagazineCapacity.Max < 1)
        Reject("MagazineCapacity", "the magazine must hold at least 1 round at every level");
}

ENGINE_ASSET(WeaponSettings);

std::vector<engine::AssetError> CheckWeaponShotClips(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    for (const AssetJsonFile& f : ReadAssetJsonFiles(root)) {
        if (!f.doc.is_object() || TextMember(f.doc, "type") != "WeaponSettings") continue;
        // Missing fields count as an empty object and still reach the clip test; fields of another
        // kind are skipped.
        const engine::Json fields = f.doc.value("fields", engine::Json::object());
        if (!fields.is_object()) continue;
        if (IsEmptyList(fields, "ShotClips")) {
            problems.push_back({f.file, "ShotClips", "no shot clips: the weapon fires in silence"});
            continue;
        }
        // The object is const, so indexing cannot add a missing key: the empty list test has to
        // come first.
        const engine::Json& clips = fields["ShotClips"];
        // Positions count from 0, so a blank third entry is reported as ShotClips[2]. One asset
        // can yield several problems.
        for (size_t i = 0; i < clips.size(); ++i)
            if (clips[i].is_null() || (clips[i].is_string() && clips[i].get<std::string>().empty()))
                problems.push_back({f.file, fmt::format("ShotClips[{}]", i), "empty entry: that shot is silent"});
    }
    return problems;
}

}  // namespace game
