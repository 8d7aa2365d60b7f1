#pragma once
// Weights of the automatic target score (lower score wins).
#include <span>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class TargetScoreWeightsSettings : public engine::DataAsset {
public:
    float AngleWeight = 0.3f;
    float DistanceWeight = 0.7f;
    float HealthWeight = 0.0f;
    float DangerWeight = 0.0f;
    float DPSWeight = 0.0f;
    float StateInfluence = 0.0f;

    // Designer tool: scales the weights to sum 1, or spreads them evenly when they sum to 0 or less.
    static void NormalizeWeights(std::span<float> weights) {
        if (weights.empty()) return;
        float sum = 0.0f;
        for (float w : weights) sum += w;
        if (sum > 0.0f) {
            for (float& w : weights) w /= sum;
        } else {
            const float even = 1.0f / static_cast<float>(weights.size());
            for (float& w : weights) w = even;
        }
    }

    void Fields(engine::FieldVisitor& v) override {
        v("AngleWeight", AngleWeight);
        v("DistanceWeight", DistanceWeight);
        v("HealthWeight", HealthWeight);
        v("DangerWeight", DangerWeight);
        v("DPSWeight", DPSWeight);
        v("StateInfluence", StateInfluence);
    }
};

}  // namespace game
