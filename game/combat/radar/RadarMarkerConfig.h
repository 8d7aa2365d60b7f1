#pragma once
// A kind of radar marker: its icon template and its listing priority (higher first).
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/PrefabRef.h"
#include "game/combat/radar/RadarMarkerType.h"

namespace game {

class RadarMarkerConfig : public engine::DataAsset {
public:
    RadarMarkerType MarkerType = RadarMarkerType::Enemy;
    engine::PrefabRef UIPrefab;
    int Priority = 0;

    void Fields(engine::FieldVisitor& v) override {
        v("MarkerType", MarkerType);
        v("UIPrefab", UIPrefab);
        v("Priority", Priority);
    }

protected:
    // Without an icon template the marker could never be drawn.
    void OnEnable() override {
        if (!UIPrefab) Reject("UIPrefab", "a radar marker config needs an icon template");
    }
};

}  // namespace game
