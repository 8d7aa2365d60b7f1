// The pause window from its prefab: opened at time scale 0 it still gets working buttons; its
// switches flip the settings; continue resumes and asks for an interstitial a second of
// unscaled time later; exit asks first, then saves and quits a second later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/payments/IInterstitialAdsSeam.h"
#include "game/interface/PauseUI.h"
#include "game/interface/hud/GameUI.h"
#include "game/interface/windows/ConfirmationWindow.h"
#include "tests/game/ui/UiScene.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;
using namespace game;

namespace {

class FakeInterstitials final : public IInterstitialAdsSeam {
public:
    struct Request {
        InterstitialPlacementTypes type;
        float delay;
        double unscaledAt;
    };
    std::vector<Request> requests;
    bool TryToShowInterstitial(InterstitialPlacementTypes type, float delay) override {
        requests.push_back({type, delay, Time::unscaledTimeAsDouble()});
        return true;
    }
};

constexpr const char* PauseScene = R"({"objects": [
  {"name": "SaveSystem", "components": [{"type": "SaveSystem", "fields": {
     "_missionOrderConfig": "configs/missions/MissionOrder.json",
     "_helicopterList": "configs/helicopters/HelicoptersList.json"}}]},
  %AUDIO%,
  {"prefab": "prefabs/ui/PauseWindow.json", "id": "pause"}
]})";

class PauseTest : public heli::test::UiScene {
protected:
    // The listeners, the ads seam, the language and the quit request are static state shared by
    // all tests, so each test starts by putting them into a known state. English is needed because
    // the tests compare visible texts. Every listener is added with `this` as its target, which is
    // what the destructor removes it by.
    PauseTest() {
        Localization::Clear();
        EXPECT_TRUE(Localization::Load().empty());
        Localization::SetLanguage("English");
        IInterstitialAdsSeam::SetCurrent(&ads);
        Application::ClearQuitRequest();
        PauseUI::OnEnterPauseUI.Add(Delegate<>::Closure(this, [this] { events.push_back("Enter"); }));
        PauseUI::OnExitPauseUI.Add(Delegate<>::Closure(this, [this] { events.push_back("Exit"); }));
        PauseUI::OnChangeSound.Add(Delegate<>::Closure(this, [this] { events.push_back("Sound"); }));
        PauseUI::OnChangeMusic.Add(Delegate<>::Closure(this, [this] { events.push_back("Music"); }));
    }
    // The closures and the seam point into this fixture while the static events outlive it.
    // Anything left attached would let a later test call into a destroyed object.
    ~PauseTest() override {
        PauseUI::OnEnterPauseUI.RemoveTarget(this);
        PauseUI::OnExitPauseUI.RemoveTarget(this);
        PauseUI::OnChangeSound.RemoveTarget(this);
        PauseUI::OnChangeMusic.RemoveTarget(this);
        IInterstitialAdsSeam::SetCurrent(nullptr);
        Application::ClearQuitRequest();
        Localization::Clear();
    }

    // Loads the scene at `scale` and steps until `openAt` seconds of unscaled time have passed
    // since the load.
    void LoadAndWait(float scale, double openAt) {
        std::string scene = PauseScene;
        // The template is not valid JSON until the shared audio objects take the place of the
        // marker; 7 is the length of "%AUDIO%".
        scene.replace(scene.find("%AUDIO%"), 7, heli::test::AudioObjects);
        // Set before the load, so the scene's objects already start under this scale.
        Time::SetTimeScale(scale);
        LoadScene(scene);
        loadedAt = Time::unscaledTimeAsDouble();
        pause = Find<PauseUI>("PauseWindow");
        ASSERT_NE(pause, nullptr);
        WaitUntil(loadedAt + openAt);
    }
    // Counts unscaled time, so it also ends at time scale 0. It steps whole frames and may pass
    // the target by less than one; the 1e-9 keeps a rounding error from costing an extra frame.
    void WaitUntil(double unscaled) {
        while (Time::unscaledTimeAsDouble() < unscaled - 1e-9) Step();
    }
    void Wait(double seconds) { WaitUntil(Time::unscaledTimeAsDouble() + seconds); }

