/*
 * Tracks the current run as one list entry: starting it remembers the index and start date, and
 * later updates rewrite that entry with the same start and the new playtime.
 */
#include "game/foundation/save/PlaySessionsData.h"

#include <algorithm>

namespace game {

void PlaySessionsData::OnEnterGameScene() {
    // -1 means that no session has been started yet.
    if (_enterNumber != -1) return;
    _enterDate = engine::DateTime::Now();
    Sessions.push_back({_enterDate, 1.0f});
    _enterNumber = static_cast<int>(Sessions.size()) - 1;
}

void PlaySessionsData::UpdateSession(float playtime) {
    if (_enterNumber < 0 || static_cast<size_t>(_enterNumber) >= Sessions.size()) OnEnterGameScene();
    if (Sessions.empty()) {
        _enterDate = engine::DateTime::Now();
        Sessions.push_back({_enterDate, 1.0f});
    }
    const int last = static_cast<int>(Sessions.size()) - 1;
    Sessions[static_cast<size_t>(std::clamp(_enterNumber, 0, last))] = {_enterDate, playtime};
}

}  // namespace game
