// The window base, the purchase-done window, the confirmation dialog, the payment overlay,
// the ad-break notice, the settings switch and the press-feedback button.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/interface/PauseUI.h"
#include "game/interface/windows/AdPause.h"
#include "game/interface/windows/BuyInformationUI.h"
#include "game/interface/windows/ConfirmationWindow.h"
#include "game/interface/windows/PaymentBlockerUI.h"
#include "game/interface/windows/SwitchButton.h"
#include "game/interface/windows/VibroButton.h"
#include "game/interface/windows/Window.h"
#include "game/monetization/AdsSystem.h"
#include "tests/game/ui/UiScene.h"

using namespace engine;
using namespace game;

namespace {

// Shared by the tests of all the small windows. Each scene is a JSON fragment that Load adds after
// the audio objects, so sounds and haptics can be checked through the recorder and the fake
// device.
class WindowsTest : public heli::test::UiScene {
protected:
    WindowsTest() {
        Localization::Clear();
        EXPECT_TRUE(Localization::Load().empty());
        Localization::SetLanguage("English");
    }
    ~WindowsTest() override { Localization::Clear(); }

    void Load(const std::string& objects) {
        LoadScene(std::string(R"({"objects": [)") + heli::test::AudioObjects + "," + objects + "]}");
        Step();
        Wait(0.2);  // past the haptic gap after start
        // Drops whatever start-up recorded, so the sound and haptic counts in a test hold only
        // what the test itself caused.
        AudioRecorder::Clear();
        device.haptics.clear();
    }
    // Counts unscaled time and therefore also ends at time scale 0. Tests of delays that run on
    // game time call StepSeconds instead.
    void Wait(double seconds) {
        const double start = Time::unscaledTimeAsDouble();
        while (Time::unscaledTimeAsDouble() - start < seconds - 1e-9) Step();
    }
    int Logged(std::string_view fragment) {
        int n = 0;
        for (const LogEntry& e : log().Entries()) n += e.text.find(fragment) != std::string::npos;
        return n;
    }
};

// Window base.

TEST_F(WindowsTest, AWindowFadesInAndOutOnUnscaledTime) {
    Load(R"({"name": "Win", "components": [{"type": "CanvasGroup", "fields": {"alpha": 0}}, {"type": "Window"}]})");
    auto* window = Find<Window>("Win");
    auto* group = Find<CanvasGroup>("Win");
    // Set before Show, so a fade that counted game time would stay at alpha 0.
    Time::SetTimeScale(0.0f);
    window->Show();
    // Input is switched on as soon as Show is called, before the fade has moved; Hide switches it
    // off just as early, while the window is still visible.
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(group->interactable());
    // At 0.2 s the fade is still under way; 0.25 s later, at 0.45 s, it has to be complete.
    Wait(0.2);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    Wait(0.25);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    window->Show();  // again: no visible change
    // Time for a wrongly restarted fade to show itself as an alpha below 1.
    Wait(0.1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    window->Hide();
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(group->interactable());
    Wait(0.45);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the base never touches the time scale";
}

TEST_F(WindowsTest, AWindowWithoutACanvasGroupSaysSoOnceAndNeverFails) {
    Load(R"({"name": "Bare", "components": [{"type": "Window"}]})");
    auto* window = Find<Window>("Bare");
    window->Show();
    window->Hide();
    window->ShowUI();
    Step();
    // Three calls need the group, yet only the first may report that it is missing.
    EXPECT_EQ(Logged("Bare needs a canvas group"), 1);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// Purchase-done window.

constexpr const char* BuyWindow = R"(
  {"name": "Buy", "id": "buy", "components": [
     {"type": "CanvasGroup", "fields": {"alpha": 0}},
     {"type": "BuyInformationUI", "fields": {"_openButton": "#buyButton/Button", "_headerText": "#buyHeader/Text",
        "_descriptionText": "#buyHeader/Text", "_openButtonText": "#buyButtonText/Text"}}],
   "children": [
     {"name": "Header", "id": "buyHeader", "components": [{"type": "Text"}]},
     {"name": "Button", "id": "buyButton", "components": [{"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "ButtonText", "id": "buyButtonText", "components": [{"type": "Text"}]}]}]})";

TEST_F(WindowsTest, TheBuyWindowClosesTheOfferFirstThenSoundsThePurchaseAndFadesOut) {
    Load(BuyWindow);
    auto* buy = Find<BuyInformationUI>("Buy");
    std::vector<std::string> order;
    buy->OnCloseUI.Add(Delegate<>::Closure(this, [&] { order.push_back("OnCloseUI"); }));
    // This event is static and the closure refers to a local list, so it has to be removed before
    // the test returns.
    BuyInformationUI::OnCloseBuyWindow.Add(Delegate<>::Closure(this, [&] { order.push_back("OnCloseBuyWindow"); }));
    buy->Show();
    EXPECT_EQ(Find<Text>("ButtonText")->text(), "Claim");
    // The header and description fields both point at this one text, so what is read here is
    // whichever was written last.
    EXPECT_EQ(Find<Text>("Header")->text(), "Your purchase was successful.");
    // Longer than the fade-in, so the later check of alpha 0 measures a full fade-out.
    Wait(0.5);
    Find<Button>("Button")->onClick().Invoke();
    BuyInformationUI::OnCloseBuyWindow.RemoveTarget(this);
    EXPECT_EQ(order, (std::vector<std::string>{"OnCloseUI", "OnCloseBuyWindow"}));
    // Load cleared the recorder, so the one purchase sound belongs to the closing of the window.
    EXPECT_EQ(AudioRecorder::Count("IAP"), 1);
    Wait(0.45);
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("Buy")->alpha(), 0.0f);
}

// Confirmation dialog.

constexpr const char* Dialog = R"(
  {"name": "Dialog", "id": "dialog", "components": [
     {"type": "ConfirmationWindow", "fields": {"_blackBackground": "#dialogBg/Image", "_panel": "#dialogPanel",
        "_actionText": "#dialogAction/Text", "_questionText": "#dialogQuestion/Text",
        "_yesButton": "#dialogYes/Button", "_yesButtonText": "#dialogYesText/Text",
        "_noButton": "#dialogNo/Button", "_noButtonText": "#dialogNoText/Text",
        "_isShowTutorialButton": %TUTORIAL%, "_isTutorialMarkActive": true}}],
   "children": [
     {"name": "Bg", "id": "dialogBg", "components": [{"type": "Image"}]},
     {"name": "Panel", "id": "dialogPanel", "active": false, "children": [
       {"name": "Action", "id": "dialogAction", "components": [{"type": "Text"}]},
       {"name": "Question", "id": "dialogQuestion", "components": [{"type": "Text"}]},
       {"name": "Yes", "id": "dialogYes", "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "YesText", "id": "dialogYesText", "components": [{"type": "Text"}]},
       {"name": "No", "id": "dialogNo", "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "NoText", "id": "dialogNoText", "components": [{"type": "Text"}]}]}]})";

// The placeholder stands without quotes in the JSON, so the word put there is read as a boolean.
// The 10 is the length of "%TUTORIAL%".
std::string DialogWith(bool tutorial) {
    std::string s = Dialog;
    s.replace(s.find("%TUTORIAL%"), 10, tutorial ? "true" : "false");
    return s;
}

TEST_F(WindowsTest, TheExitQuestionShowsLocalisedTextsOverAHalfBlackBackground) {
    Load(DialogWith(false));
    auto* dialog = Find<ConfirmationWindow>("Dialog");
    dialog->Init(ConfirmationTypes::Exit);
    EXPECT_EQ(Find<Text>("Action")->text(), "Quit the game");
    EXPECT_EQ(Find<Text>("Question")->text(), "Are you sure you want to quit the game?");
    EXPECT_EQ(Find<Text>("YesText")->text(), "Yes");
    EXPECT_EQ(Find<Text>("NoText")->text(), "No");
    // The panel is inactive in the JSON, so it is Init that brings it up.
    EXPECT_TRUE(GameObject::Find("Panel")->activeSelf());
    EXPECT_FLOAT_EQ(Find<Image>("Bg")->color().a, 0.5f);
    EXPECT_TRUE(Find<Image>("Bg")->enabled());
}

TEST_F(WindowsTest, AnUnknownQuestionTypeReadsEmptyInsteadOfOverrunningTheLists) {
    Load(DialogWith(false));
    // The value 3 lies outside the text lists. Both lookups, action and question, must log the
    // problem and give an empty text instead of reading past the end.
    Find<ConfirmationWindow>("Dialog")->Init(static_cast<ConfirmationTypes>(3));
    EXPECT_EQ(Find<Text>("Action")->text(), "");
    EXPECT_EQ(Find<Text>("Question")->text(), "");
    EXPECT_EQ(Logged("has no entry"), 2);
    // The dialog still opens with empty texts, so its buttons remain available.
    EXPECT_TRUE(GameObject::Find("Panel")->activeSelf());
}

// One answer to the dialog: which button is pressed, whether the tutorial option is on, and the
// events expected in order.
struct AnswerCase {
    std::string name;
    bool yes;
    bool tutorial;
    std::vector<std::string> events;
    // Makes GoogleTest show the case's name in its messages instead of raw bytes.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class DialogAnswers : public WindowsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DialogAnswers, EachAnswerHidesTheDialogBeforeItsEvents) {
    Load(DialogWith(GetParam().tutorial));
    auto* dialog = Find<ConfirmationWindow>("Dialog");
    dialog->Init(ConfirmationTypes::Exit);
    std::vector<std::string> events;
    // Kept as a pointer because GameObject::Find skips inactive objects and could not return the
    // panel once the answer has hidden it.
    GameObject* panel = GameObject::Find("Panel");
    // Notes whether the panel was still up when the event arrived. If the dialog raised it before
    // hiding, the entry would read "Approve(shown)" and the lists would differ.
    dialog->OnApprove.Add(Delegate<>::Closure(this, [&] { events.push_back(panel->activeSelf() ? "Approve(shown)" : "Approve"); }));
    // The flag passed along is _isTutorialMarkActive, which is true in the dialog's JSON.
    dialog->OnApproveTutorial.Add(Delegate<bool>::Closure(this, [&](bool mark) { events.push_back(mark ? "Tutorial(mark)" : "Tutorial"); }));
    dialog->OnCancel.Add(Delegate<>::Closure(this, [&] { events.push_back("Cancel"); }));
    if (GetParam().yes)
        dialog->YesButtonClick();
    else
        dialog->NoButtonClick();
    EXPECT_EQ(events, GetParam().events);
    EXPECT_FALSE(panel->activeSelf());
    // The background is hidden by disabling its image; its object stays active, so it can still be
    // found by name.
    EXPECT_FALSE(Find<Image>("Bg")->enabled());
    // One answer gives exactly one light tap and one click sound, whichever button it was.
    EXPECT_EQ(device.haptics, (std::vector<HapticTypes>{HapticTypes::LightImpact}));
    EXPECT_EQ(AudioRecorder::Count("Click"), 1);
}

// With the tutorial option on, yes raises the tutorial event first and then the normal approval,
// so listeners to the approval are still served. The no case has the option on as well, to show
// that a cancel ignores it.
INSTANTIATE_TEST_SUITE_P(Answers, DialogAnswers,
                         ::testing::Values(AnswerCase{"Yes", true, false, {"Approve"}},
                                           AnswerCase{"YesWithTutorialOption", true, true, {"Tutorial(mark)", "Approve"}},
                                           AnswerCase{"No", false, true, {"Cancel"}}),
                         [](const auto& info) { return info.param.name; });

// Payment overlay.

constexpr const char* Blocker = R"(
  {"name": "Blocker", "id": "blocker", "components": [
     {"type": "PaymentBlockerUI", "fields": {"_background": "#blockerBg/Image", "_paymentText": "#blockerText/Text",
        "_targetAlpha": 0.8, "_delayForAndroid": 3.0, "_loadingGroup": "#blockerLoading/CanvasGroup",
        "_enterMailGroup": "#blockerMail/CanvasGroup" %LINKS%}}],
   "children": [
     {"name": "Bg", "id": "blockerBg", "components": [{"type": "Image"}]},
     {"name": "PayText", "id": "blockerText", "components": [{"type": "Text"}]},
     {"name": "Loading", "id": "blockerLoading", "components": [{"type": "CanvasGroup", "fields": {"alpha": 0}}]},
     {"name": "Mail", "id": "blockerMail", "components": [{"type": "CanvasGroup", "fields": {"alpha": 1}}]}]})";

// The placeholder directly follows the last field, so the comma is part of the inserted text. With
// no links nothing is inserted and the JSON stays valid.
std::string BlockerWith(const std::string& links) {
    std::string s = Blocker;
    s.replace(s.find("%LINKS%"), 7, links.empty() ? "" : ", \"_links\": \"" + links + "\"");
    return s;
}

TEST_F(WindowsTest, TheWebRouteGetsTheBuildsReceiptAddressWithinLaunch) {
    Load(BlockerWith("configs/build/DeveloperLinks.json"));
    std::vector<std::string> mails;
    // Subscribed before Launch because the address is sent within that call, and removed right
    // after it because the event is static and the list is local.
    PaymentBlockerUI::OnGetMail.Add(Delegate<const std::string&>::Closure(this, [&](const std::string& m) { mails.push_back(m); }));
    Find<PaymentBlockerUI>("Blocker")->Launch(true);
    PaymentBlockerUI::OnGetMail.RemoveTarget(this);
    ASSERT_EQ(mails.size(), 1u);
    // Looks only for the @ sign, so the address in the build's config can change without breaking
    // the test.
    EXPECT_NE(mails[0].find('@'), std::string::npos);
    EXPECT_EQ(Find<Text>("PayText")->text(), "Waiting for the payment system...");
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("Loading")->alpha(), 1.0f);
    // The two groups start the other way round in the JSON, loading at 0 and mail at 1, so both
    // values show that Launch switched them.
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("Mail")->alpha(), 0.0f);
    Wait(0.6);
    // The background fades to _targetAlpha, 0.8, and not to full black.
    EXPECT_NEAR(Find<Image>("Bg")->color().a, 0.8f, 1e-4f);
}

TEST_F(WindowsTest, WithoutAReceiptAddressNoWebPaymentStartsAndTheOverlayStillGoes) {
    Load(BlockerWith(""));
    int mails = 0;
    PaymentBlockerUI::OnGetMail.Add(Delegate<const std::string&>::Closure(this, [&](const std::string&) { ++mails; }));
    Find<PaymentBlockerUI>("Blocker")->Launch(true);
    PaymentBlockerUI::OnGetMail.RemoveTarget(this);
    // Without an address the event is held back altogether; it is not raised with an empty string.
    EXPECT_EQ(mails, 0);
    EXPECT_EQ(Logged("no receipt address"), 1);
    // Just past the 3.0 s of _delayForAndroid: the overlay has to remove itself on this path too,
    // or it would stay over the screen.
    rt().StepSeconds(3.1);
    EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
}

TEST_F(WindowsTest, TheStoreRouteOverlayRemovesItselfAfterItsGameTimeDelay) {
    Load(BlockerWith("configs/build/DeveloperLinks.json"));
    int mails = 0;
    PaymentBlockerUI::OnGetMail.Add(Delegate<const std::string&>::Closure(this, [&](const std::string&) { ++mails; }));
    Find<PaymentBlockerUI>("Blocker")->Launch(false);
    PaymentBlockerUI::OnGetMail.RemoveTarget(this);
    // The store route does not use a receipt address, so even with one configured the event stays
    // silent.
    EXPECT_EQ(mails, 0);
    // Still there at 2.9 s and gone at 3.1 s, so the two checks close in on the configured 3.0 s.
    rt().StepSeconds(2.9);
    EXPECT_NE(GameObject::Find("Blocker"), nullptr);
    rt().StepSeconds(0.2);
    EXPECT_EQ(GameObject::Find("Blocker"), nullptr);
}

// Ad-break notice.

constexpr const char* AdNotice = R"(
  {"name": "AdPause", "id": "adPause", "components": [
     {"type": "Canvas", "enabled": false}, {"type": "GraphicRaycaster", "enabled": false},
     {"type": "CanvasGroup", "fields": {"alpha": 0}},
     {"type": "AdPause", "fields": {"_canvas": "#adPause/Canvas", "_raycaster": "#adPause/GraphicRaycaster",
        "_group": "#adPause/CanvasGroup", "_header": "#adHeader/Text", "_desc": "#adHeader/Text",
        "_continueText": "#adContinueText/Text", "_continueButton": "#adContinue/Button"}}],
   "children": [
     {"name": "AdHeader", "id": "adHeader", "components": [{"type": "Text"}]},
     {"name": "AdContinue", "id": "adContinue", "components": [{"type": "Image"}, {"type": "Button"}]},
     {"name": "AdContinueText", "id": "adContinueText", "components": [{"type": "Text"}]}]})";

TEST_F(WindowsTest, TheAdNoticeShowsOnceIsRefusedOverThePauseAndHidesForAnInterstitial) {
    Load(AdNotice);
    auto* notice = Find<AdPause>("AdPause");
    auto* canvas = Find<Canvas>("AdPause");
    EXPECT_EQ(Find<Text>("AdContinueText")->text(), "Continue");

    // The pause window's static events are raised by hand; the notice knows about the pause only
    // through them, so no pause window is needed in the scene.
    PauseUI::OnEnterPauseUI.Invoke();
    AdsSystem::OnNeedToShowAdPause.Invoke();
    EXPECT_FALSE(notice->IsActive()) << "never over the pause window";
    PauseUI::OnExitPauseUI.Invoke();

    // The request refused during the pause is not kept: the notice needs this new one after the
    // pause has ended.
    AdsSystem::OnNeedToShowAdPause.Invoke();
    EXPECT_TRUE(notice->IsActive());
    EXPECT_TRUE(canvas->enabled());
    rt().StepSeconds(0.5);
    // Stored in the middle of the fade as a mark for the next request. A fade that started over
    // would fall back towards 0 and be below it 0.1 s later.
    const float halfway = Find<CanvasGroup>("AdPause")->alpha();
    EXPECT_GT(halfway, 0.0f);
    AdsSystem::OnNeedToShowAdPause.Invoke();  // already shown: ignored, the fade goes on
    rt().StepSeconds(0.1);
    EXPECT_GT(Find<CanvasGroup>("AdPause")->alpha(), halfway);

    // The notice gives way at once: its canvas is disabled within the event call, so nothing of it
    // covers the interstitial.
    AdsSystem::OnShowInterstitial.Invoke(InterstitialPlacementTypes::AFK);
    EXPECT_FALSE(notice->IsActive());
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(Find<CanvasGroup>("AdPause")->blocksRaycasts());
    // The alpha can stay where it stopped because the disabled canvas already hides the notice.
    const float left = Find<CanvasGroup>("AdPause")->alpha();
    rt().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("AdPause")->alpha(), left) << "the fade is stopped where it was";

    // Shown again after a forced hide, which also proves that the notice can be reused; this time
    // its own button closes it.
    AdsSystem::OnNeedToShowAdPause.Invoke();
    Find<Button>("AdContinue")->onClick().Invoke();
    EXPECT_FALSE(notice->IsActive());
}

// Settings switch.

constexpr const char* Switch = R"(
  {"name": "Switch", "id": "switch", "active": %ACTIVE%, "components": [
     {"type": "Image"},
     {"type": "Toggle", "fields": {"onValueChanged": [{"target": "#switch/SwitchButton", "method": "ChangeState"}]}},
     {"type": "SwitchButton", "fields": {"_uiHandleRectTransform": "#handle/RectTransform", "_timeToMove": 0.2,
        "_backgroundImage": "#switch/Image", "_backOffSprite": "back_off", "_backOnSprite": "back_on",
        "_handleImage": "#handle/Image", "_handleOffSprite": "handle_off", "_handleOnSprite": "handle_on",
        "_toggle": "#switch/Toggle"}}],
   "children": [{"name": "Handle", "id": "handle", "rectTransform": {"anchoredPosition": [-30, 0]},
                 "components": [{"type": "Image"}]}]})";

// The 8 is the length of "%ACTIVE%"; the inserted word becomes a JSON boolean.
std::string SwitchWith(bool active) {
    std::string s = Switch;
    s.replace(s.find("%ACTIVE%"), 8, active ? "true" : "false");
    return s;
}

TEST_F(WindowsTest, ASwitchSlidesOnUnscaledTimeAndRaisesClickOnlyWhenFlipped) {
    Load(SwitchWith(true));
    auto* sw = Find<SwitchButton>("Switch");
    auto* handle = GameObject::Find("Handle")->transform();
    int clicks = 0;
    sw->Click.Add(Delegate<>::Closure(this, [&] { ++clicks; }));
    // The handle starts at x = -30 in the JSON, and the on position is its mirror image, +30.
    EXPECT_FLOAT_EQ(sw->OnPosition().x, 30.0f);

    Time::SetTimeScale(0.0f);
    // The toggle's onValueChanged entry in the JSON calls ChangeState on the switch, so this runs
    // the same chain as a player's tap.
    Find<Toggle>("Switch")->SetIsOn(true);  // as a tap does
    EXPECT_EQ(clicks, 1);
    // The sprites change at once, while the handle is still on its way.
    EXPECT_EQ(Find<Image>("Switch")->sprite(), "back_on");
    EXPECT_EQ(Find<Image>("Handle")->sprite(), "handle_on");
    // With _timeToMove at 0.2, the handle is between its ends at 0.1 s and has arrived by 0.25 s.
    Wait(0.1);
    EXPECT_GT(handle->localPosition().x, -30.0f);
    EXPECT_LT(handle->localPosition().x, 30.0f);
    Wait(0.15);
    EXPECT_FLOAT_EQ(handle->localPosition().x, 30.0f);

    // Setting the state from code moves the handle with no frames in between, unlike the slide
    // after a tap, and brings the toggle and sprites along.
    sw->SetState(false);
    EXPECT_FLOAT_EQ(handle->localPosition().x, -30.0f);
    EXPECT_FALSE(Find<Toggle>("Switch")->isOn());
    EXPECT_EQ(Find<Image>("Switch")->sprite(), "back_off");
}

TEST_F(WindowsTest, ASwitchOnAnInactiveObjectJumps) {
    Load(SwitchWith(true));
    auto* sw = Find<SwitchButton>("Switch");
    auto* handle = GameObject::Find("Handle")->transform();
    // The switch and the handle were looked up beforehand, since an inactive object can no longer
    // be found by name.
    GameObject::Find("Switch")->SetActive(false);
    // An inactive object cannot run a slide over several frames, so the handle must reach its end
    // within the call itself.
    sw->SetOnState();
    EXPECT_FLOAT_EQ(handle->localPosition().x, 30.0f);
    sw->SetOffState();
    EXPECT_FLOAT_EQ(handle->localPosition().x, -30.0f);
}

// Press-feedback button.

TEST_F(WindowsTest, OnlyThePrimaryPointerButtonGivesPressFeedback) {
    Load(R"({"name": "Vibro", "components": [{"type": "Image"}, {"type": "VibroButton"}]})");
    auto* button = Find<VibroButton>("Vibro");
    int clicks = 0;
    button->onClick().AddListener(Delegate<>::Closure(this, [&] { ++clicks; }));
    // The other buttons still raise the click event, which is why two clicks are expected below,
    // but they give neither haptic nor sound.
    for (auto which : {PointerEventData::InputButton::Right, PointerEventData::InputButton::Middle}) {
        PointerEventData e;
        e.button = which;
        button->OnPointerClick(e);
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(device.haptics.empty());
    EXPECT_EQ(AudioRecorder::Count("Click"), 0);
    // A pointer event left at its defaults counts as the primary button, so this one gives the
    // full feedback.
    PointerEventData left;
    button->OnPointerClick(left);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(device.haptics, (std::vector<HapticTypes>{HapticTypes::LightImpact}));
    EXPECT_EQ(AudioRecorder::Count("Click"), 1);
}

TEST(InterstitialSeam, WithNothingRegisteredARequestIsRefusedSilently) {
    IInterstitialAdsSeam::SetCurrent(nullptr);
    // With no ads side registered the static request answers false instead of calling through a
    // null pointer, so callers such as the pause window need no check of their own.
    EXPECT_FALSE(IInterstitialAdsSeam::Request(InterstitialPlacementTypes::OnExitPause, 0.0f));
}

}  // namespace
