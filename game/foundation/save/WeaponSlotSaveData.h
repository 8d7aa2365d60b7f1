#pragma once
// One weapon type on one helicopter: the selected model and every model's record, by model
// number. Lookups create a missing record (not owned, level 0); negative model numbers are
// "none" for the level and ownership queries and create nothing there.
#include <map>

#include "game/foundation/save/WeaponModelSaveData.h"

namespace game {

struct WeaponSlotSaveData {
    static constexpr int NoModel = -1;

    int SelectedModelId = NoModel;
    std::map<int, WeaponModelSaveData> Models;

    // The model's record, created when missing (also for a negative number).
    WeaponModelSaveData& GetSaveData(int model);
    // 0 for a negative model number (nothing created).
    int GetLevel(int model);
    // False for a negative model number (nothing created).
    bool IsOpen(int model);

    // Creates the record if missing, selects the model and marks it owned.
    void Unlock(int model);
    void Select(int model) { SelectedModelId = model; }

    // The same lookups for SelectedModelId; with no selection the record lookup creates an
    // entry under -1, as every lookup creates what it misses.
    WeaponModelSaveData& GetSelectedSaveData() { return GetSaveData(SelectedModelId); }
    int GetSelectedLevel() { return GetLevel(SelectedModelId); }

    // Ignored for a negative model number.
    void UpgradeLevel(int model);
    void SetLevel(int model, int level);

    friend bool operator==(const WeaponSlotSaveData&, const WeaponSlotSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("SelectedModelId", SelectedModelId);
        a("Models", Models);
    }
};

}  // namespace game
