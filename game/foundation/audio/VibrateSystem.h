#pragma once
// Haptics under the player's vibration switch, at most one per `_minTimeBwTaptic` seconds of
// real time (so a paused game still gets its taps spaced).
#include "engine/core/FieldVisitor.h"
#include "game/foundation/SingletonBehaviourDontDestroy.h"
#include "game/foundation/audio/TapticTypes.h"

namespace game {

class VibrateSystem final : public SingletonBehaviourDontDestroy<VibrateSystem> {
public:
    void TryToTaptic(TapticTypes type);
    void Click() { TryToTaptic(TapticTypes::Light); }

    void Fields(engine::FieldVisitor& v) override { v("_minTimeBwTaptic", _minTimeBwTaptic); }

private:
    float _minTimeBwTaptic = 0.1f;
    float _lastTapticTime = 0.0f;
};

}  // namespace game
