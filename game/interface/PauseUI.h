#pragma once
// The mission's pause window: while it is open the time scale is 0. It offers the sound,
// music and vibration switches, continue, exit behind a confirmation, and the privacy and
// terms pages. Its texts and button bindings come after short delays of unscaled time, so a
// window opened while the game already stands still still gets working buttons.
#include <string_view>

#include "engine/core/AssetRef.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MaterialAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/windows/ConfirmationWindow.h"
#include "game/interface/windows/DeveloperLinks.h"
#include "game/interface/windows/SwitchButton.h"
#include "game/interface/windows/Window.h"

namespace game {

class PauseUI final : public Window {
public:
    static inline engine::Event<> OnChangeSound;
    static inline engine::Event<> OnChangeMusic;
    static inline engine::Event<> OnChangeSensitivity;
    static inline engine::Event<> OnPlayerStuck;
    static inline engine::Event<> OnEnterPauseUI;
    static inline engine::Event<> OnExitPauseUI;
    static inline engine::Event<> OnRemoveAds;

    static constexpr std::string_view ShineLocation = "_ShineLocation";
    static constexpr float ShineStart = -0.25f;
    static constexpr float ButtonOffsetX = 50.0f;
    static constexpr float ButtonAnimationTime = 0.3f;
    // Seconds of unscaled time from the window's start to its texts; the buttons are bound
    // after 1.5 times as long.
    static float LocalizeDelay();
    static float BindDelay() { return LocalizeDelay() * 1.5f; }

    void Show() override;
    void Hide() override;
    bool IsActive() const { return _isActive; }
    // The controls are bound (from BindDelay after the window starts).
    bool AreButtonsBound() const { return _bound; }

    void OnContinueButtonClick();
    void OnExitButtonClick();
    void ApproveExit();
    void CancelExit();
    void OnOpenSettingsPopup();
    void OnOpenAboutPopup();
    void OnPrivacyButtonClick();
    void OnTermsButtonClick();
    void OnRemoveAdsButtonClick();
    void ApproveTeleport();
    void CancelTeleport();
    void OnSoundClick();
    void OnMusicClick();
    void OnVibrateClick();
    // Runs the shine over the window's material while it is open, on unscaled time (the game
    // stands still then); nothing starts it but a designer's binding.
    engine::Routine ShineEffect();
    float ShinePosition() const { return _shineEffect; }

    void Fields(engine::FieldVisitor& v) override {
        v("_confirmationWindow", _confirmationWindow);
        v("_continueButton", _continueButton);
        v("_continueButtonShort", _continueButtonShort);
        v("_exitButton", _exitButton);
        v("_settingsButton", _settingsButton);
        v("_settingsText", _settingsText);
        v("_soundSwitch", _soundSwitch);
        v("_soundText", _soundText);
        v("_musicSwitch", _musicSwitch);
        v("_musicText", _musicText);
        v("_vibrateSwitch", _vibrateSwitch);
        v("_vibrateText", _vibrateText);
        v("_privacyButton", _privacyButton);
        v("_privacyButtonText", _privacyButtonText);
        v("_termsButton", _termsButton);
        v("_termsButtonText", _termsButtonText);
        v("_pauseHeader", _pauseHeader);
        v("_continueText", _continueText);
        v("_exitText", _exitText);
        v("_links", _links);
        v("_shineMaterial", _shineMaterial);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void Localize();
    void BindButtons();
    engine::Routine LocalizeLater();
    engine::Routine BindLater();
    void SettingsButtonBack();
    void MoveSettingsButton(float x);
    void Pop(const engine::Ref<engine::Button>& button);
    void OpenPage(const std::string& url, const char* which);
    void SwitchFeedback();

    engine::Ref<ConfirmationWindow> _confirmationWindow;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _continueButtonShort;
    engine::Ref<engine::Button> _exitButton;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Text> _settingsText;
    engine::Ref<SwitchButton> _soundSwitch;
    engine::Ref<engine::Text> _soundText;
    engine::Ref<SwitchButton> _musicSwitch;
    engine::Ref<engine::Text> _musicText;
    engine::Ref<SwitchButton> _vibrateSwitch;
    engine::Ref<engine::Text> _vibrateText;
    engine::Ref<engine::Button> _privacyButton;
    engine::Ref<engine::Text> _privacyButtonText;
    engine::Ref<engine::Button> _termsButton;
    engine::Ref<engine::Text> _termsButtonText;
    engine::Ref<engine::Text> _pauseHeader;
    engine::Ref<engine::Text> _continueText;
    engine::Ref<engine::Text> _exitText;
    engine::AssetRef<DeveloperLinks> _links;
    engine::AssetRef<engine::MaterialAsset> _shineMaterial;

    engine::Vector3 _defaultSettingPos{0.0f};
    float _shineEffect = ShineStart;
    bool _isActive = false;
    bool _bound = false;
};

}  // namespace game
