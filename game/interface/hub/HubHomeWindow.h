#pragma once
// The hub's Home tab: Play and the mission number. Play asks the scene flow for the next
// mission, tells the tutorial, asks for an interstitial and stores the hub tutorial as done.
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/hub/HubCategoryWindow.h"

namespace game {

class TutorialStageConfig;

class HubHomeWindow : public HubCategoryWindow {
public:
    // Play pressed: the next mission.
    static inline engine::Event<> OnPlayButtonClicked;

    engine::Button* playButton() const { return _playButton.TryGet(); }

    void Fields(engine::FieldVisitor& v) override {
        HubCategoryWindow::Fields(v);
        v("_playButton", _playButton);
        v("_playButtonText", _playButtonText);
        v("_missionNumberText", _missionNumberText);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayButtonClick();
    void OnLaunchTutorialStage(const TutorialStageConfig& stage);

    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Text> _playButtonText;
    engine::Ref<engine::Text> _missionNumberText;
};

}  // namespace game
