#pragma once
// The kit's one designer-edited asset, loaded by name from the build's resources.
#include <string>
#include <string_view>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "kit/AdsSettings.h"
#include "kit/AnalyticsSettings.h"

namespace quorvel {

class Settings final : public engine::DataAsset {
public:
    static constexpr std::string_view AssetName = "QuorvelMasterSettings";

    std::string version;
    quorvel::AdsSettings AdsSettings;
    quorvel::AnalyticsSettings AnalyticsSettings;

    void Fields(engine::FieldVisitor& v) override {
        v("version", version);
        v("AdsSettings", AdsSettings);
        v("AnalyticsSettings", AnalyticsSettings);
    }
};

}  // namespace quorvel
