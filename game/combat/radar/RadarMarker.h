/*
 * Pairs an object with the config that decides its icon, type and priority. RadarSystem reads the
 * priority for sorting, and RadarView reads the type and icon template.
 */
#pragma once
// Puts its object on the radar while it is enabled.
#include "engine/core/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "game/combat/radar/RadarMarkerConfig.h"

namespace game {

class RadarMarker final : public engine::Behaviour {
public:
    const engine::AssetRef<RadarMarkerConfig>& Config() const { return _config; }
    RadarMarkerType MarkerType() const { return _config ? _config->MarkerType : RadarMarkerType::Enemy; }
    int Priority() const { return _config ? _config->Priority : 0; }
    bool IsValid() const { return static_cast<bool>(_config); }

    // Does not register the marker; OnEnable does that, so the config has to be set before the
    // marker is enabled.
    void SetConfig(engine::AssetRef<RadarMarkerConfig> config) { _config = std::move(config); }

    void Fields(engine::FieldVisitor& v) override { v("_config", _config); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::AssetRef<RadarMarkerConfig> _config;
};

}  // namespace game
