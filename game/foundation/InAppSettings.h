/*
 * Holds three tunable numbers with built-in defaults and hands each to a field visitor under a
 * fixed text key.
 */
#pragma once
// Thresholds of the payer segments.
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class InAppSettings : public engine::DataAsset {
public:
    float WhaleAverageRevenue = 5.0f;
    int MinimumDolphinIAPCount = 1;
    float AverageWatchOfferTimeDolphin = 4.0f;

    // The keys are separate strings, so renaming a member does not rename its key.
    void Fields(engine::FieldVisitor& v) override {
        v("WhaleAverageRevenue", WhaleAverageRevenue);
        v("MinimumDolphinIAPCount", MinimumDolphinIAPCount);
        v("AverageWatchOfferTimeDolphin", AverageWatchOfferTimeDolphin);
    }
};

}  // namespace game
