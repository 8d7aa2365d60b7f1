// The agreement screen's ready signal and the loading screen's tips and fill.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/AgreementUI.h"
#include "game/interface/InitUI.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

using namespace engine;
using game::AgreementUI;
using game::InitUI;

namespace {

// The numbers drive the tests below: a fill of 2.0 s up to 0.8 puts the tip change at 1.0 s. The
// group starts invisible and the filler at 0.5, so a shown screen and a fill from 0 must both come
// from the code under test. A reference such as "#tip/Text" names an object id and a component on
// it.
constexpr const char* ScreensScene = R"({"objects": [
  {"name": "Loading", "id": "loading", "components": [
     {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": false, "blocksRaycasts": false}},
     {"type": "InitUI", "fields": {"_canvasGroup": "#loading/CanvasGroup", "_initFillTime": 2.0, "_initFillAmount": 0.8,
                                   "_gameFillTime": 1.0, "_gameFillAmount": 1.0,
                                   "_loadingText": "#tip/Text", "_loadingFiller": "#filler/Image"}}],
   "children": [
     {"name": "Tip", "id": "tip", "components": [{"type": "Text"}]},
     {"name": "Filler", "id": "filler", "components": [{"type": "Image", "fields": {"type": "Filled", "fillAmount": 0.5}}]}]},
  {"name": "Agreement", "components": [{"type": "AgreementUI", "fields": {"_initUI": "#loading/InitUI", "_ftuePanel": "#panel",
     "_header": "#header/Text", "_description": "#header/Text", "_acceptText": "#header/Text"}}],
   "children": [{"name": "Panel", "id": "panel", "children": [{"name": "Header", "id": "header", "components": [{"type": "Text"}]}]}]}
]})";

