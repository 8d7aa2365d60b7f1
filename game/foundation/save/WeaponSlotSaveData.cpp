/*
 * Every lookup goes through GetSaveData, which adds a record the first time a model is asked
 * about, so even a plain level or ownership query can grow the saved map.
 */
#include "game/foundation/save/WeaponSlotSaveData.h"

#include "game/foundation/Saturating.h"

namespace game {

WeaponModelSaveData& WeaponSlotSaveData::GetSaveData(int model) {
    // An existing record is left as it is, so owned state and level survive repeated lookups; the
    // reference stays valid while other models are added to the map.
    return Models.try_emplace(model, WeaponModelSaveData(false)).first->second;
}

int WeaponSlotSaveData::GetLevel(int model) {
    if (model < 0) return 0;
    return GetSaveData(model).Level;
}

bool WeaponSlotSaveData::IsOpen(int model) {
    if (model < 0) return false;
    return GetSaveData(model).IsOpen;
}

void WeaponSlotSaveData::Unlock(int model) {
    WeaponModelSaveData& record = GetSaveData(model);
    Select(model);
    record.Unlock();
}

void WeaponSlotSaveData::UpgradeLevel(int model) {
    if (model < 0) return;
    WeaponModelSaveData& record = GetSaveData(model);
    record.Level = SaturatingAdd(record.Level, 1);
}

void WeaponSlotSaveData::SetLevel(int model, int level) {
    if (model < 0) return;
    GetSaveData(model).Level = level;
}

}  // namespace game
