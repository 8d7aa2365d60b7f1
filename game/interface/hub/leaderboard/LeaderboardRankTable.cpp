/*
 * Shows or hides the rank display and keeps a repeating update alive. A save load either hides the
 * container or starts the timer, depending on the services marker and the tutorial flag. Finishing
 * the tutorial starts the same chain without the first delay.
 */
#include "game/interface/hub/leaderboard/LeaderboardRankTable.h"

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "game/foundation/save/SaveData.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/hub/leaderboard/PlayStoreServicesHandler.h"

namespace game {

ENGINE_COMPONENT(LeaderboardRankTable);
ENGINE_COMPONENT(PlayStoreServicesHandler);

void LeaderboardRankTable::Awake() { ListenWhileEnabled(SaveSystem::OnLoadSave, &LeaderboardRankTable::OnLoadSave); }

void LeaderboardRankTable::Start() {
    if (engine::Text* t = _header.TryGet()) t->SetText(engine::Localization::Get("LeaderBoard_Table_Header") + ":");
    if (engine::Text* t = _info.TryGet()) t->SetText(engine::Localization::Get("LeaderBoard_Table_Temp_Info"));
}

void LeaderboardRankTable::OnLoadSave(SaveData& data) {
    // A destroyed marker counts as absent.
    if (!PlayStoreServicesHandler::Instance() || !data.Tutorial.IsBattleTutorialCompleted) {
        if (engine::GameObject* g = _container.TryGet()) g->SetActive(false);
        return;
    }
    Invoke([this] { RankUpdate(); }, FirstUpdateDelay);
}

void LeaderboardRankTable::OnFinishTutorial() {
    if (PlayStoreServicesHandler::Instance()) RankUpdate();
}

// Each run books the next one, so a load gives updates after about 3, 63 and 123 seconds. The
// chain has no end condition of its own.
void LeaderboardRankTable::RankUpdate() {
    ++_rankUpdates;
    Invoke([this] { RankUpdate(); }, UpdatePeriod);
}

// Only -1 means "no rank"; 0 would be shown as a number. The text keeps its old value while
// hidden.
void LeaderboardRankTable::UpdateRank(int rank) {
    engine::GameObject* container = _container.TryGet();
    if (!container) return;
    container->SetActive(rank != -1);
    if (rank == -1) return;
    if (engine::Text* t = _rank.TryGet()) t->SetText(std::to_string(rank));
}

}  // namespace game
