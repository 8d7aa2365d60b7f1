/*
 * Keeps one icon per radar marker in step with RadarSystem's data. Each LateUpdate fetches the
 * data and passes it to Draw, which gets or creates an icon through IconFor, places and fades it,
 * then destroys icons whose marker was not in the data. A tutorial stage can restrict the radar,
 * which hides the canvas group and pauses this work.
 */
#include "game/combat/radar/RadarView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/combat/radar/RadarSystem.h"
#include "game/interface/tutorial/TutorialStage.h"

namespace game {

ENGINE_COMPONENT(RadarView);

void RadarView::OnEnable() { TutorialStage::OnLaunchTutorialStage.Add(this, &RadarView::OnLaunchTutorialStage); }

void RadarView::OnDisable() { TutorialStage::OnLaunchTutorialStage.Remove(this, &RadarView::OnLaunchTutorialStage); }

void RadarView::OnLaunchTutorialStage(const TutorialStageConfig& stage) {
    _isTutorialRestriction = stage.IsRestricted(TutorialRestrictionTypes::RadarUI);
    if (engine::CanvasGroup* group = _canvasGroup.TryGet()) group->SetAlpha(_isTutorialRestriction ? 0.0f : 1.0f);
}

float RadarView::ScaleFor(float farDistance01) const {
    return _minScale + (_maxScale - _minScale) * engine::Mathf::Clamp01(farDistance01);
}

float RadarView::AlphaFor(float farDistance01) const {
    return _minAlpha + engine::Mathf::Clamp01(farDistance01) * (_maxAlpha - _minAlpha);
}

// The factor multiplies the alpha, so only medkit and fuel icons blink; 1 leaves the others
// unchanged.
float RadarView::PulseFor(RadarMarkerType type, float t) const {
    if (type != RadarMarkerType::Medkit && type != RadarMarkerType::Fuel) return 1.0f;
    return _pulseBase + _pulseAmplitude * std::sin(t * _pulseSpeed);
}

RadarMarkerView* RadarView::ViewOf(const RadarMarker* marker) const {
    for (const auto& [key, view] : _markerViews)
        if (key.TryGet() == marker) return view.TryGet();
    return nullptr;
}

void RadarView::LateUpdate() {
    if (_isTutorialRestriction) return;
    RadarSystem* system = RadarSystem::Instance();
    // An empty list still goes through Draw, so leftover icons are removed when there is no radar
    // system.
    static const std::vector<RadarMarkerData> none;
    Draw(system ? system->GetMarkersData() : none);
}

RadarMarkerView* RadarView::IconFor(const RadarMarkerData& data) {
    if (auto it = _markerViews.find(data.Marker); it != _markerViews.end()) {
        if (RadarMarkerView* view = it->second.TryGet()) return view;
        // The view was destroyed elsewhere; its entry must go, because emplace below would not
        // replace an existing key.
        _markerViews.erase(it);
    }
    const RadarMarker* marker = data.Marker.TryGet();
    const RadarMarkerConfig* config = marker ? marker->Config().TryGet() : nullptr;
    if (!config) return nullptr;
    RadarMarkerView* view = nullptr;
    if (config->UIPrefab) {
        engine::GameObject* icon = engine::Instantiate(config->UIPrefab, _markerContainer.Get());
        view = icon ? icon->GetComponent<RadarMarkerView>() : nullptr;
        // An icon without a RadarMarkerView could not be tracked or removed later, so it is
        // destroyed at once.
        if (icon && !view) engine::Object::Destroy(icon);
    }
    if (!view) {
        // The insert succeeds only the first time, which limits the error to one per config
        // instead of one per frame.
        if (_reportedConfigs.insert(config).second)
            engine::Log::Errorf("RadarView: the radar marker config {} has no usable icon template", config->name());
        return nullptr;
    }
    _markerViews.emplace(data.Marker, engine::Ref<RadarMarkerView>(view));
    return view;
}

void RadarView::Draw(const std::vector<RadarMarkerData>& data) {
    for (auto& [marker, view] : _markerViews)
        if (RadarMarkerView* v = view.TryGet()) v->IsUsedThisFrame = false;
    // Unscaled time keeps the pulse running when game time is slowed or paused.
    const float t = engine::Time::unscaledTime();
    for (const RadarMarkerData& d : data) {
        RadarMarkerView* view = IconFor(d);
        if (!view) continue;
        view->IsUsedThisFrame = true;
        // RadarPosition lies within the unit circle, so with a radius of 100 a marker at 0.5 sits
        // 50 from the centre.
        view->Rect()->SetAnchoredPosition(d.RadarPosition * _uiRadius);
        const float far = d.FarDistance01;
        view->SetScale(ScaleFor(far));
        const RadarMarker* marker = d.Marker.TryGet();
        view->SetAlpha(PulseFor(marker ? marker->MarkerType() : RadarMarkerType::Enemy, t) * AlphaFor(far));
    }
    // Keys are gathered first because erasing from the map inside the range loop would invalidate
    // its iterator.
    _markersToRemove.clear();
    for (const auto& [marker, view] : _markerViews) {
        const RadarMarkerView* v = view.TryGet();
        if (!v || !v->IsUsedThisFrame) _markersToRemove.push_back(marker);
    }
    for (const engine::Ref<RadarMarker>& marker : _markersToRemove) {
        auto it = _markerViews.find(marker);
        // The view may already be gone, in which case only the map entry is left to erase.
        if (RadarMarkerView* v = it->second.TryGet()) engine::Object::Destroy(v->gameObject());
        _markerViews.erase(it);
    }
}

}  // namespace game
