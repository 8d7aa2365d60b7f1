/*
 * Settles a goal once, as completed or failed, and tells its listeners; whichever outcome comes
 * first blocks the other.
 */
#include "game/battle/conditions/MissionCondition.h"

#include "engine/data/Localization.h"

namespace game {

std::string MissionCondition::Name() const { return engine::Localization::Get(_localizationCode); }

float MissionCondition::Progress() const {
    const float total = Total();
    return total != 0.0f ? Current() / total : 0.0f;
}

void MissionCondition::Complete() {
    if (_isCompleted || _isFailed) return;
    // Set before the events, so a listener that calls Complete or Fail again is turned away.
    _isCompleted = true;
    OnCompleted.Invoke(*this);
    RaiseProgressChanged();
    OnMissionStatusChanged.Invoke(*this);
}

void MissionCondition::Fail(LoseReasonTypes reason) {
    if (_isCompleted || _isFailed) return;
    _isFailed = true;
    OnFailed.Invoke(*this, reason);
}

}  // namespace game
