#pragma once
// One mission: its id, the scene that plays it, whether it is a tutorial, what readiness it
// expects, its rewards and its music.
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/AudioClipAsset.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Types.h"
#include "game/foundation/scenes/SceneNames.h"

namespace game {

class MissionConfig : public engine::DataAsset {
public:
    std::string ID;
    SceneNames SceneName = SceneNames::Mission_001;
    bool IsTutorial = false;
    float ExpectedScore = 0.0f;
    // x: the slow completion time, y: the fast one (seconds).
    engine::Vector2 TimeRange{0.0f, 0.0f};
    // x: the time bonus at or beyond the slow time, y: at or below the fast time.
    engine::Vector2 TimeReward{0.0f, 0.0f};
    int HealthReward = 0;
    int MissionReward = 0;
    std::vector<engine::AssetRef<engine::AudioClipAsset>> Music;

    // A uniformly random track; null when there is none.
    engine::AssetRef<engine::AudioClipAsset> GetRandomMusic() const;

    // The time bonus before rounding: the fast bonus (truncated) at or below the fast time,
    // else the slow bonus (truncated) at or beyond the slow time, else the blend between them
    // rounded to the nearest, halves to even.
    int Evaluate(float time) const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    // An id keys progress records and reward lookups, so it may not be empty.
    void OnEnable() override;
};

}  // namespace game
