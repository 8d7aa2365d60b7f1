#pragma once
// How fast the player earns soft currency, by earning kind: turns a price given in minutes of
// earning into currency.
#include <optional>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "game/foundation/CurrencyType.h"

namespace game {

ENGINE_ENUM(EarnSpeedTypes, int, Default = 0);

struct EarnSpeed {
    EarnSpeedTypes Type = EarnSpeedTypes::Default;
    // Soft currency per minute.
    float Speed = 0.0f;

    void Fields(engine::FieldVisitor& v) {
        v("Type", Type);
        v("Speed", Speed);
    }
};

class EarnSpeedSettings : public engine::DataAsset {
public:
    // Indexed by the EarnSpeedTypes value.
    std::vector<EarnSpeed> Soft;

    // The speed of that kind; none (logged) when the table has no entry for it.
    std::optional<float> GetSpeed(EarnSpeedTypes earnType) const;
    // GetRoundedPrice10 of speed x minutes; the resource type does not change it. None
    // (logged) when the table has no entry for the kind: no price rather than a made-up one.
    std::optional<int> GetPrice(EarnSpeedTypes earnType, CurrencyType resourceType, int minutes) const;

    void Fields(engine::FieldVisitor& v) override { v("Soft", Soft); }
};

}  // namespace game