    // Raises the click event directly, without a pointer, so a test can also tap a button of a
    // closed window and check that nothing happens.
    void Tap(const char* object) { Find<Button>(object)->onClick().Invoke(); }
    // Changes the switch itself and not the setting, so a test that then reads Settings checks the
    // window's handler too.
    void Flip(const char* switchObject) {
        auto* toggle = Find<Toggle>(switchObject);
        toggle->SetIsOn(!toggle->isOn());
    }
    // Joins the text of every file under the data folder that holds a "Settings" key, so the tests
    // need not know the save's file name. With nothing saved it returns an empty string.
    std::string SavedRecord() const {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::stringstream s;
            s << in.rdbuf();
            if (s.str().find("\"Settings\"") != std::string::npos) all += s.str();
        }
        return all;
    }

    heli::test::TempDataFolder data{"heli-pause"};
    FakeInterstitials ads;
    std::vector<std::string> events;
    PauseUI* pause = nullptr;
    double loadedAt = 0;
};

// Opens the window before its buttons are bound: at 0.5 s after the load they are not, by 0.8 s
// they are, with game time at a standstill throughout. The other tests open it at 1.0 s, so they
// can tap at once.
TEST_F(PauseTest, APauseOpenedAtHalfASecondWhileTimeStandsStillGetsWorkingButtons) {
    LoadAndWait(0.0f, 0.5);
    GameUI::OnPauseClick.Invoke();
    ASSERT_TRUE(pause->IsActive());
    EXPECT_FALSE(pause->AreButtonsBound());
    Wait(0.3);
    ASSERT_TRUE(pause->AreButtonsBound()) << "bound on unscaled time";
    EXPECT_EQ(Find<Text>("Header")->text(), "Pause");
    EXPECT_EQ(Find<Text>("ContinueButtonText")->text(), "Continue");
    EXPECT_EQ(Find<Text>("SoundSwitchLabel")->text(), "Sound");

    Flip("SoundSwitch");
    EXPECT_FALSE(Settings::Data().Sound);
    Tap("ContinueButton");
    EXPECT_FALSE(pause->IsActive());
    // The scale was already 0 before the window opened, so leaving the pause sets 1 and does not
    // just restore the earlier value.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Enter", "Sound", "Exit"}));
}

