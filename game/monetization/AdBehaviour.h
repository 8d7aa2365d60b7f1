#pragma once
// A player segment: the four conditions a player must all meet to belong to it.
#include "engine/core/DataAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/FieldVisitor.h"
#include "game/monetization/AdBehaviourData.h"
#include "game/monetization/AdBehaviourParameter.h"

namespace game {

ENGINE_ENUM(AdBehaviourSegmentTypes, int, Default = 0, NoIAP_NoRV = 1, NoIAP_SmallRV = 2, NoIAP_MediumRV = 3,
            NoIAP_LargeRV = 4, IAP_NoRV = 5, IAP_SmallRV = 6, IAP_MediumRV = 7, IAP_LargeRV = 8);

class AdBehaviour final : public engine::DataAsset {
public:
    AdBehaviourSegmentTypes Type = AdBehaviourSegmentTypes::Default;
    AdBehaviourParameter Playtime;
    AdBehaviourParameter Sessions;
    AdBehaviourParameter RVPerHour;
    AdBehaviourParameter IAP;

    // Play time, sessions, rewarded per hour, then purchases; the first failure decides.
    bool IsEqual(const AdBehaviourData& data) const {
        return Playtime.IsComparsionSuccessful(data.Playtime) && Sessions.IsComparsionSuccessful(data.Session) &&
               RVPerHour.IsComparsionSuccessful(data.Rewarded) && IAP.IsComparsionSuccessful(data.IAP);
    }

    void Fields(engine::FieldVisitor& v) override {
        v("Type", Type);
        v("Playtime", Playtime);
        v("Sessions", Sessions);
        v("RVPerHour", RVPerHour);
        v("IAP", IAP);
    }
};

}  // namespace game
