/*
 * Runs the mission's pause window from GameUI's pause click until it closes. Show and Hide form a
 * pair around _isActive: Show stops game time and Hide starts it again, and each does nothing when
 * the window is already in the state it leads to. Start schedules the texts and the button
 * bindings, and from then on clicks reach the handlers here. Exit goes through the confirmation
 * dialog, whose handlers are added when it opens and removed on cancel.
 */
#include "game/interface/PauseUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "engine/render/Material.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GlobalConstants.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/audio/Settings.h"
#include "game/foundation/audio/TapticTypes.h"
#include "game/foundation/audio/VibrateSystem.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/PressFeedback.h"
#include "game/interface/hud/GameUI.h"

namespace game {

ENGINE_COMPONENT(PauseUI);
ENGINE_METHOD(PauseUI, OnContinueButtonClick);
ENGINE_METHOD(PauseUI, OnExitButtonClick);
ENGINE_METHOD(PauseUI, OnOpenSettingsPopup);
ENGINE_METHOD(PauseUI, OnOpenAboutPopup);
ENGINE_METHOD(PauseUI, OnPrivacyButtonClick);
ENGINE_METHOD(PauseUI, OnTermsButtonClick);
ENGINE_METHOD(PauseUI, OnRemoveAdsButtonClick);
ENGINE_METHOD(PauseUI, ApproveTeleport);
ENGINE_METHOD(PauseUI, CancelTeleport);

namespace {
constexpr float PopTime = 0.3f;
constexpr float ShineSpeed = 0.5f;
}

float PauseUI::LocalizeDelay() { return Initializer::LocalizeDelay_PauseUI; }

// Remembers where the settings button rests before anything slides it; both slides and
// SettingsButtonBack work from this position.
void PauseUI::Start() {
    StartRoutine(LocalizeLater());
    StartRoutine(BindLater());
    if (engine::Button* b = _settingsButton.TryGet()) _defaultSettingPos = b->transform()->localPosition();
}

// Listens only while enabled; OnDisable must remove the same handler, since the event is static
// and outlives the window.
void PauseUI::OnEnable() { GameUI::OnPauseClick.Add(this, &PauseUI::Show); }

void PauseUI::OnDisable() { GameUI::OnPauseClick.Remove(this, &PauseUI::Show); }

// Unscaled: the window may open (time scale 0) before either delay has passed.
engine::Routine PauseUI::LocalizeLater() {
    co_await engine::WaitForSecondsRealtime(LocalizeDelay());
    Localize();
}

// Waits 1.5 times the text delay, so the texts are set first: a text delay of 0.2 s would bind the
// buttons at 0.3 s.
engine::Routine PauseUI::BindLater() {
    co_await engine::WaitForSecondsRealtime(BindDelay());
    BindButtons();
}

void PauseUI::Localize() {
    // A text left unset in the scene is skipped, so a layout may leave some out.
    auto set = [](const engine::Ref<engine::Text>& text, std::string_view key) {
        if (engine::Text* t = text.TryGet()) t->SetText(engine::Localization::Get(key));
    };
    set(_pauseHeader, "Pause_Header");
    set(_soundText, "Settings_Sound");
    set(_musicText, "Settings_Music");
    set(_vibrateText, "Settings_Vibrate");
    set(_continueText, "Pause_Continue");
    set(_exitText, "Pause_Exit");
    set(_settingsText, "Pause_Settings");
    set(_privacyButtonText, "Settings_Privacy");
    set(_termsButtonText, "Settings_Terms");
}

void PauseUI::BindButtons() {
    // Binding twice would run each handler twice per click, and a switch would then toggle its
    // setting straight back.
    if (_bound) return;
    _bound = true;
    if (SwitchButton* s = _soundSwitch.TryGet()) s->Click.Add(this, &PauseUI::OnSoundClick);
    if (SwitchButton* s = _musicSwitch.TryGet()) s->Click.Add(this, &PauseUI::OnMusicClick);
    if (SwitchButton* s = _vibrateSwitch.TryGet()) s->Click.Add(this, &PauseUI::OnVibrateClick);
    auto bind = [this](const engine::Ref<engine::Button>& button, void (PauseUI::*handler)()) {
        if (engine::Button* b = button.TryGet()) b->onClick().AddListener(this, handler);
    };
    bind(_continueButton, &PauseUI::OnContinueButtonClick);
    bind(_continueButtonShort, &PauseUI::OnContinueButtonClick);
    bind(_exitButton, &PauseUI::OnExitButtonClick);
    bind(_settingsButton, &PauseUI::OnOpenSettingsPopup);
    bind(_privacyButton, &PauseUI::OnPrivacyButtonClick);
    bind(_termsButton, &PauseUI::OnTermsButtonClick);
}

// Initialize must run after the check, as it sets _isActive. The event comes last, so its
// listeners find the window active and the time scale at 0.
void PauseUI::Show() {
    if (_isActive) return;
    PauseGame();
    ShowUI();
    Initialize();
    engine::Time::SetTimeScale(0.0f);
    OnEnterPauseUI.Invoke();
}

// Copies the stored settings into the switches at each opening, so a setting changed elsewhere in
// the meantime shows correctly.
void PauseUI::Initialize() {
    if (_isActive) return;
    if (SwitchButton* s = _soundSwitch.TryGet()) s->SetState(Settings::Sound());
    if (SwitchButton* s = _musicSwitch.TryGet()) s->SetState(Settings::Music());
    if (SwitchButton* s = _vibrateSwitch.TryGet()) s->SetState(Settings::Vibrate());
    _isActive = true;
}

// The guard keeps a stray call from setting the time scale to 1 while the window is closed.
// Clearing _isActive also ends a running ShineEffect at its next frame. Listeners of the exit
// event find time running again.
void PauseUI::Hide() {
    if (!_isActive) return;
    ResumeGame();
    HideUI();
    _isActive = false;
    SettingsButtonBack();
    engine::Time::SetTimeScale(1.0f);
    OnExitPauseUI.Invoke();
}

void PauseUI::SwitchFeedback() {
    ClickSound();
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Light);
}