TEST_F(PauseTest, AtTimeScaleZeroTheSwitchesFlipTheSettingsAndEchoesAreIgnored) {
    LoadAndWait(0.0f, 1.0);
    // Changed before the window opens, so the switch can only show it if opening reads the
    // settings again. Moving the switch to match must not count as a player's flip, or Music would
    // turn back on and a "Music" event would appear.
    Settings::Data().Music = false;
    GameUI::OnPauseClick.Invoke();
    GameUI::OnPauseClick.Invoke();  // twice: one enter
    EXPECT_EQ(events, (std::vector<std::string>{"Enter"}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(Find<Toggle>("MusicSwitch")->isOn()) << "the switches show the settings";
    EXPECT_TRUE(Find<Toggle>("SoundSwitch")->isOn());
    EXPECT_TRUE(Settings::Data().Sound) << "setting the switches did not flip anything";

    Flip("SoundSwitch");
    Wait(0.3);
    Flip("SoundSwitch");
    Flip("MusicSwitch");
    Wait(0.3);
    Flip("VibrateSwitch");
    EXPECT_TRUE(Settings::Data().Sound) << "twice is back where it was";
    EXPECT_TRUE(Settings::Data().Music);
    EXPECT_FALSE(Settings::Data().Vibrate);
    // Sound goes on, off, on and reports twice; Music goes off to on and reports once. The Vibrate
    // flip changes its setting but raises none of the four recorded events.
    EXPECT_EQ(events, (std::vector<std::string>{"Enter", "Sound", "Sound", "Music"}));
}

TEST_F(PauseTest, ContinueResumesThenAsksForTheInterstitialOneUnscaledSecondLater) {
    LoadAndWait(1.0f, 1.0);
    GameUI::OnPauseClick.Invoke();
    Wait(0.5);
    Tap("ContinueShortButton");
    const double continuedAt = Time::unscaledTimeAsDouble();
    EXPECT_EQ(events, (std::vector<std::string>{"Enter", "Exit"}));
    EXPECT_TRUE(ads.requests.empty());
    Tap("ContinueButton");  // closed: nothing
    EXPECT_EQ(events.size(), 2u);
    Wait(1.2);
    // The second tap on the closed window must not have queued a request of its own.
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_EQ(ads.requests[0].type, InterstitialPlacementTypes::OnExitPause);
    // The window waits out the second itself and passes no further delay to the ads system.
    EXPECT_EQ(ads.requests[0].delay, 0.0f);
    EXPECT_GE(ads.requests[0].unscaledAt - continuedAt, 1.0 - 1e-6);
    // The wait can only end on a frame, so the request may come up to one frame after the full
    // second.
    EXPECT_LE(ads.requests[0].unscaledAt - continuedAt, 1.0 + rt().FrameDelta() + 1e-6);
}

TEST_F(PauseTest, ClosingTheWindowPutsTheSettingsButtonBackAndItStaysThereWhenTimeRuns) {
    LoadAndWait(1.0f, 1.0);
    Transform* button = Find<Button>("SettingsButton")->transform();
    const Vector3 home = button->localPosition();
    for (const char* leave : {"ContinueButton", "ExitButton"}) {
        SCOPED_TRACE(leave);
        GameUI::OnPauseClick.Invoke();
        Tap("SettingsButton");  // slides on game time, which stands still while paused
        Wait(0.5);
        EXPECT_EQ(button->localPosition(), home);
        Tap(leave);
        // Exit only opens the confirmation. No returns to the pause window, and continue then
        // closes it, so both rounds end with the game running.
        if (std::string(leave) == "ExitButton") {
            Tap("NoButton");
            Tap("ContinueButton");
        }
        EXPECT_EQ(Time::timeScale(), 1.0f);
        // Game time runs again here. A slide still pending from the tap during the pause would now
        // move the button away from home.
        Wait(0.5);
        EXPECT_EQ(button->localPosition(), home);
    }
}

TEST_F(PauseTest, WithNoAdsSystemContinueStillResumes) {
    IInterstitialAdsSeam::SetCurrent(nullptr);
    LoadAndWait(1.0f, 1.0);
    GameUI::OnPauseClick.Invoke();
    Tap("ContinueButton");
    // Goes past the moment at which the request would be made, so a missing ads system is met
    // while the test still watches the log.
    Wait(1.2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(PauseTest, ExitAsksFirstThenSavesAndQuitsASecondLater) {
    LoadAndWait(1.0f, 1.0);
    GameUI::OnPauseClick.Invoke();
    // Sound is on by default, so a false in the saved record can only come from this flip.
    Flip("SoundSwitch");
    EXPECT_EQ(GameObject::Find("ConfirmationWindow"), nullptr) << "the dialog waits inactive";
    Tap("ExitButton");
    auto* dialog = Find<ConfirmationWindow>("ConfirmationWindow");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(GameObject::Find("Panel")->activeSelf());
    EXPECT_EQ(Find<Text>("Action")->text(), "Quit the game");
    Tap("NoButton");
    EXPECT_TRUE(pause->IsActive()) << "still paused after a cancel";
    // Cancelling must drop the dialog's listeners. If they stayed, the second opening would bring
    // the count to 2 and one tap on Yes would be handled twice.
    EXPECT_EQ(dialog->OnApprove.Count(), 0);
    Tap("ExitButton");
    EXPECT_EQ(dialog->OnApprove.Count(), 1);
    EXPECT_EQ(dialog->OnCancel.Count(), 1);

    Tap("YesButton");
    // No frame is stepped after the tap, so the save happens within the click and does not wait
    // for the delayed quit.
    EXPECT_TRUE(std::regex_search(SavedRecord(), std::regex("\"Sound\"\\s*:\\s*false"))) << SavedRecord();
    // Checks at 0.9 s and 1.1 s enclose the one-second delay without depending on the exact frame.
    Wait(0.9);
    EXPECT_FALSE(Application::QuitRequested());
    Wait(0.2);
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(PauseTest, PrivacyAndTermsOpenTheBuildsHttpsPages) {
    LoadAndWait(0.0f, 1.0);
    GameUI::OnPauseClick.Invoke();
    Tap("PrivacyButton");
    Tap("TermsButton");
    ASSERT_EQ(device.openedUrls.size(), 2u);
    EXPECT_TRUE(device.openedUrls[0].starts_with("https://"));
    EXPECT_TRUE(device.openedUrls[0].ends_with("/privacy.html"));
    EXPECT_TRUE(device.openedUrls[1].ends_with("/terms.html"));
    EXPECT_TRUE(device.refusedUrls.empty());
}

TEST(DeveloperLinksTest, OnlyAnHttpsSiteGivesPages) {
    DeveloperLinks links;
    // Rejected are an empty address, plain http, another scheme, https with no host and a host
    // with a space. Each gives an empty address instead of a broken page.
    for (const char* bad : {"", "http://site.example", "javascript:alert(1)", "https://", "https://a b.example"}) {
        links.SiteAddress = bad;
        EXPECT_EQ(links.PrivacyUrl(), "") << bad;
    }
    // The trailing slash must not be doubled when the page name is added.
    links.SiteAddress = "https://site.example/";
    EXPECT_EQ(links.TermsUrl(), "https://site.example/terms.html");
}

}  // namespace

namespace {

TEST_F(PauseTest, TheShineRunsOnUnscaledTimeWhileOpenWrapsAndEndsWhenClosed) {
    LoadAndWait(1.0f, 1.0);
    GameUI::OnPauseClick.Invoke();
    ASSERT_TRUE(pause->IsActive());
    EXPECT_EQ(pause->ShinePosition(), PauseUI::ShineStart);
    pause->StartRoutine(pause->ShineEffect());
    // The shine moves by 0.5 per second of unscaled time. StartRoutine runs the first step at
    // once, so ten more frames make 11 steps in all.
    const float step = 0.5f * Time::unscaledDeltaTime();
    EXPECT_FLOAT_EQ(pause->ShinePosition(), PauseUI::ShineStart + step) << "the first step runs at once";
    Step(10);
    EXPECT_NEAR(pause->ShinePosition(), PauseUI::ShineStart + 11 * step, 1e-4f) << "time scale 0 does not hold it";
    float highest = pause->ShinePosition();
    bool wrapped = false;
    // A wrap shows as a position below the highest one seen. The limit of 200 frames makes a shine
    // that never wraps fail the test and not hang it.
    for (int i = 0; i < 200 && !wrapped; ++i) {
        Step();
        wrapped = pause->ShinePosition() < highest;
        highest = std::max(highest, pause->ShinePosition());
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LT(highest, 1.0f);
    // The wrap lands exactly on the start; the part of the step beyond the end is not carried
    // over.
    EXPECT_EQ(pause->ShinePosition(), PauseUI::ShineStart);
    Wait(1.0);
    Tap("ContinueButton");
    // Gives the routine one frame to notice the closed window before the resting position is read.
    Step();
    const float stopped = pause->ShinePosition();
    Step(10);
    EXPECT_EQ(pause->ShinePosition(), stopped) << "closed: the shine has ended";
}

}  // namespace
