#pragma once
// How far and how much a wreck is shoved and turned by a hit of each weapon type.
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/WeaponTypes.h"

namespace game {

struct DamageableWreckPushConfigData {
    WeaponTypes Type = WeaponTypes::MachineGun;
    float PushStrength = 0.0f;
    float TorqueStrength = 0.0f;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("PushStrength", PushStrength);
        v("TorqueStrength", TorqueStrength);
    }
};

class DamageableWreckPushConfig : public engine::DataAsset {
public:
    // At least one row (refused at load otherwise): the first row answers unlisted types.
    std::vector<DamageableWreckPushConfigData> Data;

    float GetPushStrength(WeaponTypes type) const { return Row(type).PushStrength; }
    float GetTorqueStrength(WeaponTypes type) const { return Row(type).TorqueStrength; }

    void Fields(engine::FieldVisitor& v) override { v("Data", Data); }

protected:
    void OnEnable() override {
        if (Data.empty()) Reject("Data", "a wreck push table needs at least one row");
    }

private:
    const DamageableWreckPushConfigData& Row(WeaponTypes type) const {
        static const DamageableWreckPushConfigData none;
        for (const auto& row : Data)
            if (row.Type == type) return row;
        return Data.empty() ? none : Data.front();
    }
};

}  // namespace game
