#pragma once
// The game-analytics service's keys and build, loaded from the build's resources
// (assets/resources/GameAnalyticsSettings.json). The keys shipped there are placeholders.
#include <string>
#include <string_view>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class GameAnalyticsSettings final : public engine::DataAsset {
public:
    static constexpr std::string_view AssetName = "GameAnalyticsSettings";

    std::string AndroidGameKey;
    std::string AndroidSecretKey;
    std::string IosGameKey;
    std::string IosSecretKey;
    std::string Build;  // empty: the application's version

    void Fields(engine::FieldVisitor& v) override {
        v("AndroidGameKey", AndroidGameKey);
        v("AndroidSecretKey", AndroidSecretKey);
        v("IosGameKey", IosGameKey);
        v("IosSecretKey", IosSecretKey);
        v("Build", Build);
    }
};

}  // namespace game
