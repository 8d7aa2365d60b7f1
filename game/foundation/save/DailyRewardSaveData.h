#pragma once
// The daily reward's record: the day last claimed and how many days in a row.
#include "engine/core/DateTime.h"

namespace game {

struct DailyRewardSaveData {
    // Created as a day ago, so that the first claim is due at once.
    engine::DateTime LastDay = engine::DateTime::Now().AddDays(-1);
    int ActiveDayNumber = 0;

    void OnGetReward();
    // True when LastDay's calendar date is before today and more than
    // GlobalConstants::MinHoursDistanceToSetNewDay hours have passed since it.
    bool IsTodayNewDay() const;
    void Revert() { LastDay = engine::DateTime::Now().AddDays(-1); }

    friend bool operator==(const DailyRewardSaveData&, const DailyRewardSaveData&) = default;

    template <class A>
    void Serialize(A& a) {
        a("LastDay", LastDay);
        a("ActiveDayNumber", ActiveDayNumber);
    }
};

}  // namespace game
