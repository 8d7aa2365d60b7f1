/*
 * Holds the data of one mission and computes from it a time bonus and a random music track.
 */
#include "game/battle/MissionConfig.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"

namespace game {
namespace {

// Truncates toward zero; NaN gives 0 and the int range ends saturate.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // Casting a float outside the int range is undefined, so both ends are tested first. The int
    // maximum has no exact float, hence the comparison with 2^31.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

engine::AssetRef<engine::AudioClipAsset> MissionConfig::GetRandomMusic() const {
    if (Music.empty()) return {};
    return Music[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Music.size())))];
}

int MissionConfig::Evaluate(float time) const {
    if (time <= TimeRange.y) return TruncateToInt(TimeReward.y);
    if (time >= TimeRange.x) return TruncateToInt(TimeReward.x);
    const float span = TimeRange.y - TimeRange.x;
    // With TimeRange (120, 60), TimeReward (100, 500) and a time of 90, t is -30 / -60 = 0.5 and
    // the bonus is 300.
    float t = span == 0.0f ? 0.0f : (time - TimeRange.x) / span;
    // Written as a negation so that a NaN also becomes 0, which gives the slow bonus.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    const float value = TimeReward.x + t * (TimeReward.y - TimeReward.x);
    return TruncateToInt(std::nearbyint(value));
}

void MissionConfig::Fields(engine::FieldVisitor& v) {
    v("ID", ID);
    v("SceneName", SceneName);
    v("IsTutorial", IsTutorial);
    v("ExpectedScore", ExpectedScore);
    v("TimeRange", TimeRange);
    v("TimeReward", TimeReward);
    v("HealthReward", HealthReward);
    v("MissionReward", MissionReward);
    v("Music", Music);
}

void MissionConfig::OnEnable() {
    if (ID.empty()) Reject("ID", "a mission needs an id");
}

ENGINE_ASSET(MissionConfig);

}  // namespace game
