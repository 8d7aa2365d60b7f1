/*
 * Fills the leaderboard window from a list of top scores and the player's own line, then fades it
 * in. Initialize walks the panels, not the scores, so surplus scores are dropped and surplus
 * panels hidden. The close button runs the same fade the other way through Show.
 */
#include "game/interface/hub/leaderboard/LeaderboardWindow.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/data/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/GlobalFunctions.h"

namespace game {

ENGINE_COMPONENT(LeaderboardWindow);

namespace {

// The per-row lists are filled separately in the scene and may differ in length. An index past a
// list's end gives null, the same as an empty reference, so callers need one check.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].TryGet() : nullptr;
}

// A player without a name gets the game's pseudo name.
std::string Nickname(const LeaderboardScore& score) {
    return score.Nickname.empty() ? GlobalFunctions::GetPseudoName("") : score.Nickname;
}

}  // namespace

void LeaderboardWindow::OnEnable() {
    if (engine::Button* b = _closeButton.TryGet()) b->onClick().AddListener(this, &LeaderboardWindow::OnCloseClick);
}

void LeaderboardWindow::OnDisable() {
    if (engine::Button* b = _closeButton.TryGet()) b->onClick().RemoveListener(this, &LeaderboardWindow::OnCloseClick);
}

void LeaderboardWindow::Initialize(const std::vector<LeaderboardScore>& topScores, const LeaderboardScore& player) {
    if (engine::Text* t = _header.TryGet()) t->SetText(engine::Localization::Get("LeaderBoard_UI_Header"));
    if (engine::Text* t = _headerDesc.TryGet()) t->SetText(engine::Localization::Get("LeaderBoard_UI_Header_Tip"));
    for (size_t i = 0; i < _topScorePanels.size(); ++i) {
        // A panel past the scores given has nothing to show.
        const bool filled = i < topScores.size();
        if (engine::GameObject* panel = At(_topScorePanels, i)) panel->SetActive(filled);
        if (!filled) continue;
        const LeaderboardScore& score = topScores[i];
        // Ranks start at 1 and indices at 0: the row at index 2 is the player's when Rank is 3.
        // The default rank 0 matches no row.
        const bool isPlayer = static_cast<int>(i) + 1 == player.Rank;
        if (engine::Text* t = At(_topRanks, i)) t->SetText(std::to_string(i + 1));
        // The player's row takes its name from the player's own line, but its score still comes
        // from the top list.
        if (engine::Text* t = At(_topNicknames, i)) t->SetText(Nickname(isPlayer ? player : score));
        if (engine::Text* t = At(_topScores, i)) t->SetText(std::to_string(score.Score));
        if (engine::GameObject* glow = At(_topPlayerGlows, i)) glow->SetActive(isPlayer);
    }
    if (engine::Text* t = _playerInfo.TryGet())
        t->SetText(engine::Localization::Get("LeaderBoard_UI_YourRank") + ": " + std::to_string(player.Rank) + "\n" +
                   engine::Localization::Get("LeaderBoard_UI_YourScore") + ": " + std::to_string(player.Score));
    Show(true);
}

// Completes a running fade before starting the next, so opening and closing in quick succession
// don't fight over the alpha. Input follows at once, without waiting for the fade.
void LeaderboardWindow::Show(bool shown) {
    engine::CanvasGroup* group = _canvasGroup.TryGet();
    if (!group) return;
    engine::Tweens::CompleteTarget(group);
    engine::DOFade(group, shown ? 1.0f : 0.0f, GlobalConstants::AnimationDuration02).SetUpdate(true);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

// The window only turns transparent and stops taking input; its object stays active, so the
// listener stays attached.
void LeaderboardWindow::OnCloseClick() { Show(false); }

}  // namespace game
