#pragma once
// Scores one candidate of the automatic targeting; lower is better.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "game/combat/damage/IAimTarget.h"
#include "game/combat/targeting/TargetScoreContext.h"
#include "game/combat/targeting/TargetScoreWeightsSettings.h"

namespace game {

class TargetScoreCalculator : public engine::Behaviour {
public:
    float CalculateScore(const IAimTarget& target, const TargetScoreContext& context) const;
    // The score under given weights (the defaults when null).
    static float Score(const IAimTarget& target, const TargetScoreContext& context,
                       const TargetScoreWeightsSettings* weights);

    void SetWeights(engine::AssetRef<TargetScoreWeightsSettings> weights) { _weights = std::move(weights); }
    void Fields(engine::FieldVisitor& v) override { v("_weights", _weights); }

private:
    engine::AssetRef<TargetScoreWeightsSettings> _weights;
};

}  // namespace game
