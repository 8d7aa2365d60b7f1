/*
 * Declares a behaviour that ties a canvas group, a button and two text labels to the settings of
 * one leaderboard. Start does no more than run Initialize, which is public, as are Show and Hide,
 * so other code can drive the button as well. Fields passes the references and settings to a
 * visitor under fixed string names, and these have to stay in step with the data that uses them.
 */
#pragma once
// The leaderboard button; it hides itself where the platform's game services are present.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/interface/leaderboard/LeaderboardTypes.h"

namespace game {

class LeaderboardButton final : public engine::Behaviour {
public:
    void Initialize();
    void Show();
    void Hide();

    void Fields(engine::FieldVisitor& v) override {
        v("_canvasGroup", _canvasGroup);
        v("_button", _button);
        v("_buttonText", _buttonText);
        v("_buttonTipText", _buttonTipText);
        v("_buttonTextCode", _buttonTextCode);
        v("_buttonTipTextCode", _buttonTipTextCode);
        v("_type", _type);
        v("_androidLeaderboardId", _androidLeaderboardId);
        v("_iosLeaderboardId", _iosLeaderboardId);
    }

protected:
    void Start() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClick() {}

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _buttonText;
    engine::Ref<engine::Text> _buttonTipText;
    std::string _buttonTextCode;
    std::string _buttonTipTextCode;
    LeaderboardTypes _type = LeaderboardTypes::Collectors;
    std::string _androidLeaderboardId;
    std::string _iosLeaderboardId;
};

}  // namespace game
