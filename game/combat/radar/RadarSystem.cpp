/*
 * Turns the registered markers into positions on a unit circle around the helicopter. The marker
 * list is static, so markers can register whether or not a radar exists yet, while the helicopter
 * and the result buffer belong to the instance. The helicopter arrives through its load event or
 * SetHelicopter, and until then GetMarkersData returns an empty list.
 */
#include "game/combat/radar/RadarSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/math/Mathf.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/radar/RadarMarker.h"
#include "game/foundation/ComponentFields.h"

namespace game {

ENGINE_COMPONENT(RadarSystem);

void RadarSystem::Awake() {
    // The first radar keeps the instance; a later one destroys its whole object.
    if (s_instance) {
        Destroy(gameObject());
        return;
    }
    s_instance = engine::Ref<RadarSystem>(this);
}

void RadarSystem::OnDestroy() {
    // A rejected duplicate passes through here too, and must not clear the instance that the first
    // radar holds.
    if (s_instance.TryGet() == this) s_instance.Reset();
}

void RadarSystem::OnEnable() { Helicopter::OnLoadHelicopter.Add(this, &RadarSystem::OnLoadHelicopter); }

void RadarSystem::OnDisable() { Helicopter::OnLoadHelicopter.Remove(this, &RadarSystem::OnLoadHelicopter); }

void RadarSystem::OnLoadHelicopter(Helicopter& helicopter) { SetHelicopter(helicopter.transform()); }

void RadarSystem::RegisterMarker(RadarMarker* marker) {
    if (!marker) return;
    const engine::Ref<RadarMarker> ref(marker);
    // A second registration is ignored, so one marker never yields two entries.
    if (std::find(s_markers.begin(), s_markers.end(), ref) != s_markers.end()) return;
    s_markers.push_back(ref);
}

void RadarSystem::UnregisterMarker(RadarMarker* marker) {
    if (!marker) return;
    const engine::Ref<RadarMarker> ref(marker);
    std::erase(s_markers, ref);
}

void RadarSystem::CheckDistances() {
    if (_reportedDistances || (_maxRadarWorldDistance > 0.0f && _maxFarWorldDistance > 0.0f)) return;
    // Set only once a bad distance is found, so repeated calls log a single error per radar.
    _reportedDistances = true;
    engine::Log::Errorf("RadarSystem on {}: radar distances must be above zero (rim {}, far {})", gameObject()->name(),
                        _maxRadarWorldDistance, _maxFarWorldDistance);
}

// Rebuilds and returns the member buffer: the next call overwrites what the reference shows, so
// copy entries that must last.
const std::vector<RadarMarkerData>& RadarSystem::GetMarkersData() {
    _data.clear();
    const engine::Transform* helicopter = _helicopter.TryGet();
    if (!helicopter) return _data;
    CheckDistances();
    const engine::Vector3 origin = helicopter->position();
    const float rim = _maxRadarWorldDistance;
    const float far = _maxFarWorldDistance;
    for (const engine::Ref<RadarMarker>& ref : s_markers) {
        RadarMarker* marker = ref.TryGet();
        // A disabled marker is skipped but stays registered, and shows again once enabled.
        if (!marker || !marker->isActiveAndEnabled()) continue;
        const engine::Vector3 p = marker->transform()->position();
        // Height is ignored: world x and z become the radar's x and y.
        const engine::Vector2 d{p.x - origin.x, p.z - origin.z};
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        RadarMarkerData data;
        data.Marker = ref;
        // A range of zero or less puts everything beyond the rim (and, past it, out of sight).
        data.Distance01 = rim > 0.0f ? engine::Mathf::Clamp01(distance / rim) : (distance > 0.0f ? 1.0f : 0.0f);
        // With rim 50 and far 100, a marker at 75 is 25 beyond and gets 0.75. Inside the rim the
        // negative value clamps to give 1; from 150 on it is 0.
        const float beyond = distance - rim;
        data.FarDistance01 = far > 0.0f ? 1.0f - engine::Mathf::Clamp01(beyond / far) : (beyond > 0.0f ? 0.0f : 1.0f);
        // Directly over a marker there is no usable direction, so it sits at the centre instead of
        // dividing by almost zero.
        const engine::Vector2 u = distance > 0.001f ? engine::Vector2{d.x / distance, d.y / distance} : engine::Vector2{0.0f, 0.0f};
        data.IsClampedToEdge = distance > rim;
        // With rim 50, distance 25 lands halfway out, while 75 is held on the circle in its
        // direction.
        data.RadarPosition = data.IsClampedToEdge ? u : u * data.Distance01;
        data.Priority = marker->Priority();
        _data.push_back(data);
    }
    // Beyond the rim Distance01 is 1 for every marker, so those of equal priority tie, and the
    // stable sort keeps them in registration order.
    std::stable_sort(_data.begin(), _data.end(), [](const RadarMarkerData& a, const RadarMarkerData& b) {
        if (a.Priority != b.Priority) return a.Priority > b.Priority;
        return a.Distance01 < b.Distance01;
    });
    return _data;
}

std::vector<engine::AssetError> CheckRadarDistances(const std::filesystem::path& root) {
    std::vector<engine::AssetError> problems;
    ForEachComponentFields(root, [&problems](const ComponentFields& c) {
        if (c.type != "RadarSystem") return;
        for (const char* field : {"_maxRadarWorldDistance", "_maxFarWorldDistance"}) {
            const auto it = c.fields.find(field);
            // Only fields present as numbers are checked; an absent one is no problem here.
            if (it != c.fields.end() && it->is_number() && !(it->get<double>() > 0.0))
                problems.push_back({c.file, c.where + "." + field, "must be above 0: the radar cannot place markers by distance"});
        }
    });
    return problems;
}

}  // namespace game