// The new value is stored before the feedback and the event, so whoever reads Settings in response
// already sees it. The music handler keeps the same order; vibration has no event.
void PauseUI::OnSoundClick() {
    if (!_isActive) return;
    Settings::UpdateSound(!Settings::Sound());
    SwitchFeedback();
    OnChangeSound.Invoke();
}

void PauseUI::OnMusicClick() {
    if (!_isActive) return;
    Settings::UpdateMusic(!Settings::Music());
    SwitchFeedback();
    OnChangeMusic.Invoke();
}

void PauseUI::OnVibrateClick() {
    if (!_isActive) return;
    Settings::UpdateVibrate(!Settings::Vibrate());
    SwitchFeedback();
}

void PauseUI::Pop(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.TryGet())
        StartRoutine(ZeltLibrary::PopScale(engine::Ref<engine::Transform>(b->transform()), PopTime, true));
}

// Hide clears _isActive, so a second click is dropped by the guard and neither repeats the event
// nor asks for another ad.
void PauseUI::OnContinueButtonClick() {
    if (!_isActive) return;
    OnChangeSensitivity.Invoke();
    Hide();
    Pop(_continueButton);
    ClickSound();
    // Unscaled: the time scale was 0 a moment ago. Nobody waits on the answer.
    engine::Tweens::DelayedCall(GlobalConstants::AnimationDuration10,
                                [] { IInterstitialAdsSeam::Request(InterstitialPlacementTypes::OnExitPause, 0.0f); });
}

void PauseUI::OnExitButtonClick() {
    SettingsButtonBack();
    ConfirmationWindow* dialog = _confirmationWindow.Get();
    dialog->gameObject()->SetActive(true);
    dialog->OnApprove.Add(this, &PauseUI::ApproveExit);
    dialog->OnCancel.Add(this, &PauseUI::CancelExit);
    dialog->Init(ConfirmationTypes::Exit);
    Pop(_exitButton);
    PressFeedback();
}

