#pragma once
// Draws the radar's markers as icons inside a circle after each frame: placed by direction
// and distance, shrunk and faded beyond the rim, medkits and fuel pulsing. Icons are kept
// from frame to frame; a tutorial stage may hide the whole radar.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/radar/RadarMarker.h"
#include "game/combat/radar/RadarMarkerData.h"
#include "game/combat/radar/RadarMarkerView.h"
#include "game/interface/tutorial/TutorialStageConfig.h"

namespace game {

class RadarView final : public engine::Behaviour {
public:
    // The icon's scale and base alpha (before the pulse) for a marker's far-distance value.
    float ScaleFor(float farDistance01) const;
    float AlphaFor(float farDistance01) const;
    // The pulse of a marker kind at unscaled time `t`.
    float PulseFor(RadarMarkerType type, float t) const;

    // The icon drawn for `marker`, or nullptr.
    RadarMarkerView* ViewOf(const RadarMarker* marker) const;
    int IconCount() const { return static_cast<int>(_markerViews.size()); }
    bool IsTutorialRestriction() const { return _isTutorialRestriction; }

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_markerContainer", _markerContainer);
        v("_uiRadius", _uiRadius);
        v("_minScale", _minScale);
        v("_maxScale", _maxScale);
        v("_minAlpha", _minAlpha);
        v("_maxAlpha", _maxAlpha);
        v("_pulseBase", _pulseBase);
        v("_pulseSpeed", _pulseSpeed);
        v("_pulseAmplitude", _pulseAmplitude);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);
    void Draw(const std::vector<RadarMarkerData>& data);
    RadarMarkerView* IconFor(const RadarMarkerData& data);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _markerContainer;
    float _uiRadius = 120.0f;
    float _minScale = 0.6f;
    float _maxScale = 1.0f;
    float _minAlpha = 0.3f;
    float _maxAlpha = 1.0f;
    float _pulseBase = 0.5f;
    float _pulseSpeed = 3.0f;
    float _pulseAmplitude = 0.2f;
    std::unordered_map<engine::Ref<RadarMarker>, engine::Ref<RadarMarkerView>> _markerViews;
    std::vector<engine::Ref<RadarMarker>> _markersToRemove;
    bool _isTutorialRestriction = false;
    // Configs already reported for having no usable icon template.
    std::unordered_set<const void*> _reportedConfigs;
};

}  // namespace game
