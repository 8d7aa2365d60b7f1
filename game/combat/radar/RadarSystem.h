#pragma once
// The mission's radar model: the markers of the whole run and where each sits relative to
// the helicopter, sorted by priority then nearness.
#include <filesystem>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetError.h"
#include "game/combat/radar/RadarMarkerData.h"

namespace game {

class Helicopter;
class RadarMarker;

class RadarSystem final : public engine::Behaviour {
public:
    static RadarSystem* Instance() { return s_instance.TryGet(); }

    static void RegisterMarker(RadarMarker* marker);
    static void UnregisterMarker(RadarMarker* marker);
    static const std::vector<engine::Ref<RadarMarker>>& Markers() { return s_markers; }

    const std::vector<RadarMarkerData>& GetMarkersData();

    void SetHelicopter(engine::Transform* helicopter) { _helicopter = engine::Ref<engine::Transform>(helicopter); }

    void Fields(engine::FieldVisitor& v) override {
        v("_maxRadarWorldDistance", _maxRadarWorldDistance);
        v("_maxFarWorldDistance", _maxFarWorldDistance);
        v("_helicopter", _helicopter);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLoadHelicopter(Helicopter& helicopter);
    // Zero or negative distances are a content error: reported once, and read as "no range".
    void CheckDistances();

    static inline engine::Ref<RadarSystem> s_instance;
    static inline std::vector<engine::Ref<RadarMarker>> s_markers;

    float _maxRadarWorldDistance = 50.0f;
    float _maxFarWorldDistance = 100.0f;
    engine::Ref<engine::Transform> _helicopter;
    std::vector<RadarMarkerData> _data;
    bool _reportedDistances = false;
};

// One problem for each radar system under the assets folder `root` (or override of one) whose
// rim or far distance is 0 or below: the radar could not place its markers by distance.
std::vector<engine::AssetError> CheckRadarDistances(const std::filesystem::path& root);

}  // namespace game