// Saves at once and quits only after the delay, so the save is requested before Quit. Without a
// save system it still quits.
void PauseUI::ApproveExit() {
    if (SaveSystem* save = SaveSystem::Instance()) save->Save();
    engine::Tweens::DelayedCall(GlobalConstants::AnimationDuration10, [] { engine::Application::Quit(); });
}

// Takes both exit handlers off again, or a later use of the same dialog for another question would
// also trigger the exit.
void PauseUI::CancelExit() {
    ClickSound();
    if (ConfirmationWindow* dialog = _confirmationWindow.TryGet()) {
        dialog->OnApprove.Remove(this, &PauseUI::ApproveExit);
        dialog->OnCancel.Remove(this, &PauseUI::CancelExit);
    }
}

// A slide still running (it waits on game time, which stands still while paused) is dropped,
// or it would carry the button off its place once time runs again.
void PauseUI::SettingsButtonBack() {
    engine::Button* b = _settingsButton.TryGet();
    if (!b) return;
    engine::Tweens::KillTarget(static_cast<const engine::Object*>(b->transform()));
    b->transform()->SetLocalPosition(_defaultSettingPos);
}

// Finishes a slide still running before starting the next. The target x is absolute, not a step:
// with a resting x of 100, opening settings twice aims at 150 both times.
void PauseUI::MoveSettingsButton(float x) {
    engine::Transform* t = _settingsButton->transform();
    engine::Tweens::CompleteTarget(static_cast<const engine::Object*>(t));
    engine::DOLocalMoveX(t, x, ButtonAnimationTime);
}

void PauseUI::OnOpenSettingsPopup() {
    if (!_isActive) return;
    MoveSettingsButton(_defaultSettingPos.x + ButtonOffsetX);
    ClickSound();
    if (VibrateSystem* vibrate = VibrateSystem::Instance()) vibrate->TryToTaptic(TapticTypes::Light);
}

void PauseUI::OnOpenAboutPopup() { MoveSettingsButton(_defaultSettingPos.x); }

// An empty address means none is configured: it logs which page was asked for and opens nothing. A
// missing links asset arrives here as an empty address too.
void PauseUI::OpenPage(const std::string& url, const char* which) {
    if (url.empty()) {
        engine::Log::Errorf("PauseUI: no https site address is configured for the {} page", which);
        return;
    }
    engine::Device::Get().OpenURL(url);
}

void PauseUI::OnPrivacyButtonClick() {
    const DeveloperLinks* links = _links.TryGet();
    OpenPage(links ? links->PrivacyUrl() : std::string(), "privacy");
}

void PauseUI::OnTermsButtonClick() {
    const DeveloperLinks* links = _links.TryGet();
    OpenPage(links ? links->TermsUrl() : std::string(), "terms");
}

// Moves the shine from -0.25 to 1 at 0.5 per second, so one sweep takes 1.25 / 0.5 = 2.5 s, then
// starts over. The position is a member, so a later run goes on where the last one stopped.
// Without a material it still advances.
engine::Routine PauseUI::ShineEffect() {
    const std::shared_ptr<engine::Material> material = engine::Material::ForAsset(_shineMaterial);
    while (_isActive) {
        if (material) material->SetFloat(ShineLocation, _shineEffect);
        _shineEffect += engine::Time::unscaledDeltaTime() * ShineSpeed;
        if (_shineEffect >= 1.0f) _shineEffect = ShineStart;
        co_await engine::NextFrame();
    }
}

void PauseUI::OnRemoveAdsButtonClick() {
    OnRemoveAds.Invoke();
    PressFeedback();
}

// Removes the dialog's handlers first, then closes the window, so OnPlayerStuck is raised after
// game time has been started again. If the window is already closed, the continue step does
// nothing and the event is still raised.
void PauseUI::ApproveTeleport() {
    CancelTeleport();
    OnContinueButtonClick();
    OnPlayerStuck.Invoke();
}

void PauseUI::CancelTeleport() {
    if (ConfirmationWindow* dialog = _confirmationWindow.TryGet()) {
        dialog->OnApprove.Remove(this, &PauseUI::ApproveTeleport);
        dialog->OnCancel.Remove(this, &PauseUI::CancelTeleport);
    }
}

}  // namespace game
