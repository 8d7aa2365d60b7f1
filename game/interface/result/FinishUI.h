#pragma once
// The result screens' base: after a mission ends the screen fades in with one line per reward
// item, the total and its buttons. Continue and restart raise the static events the scene flow
// turns into scene changes, then ask for an interstitial (which nobody waits on).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/battle/RewardResult.h"
#include "game/battle/RewardTypes.h"

namespace game {

class RewardLineUI;

class FinishUI : public engine::Behaviour {
public:
    // Continue chosen on a result screen.
    static inline engine::Event<> OnNextButton;
    // Restart chosen on a result screen.
    static inline engine::Event<> OnRestartButton;
    // A result screen starts to fade in, its lines and total set.
    static inline engine::Event<const FinishUI&> OnShown;

    struct Line {
        RewardTypes Type = RewardTypes::Currency;
        int Amount = 0;
        friend bool operator==(const Line&, const Line&) = default;
    };

    // "Win" or "Lose".
    virtual std::string_view ScreenName() const = 0;
    // The lines shown, in order, and the total shown.
    const std::vector<Line>& Lines() const { return _lines; }
    int ShownTotal() const { return _shownTotal; }
    bool IsShown() const { return _isShown; }

    virtual void OnHubButtonClicked();
    virtual void OnRestartButtonClicked();

    void Show(const RewardResult& result);
    void Hide();

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_header", _header);
        v("_rewardLineGrid", _rewardLineGrid);
        v("_rewardLinePrefab", _rewardLinePrefab);
        v("_totalNameText", _totalNameText);
        v("_totalText", _totalText);
        v("_delayToShow", _delayToShow);
        v("_hubButton", _hubButton);
        v("_hubButtonText", _hubButtonText);
        v("_restartButton", _restartButton);
        v("_restartButtonText", _restartButtonText);
    }

protected:
    virtual void Initialize(const RewardResult& result) = 0;
    void OnEnable() override;
    void OnDisable() override;

    // Runs `show` after the screen's delay of game time.
    void ShowLater(engine::Action show);
    // One line from `prefab` under the grid.
    void AddLine(const engine::PrefabRef& prefab, RewardTypes type, int amount);
    // A line for every item of the result but the total and the mission completion, in the
    // result's order; items of 0 get none.
    void AddRewardLines(const RewardResult& result);
    void SetTotal(int amount);
    static std::string Money(int amount);
    static void SetText(const engine::Ref<engine::Text>& text, std::string value);
    static void SetShown(const engine::Ref<engine::Button>& button, bool shown);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Transform> _rewardLineGrid;
    engine::PrefabRef _rewardLinePrefab;
    engine::Ref<engine::Text> _totalNameText;
    engine::Ref<engine::Text> _totalText;
    float _delayToShow = 1.0f;
    engine::Ref<engine::Button> _hubButton;
    engine::Ref<engine::Text> _hubButtonText;
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<engine::Text> _restartButtonText;

private:
    bool TakeChoice();
    void ClearLines();
    void Fade(float alpha, bool input);

    std::vector<Line> _lines;
    std::vector<engine::Ref<engine::GameObject>> _lineObjects;
    int _shownTotal = 0;
    bool _isShown = false;
    bool _hasChosen = false;
    engine::RoutineHandle _fade;
};

}  // namespace game
