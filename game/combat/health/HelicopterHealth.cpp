#include "game/combat/health/HelicopterHealth.h"

#include "engine/core/Registry.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/foundation/save/HelicopterSaveData.h"

namespace game {

ENGINE_COMPONENT(HelicopterHealth);

void HelicopterHealth::Load(const HelicopterSetting& setting, HelicopterSaveData& record) {
    _level = record.Upgrades.GetLevel(HelicopterUpgradeTypes::General);
    _maxHealth = setting.UpgradeConfig ? setting.UpgradeConfig->GetArmor(_level) : 0.0f;
    _currentHealth = _maxHealth;
    AnnounceChange();
    _isAlive = true;
    OnHealthInitialized.Invoke(_currentHealth, _maxHealth);
}

void HelicopterHealth::AnnounceChange() {
    CurrentNormalizedHealth = Health01();
    OnHealthChanged.Invoke(_currentHealth, _maxHealth);
}

}  // namespace game
