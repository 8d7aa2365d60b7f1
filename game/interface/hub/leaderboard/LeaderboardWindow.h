/*
 * Holds the scene references for a fixed set of score rows, a summary of the player's own result
 * and a close button. A row is spread over several parallel lists joined by index. Initialize both
 * fills and opens the window, and it keeps no copy of the scores.
 */
#pragma once
// The top scores with the player's own rank. Nothing in this game fills it; panels past the
// scores given hide.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/interface/hub/leaderboard/LeaderboardScore.h"

namespace game {

class LeaderboardWindow : public engine::Behaviour {
public:
    void Initialize(const std::vector<LeaderboardScore>& topScores, const LeaderboardScore& player);

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_header", _header);
        v("_headerDesc", _headerDesc);
        v("_topScorePanels", _topScorePanels);
        v("_topScores", _topScores);
        v("_topNicknames", _topNicknames);
        v("_topRanks", _topRanks);
        v("_topPlayerGlows", _topPlayerGlows);
        v("_playerInfo", _playerInfo);
        v("_closeButton", _closeButton);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseClick();
    void Show(bool shown);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _headerDesc;
    // Index i in this and the next four lists is place i + 1. This list's length sets how many
    // rows are filled; a gap in another list only leaves that part out.
    std::vector<engine::Ref<engine::GameObject>> _topScorePanels;
    std::vector<engine::Ref<engine::Text>> _topScores;
    std::vector<engine::Ref<engine::Text>> _topNicknames;
    std::vector<engine::Ref<engine::Text>> _topRanks;
    std::vector<engine::Ref<engine::GameObject>> _topPlayerGlows;
    engine::Ref<engine::Text> _playerInfo;
    engine::Ref<engine::Button> _closeButton;
};

}  // namespace game