class StartupScreensTest : public heli::test::EngineTest {
protected:
    // Everything the screens read must be in place before a scene loads: preferences, tip texts,
    // the scene itself and a listener on the ready signal.
    StartupScreensTest() {
        prefs = std::make_unique<PreferenceStore>(folder);
        PlayerPrefs::Use(prefs.get());

        std::string sheet = "Key,English\n";
        // Yields rows such as "Init_Loading_Tip_1,Tip 1", so a shown text tells which tip number
        // was drawn.
        for (int i = 1; i <= InitUI::TipCount; ++i) sheet += "Init_Loading_Tip_" + std::to_string(i) + ",Tip " + std::to_string(i) + "\n";
        Localization::Clear();
        EXPECT_TRUE(Localization::LoadSheet(sheet, "tips.csv").empty());
        Localization::SetLanguage("English");

        // The document is parsed once and kept in the closure; each load builds fresh objects from
        // it, and every problem reported while building fails the test.
        SceneManager::Register("Screens", [doc = Json::parse(ScreensScene)] {
            const SceneLoader::Result r = SceneLoader::BuildScene(doc, "Screens.json");
            for (const AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
        });
        // The signal is static and the closure holds this fixture, so the destructor must remove
        // it, using the same target pointer.
        AgreementUI::OnReadyToLoadGame.Add(Delegate<>::Closure(this, [this] { readyAt.push_back(Time::unscaledTimeAsDouble()); }));
    }
    ~StartupScreensTest() override {
        AgreementUI::OnReadyToLoadGame.RemoveTarget(this);
        SceneManager::Unregister("Screens");
        Localization::Clear();
        // Detached here because the store is a member and is destroyed right after this body.
        PlayerPrefs::Use(nullptr);
    }

    // Each load creates new objects, so the pointers are looked up again and those of an earlier
    // load must not be used. Call it before touching any of them.
    void Load() {
        ASSERT_TRUE(SceneManager::LoadScene("Screens"));
        init = GameObject::Find("Loading")->GetComponent<InitUI>();
        group = GameObject::Find("Loading")->GetComponent<CanvasGroup>();
        tip = GameObject::Find("Tip")->GetComponent<Text>();
        filler = GameObject::Find("Filler")->GetComponent<Image>();
        panel = GameObject::Find("Panel");
    }

    // Declared before the store, so it is destroyed after it and the folder outlasts its user.
    heli::test::TempDir folder{"heli-screens"};
    std::unique_ptr<PreferenceStore> prefs;
    std::vector<double> readyAt;
    InitUI* init = nullptr;
    CanvasGroup* group = nullptr;
    Text* tip = nullptr;
    Image* filler = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(StartupScreensTest, SignalsReadyAfterAFifthOfASecondOfUnscaledTime) {
    // At scale 0 game time stands still, so the signal can come only if the wait counts unscaled
    // time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        readyAt.clear();
        Time::SetTimeScale(scale);
        Load();
        Step();  // the agreement screen starts in the first frame after the load
        const double started = Time::unscaledTimeAsDouble();
        EXPECT_FALSE(panel->activeSelf()) << "the consent panel is hidden at once";
        EXPECT_TRUE(readyAt.empty());
        rt().StepSeconds(0.5);
        ASSERT_EQ(readyAt.size(), 1u);
        EXPECT_GE(readyAt[0] - started, 0.2 - 1e-6);
        // The wait is noticed at a frame boundary, so up to one frame more than 0.2 s is allowed.
        EXPECT_LE(readyAt[0] - started, 0.2 + rt().FrameDelta() + 1e-6);
        // The loading screen is shown with the first tip.
        EXPECT_EQ(group->alpha(), 1.0f);
        EXPECT_TRUE(group->blocksRaycasts());
        EXPECT_EQ(tip->text(), init->tip1());
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(StartupScreensTest, TheTwoTipsAlwaysDifferAndAreKnownTexts) {
    Load();
    std::set<std::string> known;
    for (int i = 1; i <= InitUI::TipCount; ++i) known.insert("Tip " + std::to_string(i));
    std::set<std::string> seen;
    // If 20 tips are drawn evenly, a given one is missing from 500 draws with a chance of
    // 0.95^500, about 7e-12, so the completeness check below is stable.
    for (int i = 0; i < 500; ++i) {
        init->SetTips();
        ASSERT_NE(init->tip1(), init->tip2());
        ASSERT_TRUE(known.count(init->tip1())) << init->tip1();
        ASSERT_TRUE(known.count(init->tip2())) << init->tip2();
        seen.insert(init->tip1());
    }
    EXPECT_EQ(seen.size(), known.size()) << "every tip number from 1 to 20 comes up";
    EXPECT_EQ(log().Count(LogLevel::Warning), 0) << "no tip key is missing";
}

TEST_F(StartupScreensTest, LoadGameSwitchesTheTipOnceAtHalfTheFillTimeAndFillsFromZero) {
    Load();
    // Done before the first frame, in which the agreement screen would start its own countdown to
    // the ready signal.
    GameObject::Find("Agreement")->SetActive(false);  // only this call shows the screen
    Step();
    init->LoadGame();
    EXPECT_LT(filler->fillAmount(), 0.05f) << "the fill starts from 0";
    const double start = Time::timeAsDouble();
    std::string last = tip->text();
    int changes = 0;
    double changedAt = 0;
    // Runs 1 s past the 2 s fill, so a second tip change would also be counted.
    while (Time::timeAsDouble() - start < 3.0) {
        Step();
        if (tip->text() != last) {
            ++changes;
            changedAt = Time::timeAsDouble() - start;
            last = tip->text();
        }
    }
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(changedAt, 1.0, rt().FrameDelta() + 1e-6);
    EXPECT_EQ(tip->text(), init->tip2());
    EXPECT_NEAR(filler->fillAmount(), 0.8f, 1e-3f);
}

TEST_F(StartupScreensTest, TheConsentButtonStoresTheChoiceAndGoesOn) {
    Load();
    Step();
    // Starting the agreement screen hid the panel; showing it again makes the last check prove
    // that the click hides it.
    panel->SetActive(true);
    GameObject::Find("Agreement")->GetComponent<AgreementUI>()->OnFTUEButtonClick(1);
    // The default of -1 tells a missing entry from a stored choice of 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt(AgreementUI::AcceptAdsKey, -1), 1);
    // Only one frame has run, far short of the 0.2 s wait, so this signal comes from the click
    // itself.
    EXPECT_EQ(readyAt.size(), 1u);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(group->alpha(), 1.0f);
}

}  // namespace
