/*
 * Picks a mission's music, turns its completion time into a bonus, maps the asset's fields to
 * their names and rejects an empty ID when enabled.
 */
#include "game/battle/MissionConfig.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"

namespace game {

engine::AssetRef<engine::AudioClipAsset> MissionConfig::GetRandomMusic() const {
    if (Music.empty()) return {};
    return Music[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Music.size())))];
}

int MissionConfig::Evaluate(float time) const {
    if (time <= TimeRange.y) return engine::Mathf::SafeToInt(TimeReward.y);
    if (time >= TimeRange.x) return engine::Mathf::SafeToInt(TimeReward.x);
    const float span = TimeRange.y - TimeRange.x;
    float t = span == 0.0f ? 0.0f : (time - TimeRange.x) / span;
    // The negated test also catches a NaN time, which passes both early returns and ends at t = 0,
    // the slow bonus.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    // With TimeRange (120, 60), TimeReward (100, 500) and a time of 90, t is -30 / -60 = 0.5 and
    // the value 300.
    const float value = TimeReward.x + t * (TimeReward.y - TimeReward.x);
    return engine::Mathf::RoundToInt(value);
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
