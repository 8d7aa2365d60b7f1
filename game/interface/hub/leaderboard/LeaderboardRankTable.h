#pragma once
// The player's rank as a scene shows it. No leaderboard service is asked in this game: while
// game services exist and the battle tutorial is done the rank update only reschedules itself.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

struct SaveData;

class LeaderboardRankTable : public engine::Behaviour {
public:
    static constexpr float FirstUpdateDelay = 3.0f;
    static constexpr float UpdatePeriod = 60.0f;

    // -1 hides the table; any other rank shows it.
    void UpdateRank(int rank);
    void OnFinishTutorial();
    int RankUpdates() const { return _rankUpdates; }

    void Fields(engine::FieldVisitor& v) override {
        v("_container", _container);
        v("_header", _header);
        v("_rank", _rank);
        v("_info", _info);
        v("_rankCode", _rankCode);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLoadSave(SaveData& data);
    void RankUpdate();

    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _rank;
    engine::Ref<engine::Text> _info;
    std::string _rankCode;
    int _rankUpdates = 0;
};

}  // namespace game
