/*
 * Appends finished missions without looking for duplicates, and records a tutorial event id once,
 * its result telling the caller whether the id was new.
 */
#include "game/foundation/save/AnalyticsData.h"

#include <algorithm>

namespace game {

void AnalyticsData::AddMissionData(std::string id, int playtime, int reward) {
    Missions.push_back({std::move(id), playtime, reward});
}

bool AnalyticsData::TryToRegisterTutorialEvent(const std::string& id) {
    if (std::find(TutorialEventsRegistered.begin(), TutorialEventsRegistered.end(), id) !=
        TutorialEventsRegistered.end())
        return false;
    TutorialEventsRegistered.push_back(id);
    return true;
}

}  // namespace game
