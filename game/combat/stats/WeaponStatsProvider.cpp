/*
 * Copies the norms of the model's type once, at construction, and measures each level against
 * them. GetStats fills raw values and bars for the given level, then runs the same Calculate
 * methods on the next level for the preview. Damage, fire rate and magazine are plain ratios that
 * can exceed 1; reload and spread are inverted, as lower is better, and stay within 0..1.
 */
#include "game/combat/stats/WeaponStatsProvider.h"

#include <utility>

#include "game/combat/stats/StatBar.h"

namespace game {

WeaponStatsProvider::WeaponStatsProvider(engine::AssetRef<WeaponSettings> config, WeaponModelSaveData save,
                                         const engine::AssetRef<WeaponGlobalParameters>& globalParameters)
    : _config(std::move(config)), _save(save) {
    // Read through the member, because the config parameter has already been moved from.
    const WeaponTypes type = _config->Type;
    if (!globalParameters) {
        WeaponGlobalParameters::LogNoNorms(type);
        return;
    }
    // A copy is kept because the pointer leads into the asset's cache, which is rebuilt when the
    // asset is enabled.
    if (const WeaponClassStatsNorms* norms = globalParameters->Get(type)) _norms = *norms;
}

// The level is used as given, without clamping, so the caller must keep it in range.
WeaponStatsViewData WeaponStatsProvider::GetStats(int level, bool previewNextLevel) const {
    const WeaponSettings& config = *_config;
    WeaponStatsViewData d;
    d.Level = level;
    d.MaxLevel = config.MaxUpgradeLevel;
    d.CanUpgrade = level < config.MaxUpgradeLevel && _save.IsOpen;
    // Asked for even when CanUpgrade is false, so test that flag rather than the presence of a
    // price.
    d.UpgradePrice = config.GetUpgradePrice(level);
    d.Name = config.GetName();

    d.Damage = config.GetDamage(level);
    d.FireRate = StatBar::Rate(config.GetShotCooldown(level));
    d.Magazine = static_cast<float>(config.GetMagazineCapacity(level));
    d.Reload = config.GetReloadCooldown(level);
    d.Spread = SpreadAt(level);

    d.Damage01 = CalculateDamage01(level);
    d.FireRate01 = CalculateFirerate01(level);
    d.Magazine01 = CalculateMagazine01(level);
    d.Reload01 = CalculateReload01(level);
    d.Spread01 = CalculateSpread01(level);

    if (previewNextLevel && d.CanUpgrade) {
        const int next = level + 1;
        d.DamagePreview01 = CalculateDamage01(next);
        d.FireRatePreview01 = CalculateFirerate01(next);
        d.MagazinePreview01 = CalculateMagazine01(next);
        d.ReloadPreview01 = CalculateReload01(next);
        d.SpreadPreview01 = CalculateSpread01(next);
    }
    return d;
}

float WeaponStatsProvider::CalculateDamage01(int level) const {
    if (!_norms) return 0.0f;
    return StatBar::Ratio(_config->GetDamage(level), _norms->MaxDamage);
}

float WeaponStatsProvider::CalculateFirerate01(int level) const {
    if (!_norms) return 0.0f;
    // Both sides are cooldowns turned into rates: a cooldown of 0.2 against a norm of 0.1 is 5 /
    // 10 = 0.5. A zero on either side gives an empty bar.
    return StatBar::Ratio(StatBar::Rate(_config->GetShotCooldown(level)), StatBar::Rate(_norms->MaxFireRate));
}

float WeaponStatsProvider::CalculateMagazine01(int level) const {
    if (!_norms) return 0.0f;
    // A capacity of 30 against 60 gives 0.5, and 90 gives 1.5, since Ratio does not clamp.
    return StatBar::Ratio(static_cast<float>(_config->GetMagazineCapacity(level)),
                          static_cast<float>(_norms->MaxMagazineCapacity));
}

float WeaponStatsProvider::CalculateReload01(int level) const {
    if (!_norms) return 0.0f;
    // With a range of 1 to 3, a reload of 1.5 gives 1 - 0.5 / 2 = 0.75.
    return StatBar::Inverse(_config->GetReloadCooldown(level), _norms->MinReloadTime, _norms->MaxReloadTime);
}

float WeaponStatsProvider::CalculateSpread01(int level) const {
    if (!_norms) return 0.0f;
    return StatBar::Inverse(SpreadAt(level), _norms->MinSpread, _norms->MaxSpread);
}

}  // namespace game
