#pragma once
// The start-up scene's agreement screen: it gives the signal to load the first game scene and
// shows the loading screen. Its first-launch consent panel is hidden at start; the consent
// path runs only where a scene binds the panel's button to OnFTUEButtonClick.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/interface/InitUI.h"

namespace game {

class AgreementUI final : public engine::Behaviour {
public:
    static constexpr std::string_view AcceptAdsKey = "AcceptAds";
    static constexpr float LocalizeDelay = 0.05f;

    static inline engine::Event<> OnReadyToLoadGame;

    void Fields(engine::FieldVisitor& v) override {
        v("_initUI", _initUI);
        v("_ftuePanel", _ftuePanel);
        v("_header", _header);
        v("_description", _description);
        v("_acceptText", _acceptText);
    }

    void OnInitialize(bool isFirstLaunch);
    // The consent button: stores the choice, then goes on like the ordinary start.
    void OnFTUEButtonClick(int choice);
    void LocalizeFTUEWindow();

protected:
    void Start() override { OnInitialize(false); }

private:
    void HidePanel();
    void ReadyToLoad();
    engine::Routine ReadyAfterRealtime(float seconds);
    engine::Routine LocalizeAfterRealtime(float seconds);

    engine::Ref<InitUI> _initUI;
    engine::Ref<engine::GameObject> _ftuePanel;
    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Text> _acceptText;
};

}  // namespace game
