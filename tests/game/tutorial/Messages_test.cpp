// Thought bubbles, the explanation window, the description panel and the leaderboard button:
// components no other code drives, placed here by the tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/interface/leaderboard/PlayStoreServicesHandler.h"
#include "game/interface/messages/DescriptionPanelUI.h"
#include "game/interface/messages/LeaderboardButton.h"
#include "game/interface/messages/Thought.h"
#include "game/interface/messages/TutorialWindow.h"
#include "tests/game/tutorial/TutorialScene.h"

using namespace engine;
using namespace game;

namespace {

// The timings are set here so that the tests can work out exact moments. The bubble starts
// transparent at y 100, which makes both the fade and the slide measurable. The %EXTRA% mark
// follows the last object, so text put there must begin with a comma.
constexpr const char* Scene = R"({"objects": [
  {"name": "Bubble", "id": "bubble", "transform": {"position": [0, 100, 0]}, "components": [
     {"type": "CanvasGroup", "fields": {"alpha": 0}}, {"type": "Text"},
     {"type": "Thought", "fields": {"_messageText": "#bubble/Text", "_messageGroup": "#bubble/CanvasGroup",
        "_panelScaleTime": 0.5, "_percentUpScreen": 0.1, "_hideTime": 0.4, "_delayPerSymbol": 0.1}}]},
  {"name": "Window", "id": "window", "components": [
     {"type": "CanvasGroup", "fields": {"alpha": 0}},
     {"type": "TutorialWindow", "fields": {"_canvasGroup": "#window/CanvasGroup", "_gotItButton": "#gotIt/Button",
        "_gotItButtonText": "#gotItText/Text", "_tutorialText": "#windowText/Text", "_tutorialTextCode": "Tutorial_01_Move"}}],
   "children": [
     {"name": "GotIt", "id": "gotIt", "components": [{"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "GotItText", "id": "gotItText", "components": [{"type": "Text"}]}]},
     {"name": "WindowText", "id": "windowText", "components": [{"type": "Text"}]}]},
  {"name": "Description", "id": "desc", "components": [
     {"type": "DescriptionPanelUI", "fields": {"_descriptionPanel": "#descPanel", "_descriptionText": "#descText/Text"}}],
   "children": [{"name": "DescriptionPanel", "id": "descPanel", "active": false,
      "children": [{"name": "DescriptionText", "id": "descText", "components": [{"type": "Text"}]}]}]},
  {"name": "Leaderboard", "id": "board", "components": [{"type": "CanvasGroup"},
     {"type": "LeaderboardButton", "fields": {"_canvasGroup": "#board/CanvasGroup", "_buttonText": "#board/Text",
        "_buttonTextCode": "Tutorial_GotIt"}}, {"type": "Text"}]}
  %EXTRA%
]})";

class MessagesTest : public heli::test::TutorialScene {
protected:
    // The handler instance is static, so one placed by a test would still be found by the next.
    // The test that expects no game services depends on this reset.
    ~MessagesTest() override { PlayStoreServicesHandler::ClearInstance(); }
    void Load(const std::string& extra = "") {
        std::string scene = Scene;
        // The 7 is the length of "%EXTRA%". With no extra text the mark is still replaced by
        // nothing, as it would otherwise break the JSON.
        scene.replace(scene.find("%EXTRA%"), 7, extra);
        LoadScene(scene);
        thought = Find<Thought>("Bubble");
        bubbleGroup = Find<CanvasGroup>("Bubble");
        // Lets the components start, so the tests begin with the scene in its settled state.
        Step();
    }
    void Seconds(double s) { rt().StepSeconds(s); }
    std::string Said() { return Find<Text>("Bubble")->text(); }

