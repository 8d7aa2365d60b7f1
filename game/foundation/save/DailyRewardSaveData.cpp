#include "game/foundation/save/DailyRewardSaveData.h"

#include "game/foundation/GlobalConstants.h"
#include "game/foundation/Saturating.h"

namespace game {

void DailyRewardSaveData::OnGetReward() {
    ActiveDayNumber = SaturatingAdd(ActiveDayNumber, 1);
    LastDay = engine::DateTime::Now();
}

bool DailyRewardSaveData::IsTodayNewDay() const {
    // A record read back from the store holds LastDay in UTC: compare in local time.
    const engine::DateTime lastDay = LastDay.ToLocalTime();
    return lastDay.Date() < engine::DateTime::Today() &&
           (engine::DateTime::Now() - lastDay).TotalHours() > GlobalConstants::MinHoursDistanceToSetNewDay;
}

}  // namespace game