    Thought* thought = nullptr;
    CanvasGroup* bubbleGroup = nullptr;
};

TEST_F(MessagesTest, AThoughtStaysForItsLengthAfterItsFadeInThenSlidesUpAndFades) {
    Load();
    thought->TryToShowMessage("twenty characters!!!");
    // The hide is due at 2.5 s, so 2.45 s looks just before it: fully visible and not yet moved.
    Seconds(2.45);  // 0.5 s fade-in and 20 x 0.1 s
    EXPECT_FLOAT_EQ(bubbleGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(thought->transform()->localPosition().y, 100.0f);
    // Now at 2.95 s, past the end of the 0.4 s hide at 2.9 s. The slide is 0.1 of a 1080 high
    // screen, so y goes from 100 to 208.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(bubbleGroup->alpha(), 0.0f);
    EXPECT_NEAR(thought->transform()->localPosition().y, 100.0f + 0.1f * 1080.0f, 1e-3f);
}

TEST_F(MessagesTest, AThoughtArrivingWhileAnotherShowsIsDroppedUntilTheBubbleIsReady) {
    Load();
    thought->TryToShowMessage("first");  // 0.5 + 0.5 s, then the hide
    Seconds(0.5);
    // Arrives as the fade-in ends. It is dropped and not queued: "first" is still the text when
    // the third message is tried.
    thought->TryToShowMessage("second");
    EXPECT_EQ(Said(), "first");
    Seconds(1.0);  // the hide began at 1 s: not ready before 1.6 s
    thought->TryToShowMessage("third");
    EXPECT_EQ(Said(), "first");
    // At 1.7 s the bubble is past the 1.6 s mark, so the next message is taken.
    Seconds(0.2);
    thought->TryToShowMessage("fourth");
    EXPECT_EQ(Said(), "fourth");
}

TEST_F(MessagesTest, StaminaRunningOutShowsOnceAndTheCounterShowsWhatIsLeft) {
    Load();
    thought->OnChangeStaminaStatus(false);
    EXPECT_EQ(Said(), "OnEmptyStamina");
    // Far more than the bubble needs: 0.5 s of fade-in, 1.4 s for 14 characters and the hide. The
    // second call would therefore show again if the message were not limited to one time.
    Seconds(5);
    thought->OnChangeStaminaStatus(false);
    // Ten of ten leaves nothing to collect, so no message appears. The readiness check below
    // covers this call and the repeated stamina one together.
    thought->OnUpdateHalloweenCounter(10, 10);
    EXPECT_TRUE(thought->IsReadyToShow());
    thought->OnUpdateHalloweenCounter(3, 10);
    // The counter is put together from three text codes with numbers between them: 10 - 3 = 7
    // left, then the total of 10.
    EXPECT_EQ(Said(), "OnChangeHalloweenCounter 7 OnChangeHalloweenCounterMiddle 10 OnChangeHalloweenCounterFinish");
}

TEST_F(MessagesTest, TheWindowsButtonDoesNothingInItsFirstSecond) {
    Load();
    auto* window = Find<TutorialWindow>("Window");
    // Fills in the texts and starts the one second during which a click is ignored.
    window->Initialize();
    EXPECT_EQ(Find<Text>("WindowText")->text(), "Move the left stick to fly");
    // The scene gives no text code for the button, so this text comes from the component's own
    // default.
    EXPECT_EQ(Find<Text>("GotItText")->text(), "Got it");
    Button* gotIt = Find<Button>("GotIt");
    PointerEventData tap;
    Seconds(0.5);
    gotIt->OnPointerClick(tap);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    // Brings the time to 1.1 s since Initialize, just past the guard, so the same click now closes
    // the window.
    Seconds(0.6);
    gotIt->OnPointerClick(tap);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(window->GetComponent<CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(MessagesTest, AnEarlierShowsHideDoesNotCloseANewerDescription) {
    Load();
    auto* description = Find<DescriptionPanelUI>("Description");
    GameObject* panel = description->transform()->Find("DescriptionPanel")->gameObject();
    description->ShowDescriptionPanel(Vector3(1, 2, 3), "first");
    Seconds(2.0);
    // At 2 s the first show's hide is still pending. Unless the new show replaces it, the panel
    // would close at about 4.3 s, before the check at 4.5 s.
    description->ShowDescriptionPanel(Vector3(1, 2, 3), "second");
    Seconds(2.5);  // the first show's hide came at 4 s
    EXPECT_TRUE(panel->activeSelf());
    Seconds(2.0);  // the second's at 6 s, closed 0.3 s later
    EXPECT_FALSE(panel->activeSelf());
    // The panel's owner moves to the position passed in, and hiding does not move it back.
    EXPECT_EQ(description->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(MessagesTest, ANewShowStopsThePendingCloseOfThePreviousHide) {
    Load();
    auto* description = Find<DescriptionPanelUI>("Description");
    GameObject* panel = description->transform()->Find("DescriptionPanel")->gameObject();
    description->ShowDescriptionPanel(Vector3(0.0f), "first");
    // The hide itself has already begun here, unlike in the test above, so the new show has to
    // cancel the close that follows the shrinking as well.
    Seconds(4.05);  // shrinking, to be closed at 4.3 s
    description->ShowDescriptionPanel(Vector3(0.0f), "second");
    // At 5.05 s the old close time of 4.3 s is well past, so a panel still open proves that the
    // close was cancelled.
    Seconds(1.0);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(Find<Text>("DescriptionText")->text(), "second");
    // The second show's own hide would come at 8.05 s, so a panel closed by 5.45 s can be due to
    // this call alone.
    description->HideImmediately();
    Seconds(0.4);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MessagesTest, TheLeaderboardButtonHidesWhereGameServicesArePresent) {
    // The handler's presence in the scene is what hides the button. It stands last in the object
    // list, so the button must find it whatever the order.
    Load(R"(, {"name": "PlayStore", "components": [{"type": "PlayStoreServicesHandler"}]})");
    const CanvasGroup* group = Find<CanvasGroup>("Leaderboard");
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->interactable());
    // Show brings the button back although game services are present, and the text is then read
    // from the sheet.
    Find<LeaderboardButton>("Leaderboard")->Show();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(Find<Text>("Leaderboard")->text(), "Got it");
}

TEST_F(MessagesTest, WithoutGameServicesTheLeaderboardButtonStaysAsPlaced) {
    Load();
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("Leaderboard")->alpha(), 1.0f);
}

}  // namespace
