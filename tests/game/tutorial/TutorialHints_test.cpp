// The hints of a stage, from the tutorial prefabs: the instruction panel and its done mark, the
// popup's place, texts and button, and the overlays' material values.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/core/MaterialAsset.h"
#include "engine/render/Material.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/tutorial/TutorialInfoPanel.h"
#include "game/interface/tutorial/TutorialPopup.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "game/interface/tutorial/TutorialWindowHole.h"
#include "game/interface/tutorial/TutorialWindowRect.h"
#include "tests/game/tutorial/TutorialScene.h"

using namespace engine;
using namespace game;

namespace {

// Puts the three tutorial prefabs beside two bound points, raises the static launch and completion
// events of TutorialStage by hand, and reads the outcome from the UI components and materials.
// Texts, places, flags and material values are checked straight after an event, while alpha needs
// stepped time because it fades. The ids Anchor and Centre are the only ones bound here, so a
// stage that names another id exercises the unbound case.
constexpr const char* Scene = R"({"objects": [
  {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [
     {"Id": "Anchor", "Target": "#anchor/Transform"},
     {"Id": "Centre", "Target": "#centre/Transform"}]}}]},
  {"name": "Anchor", "id": "anchor", "transform": {"position": [300, 200, 0]}},
  {"name": "Centre", "id": "centre", "transform": {"position": [960, 540, 0]}},
  {"prefab": "prefabs/tutorial/TutorialInfoPanel.json", "id": "info"},
  {"prefab": "prefabs/tutorial/TutorialPopup.json", "id": "popup"},
  {"prefab": "prefabs/tutorial/TutorialOverlays.json", "id": "overlays"}
]})";

class HintsTest : public heli::test::TutorialScene {
protected:
    // The base fixture has cleared the static bindings by now, so the map holds only what this
    // scene adds. The scene must be loaded before the lookups; the cached pointers are not owned
    // here and hold only while this scene stays loaded.
    HintsTest() {
        LoadScene(Scene);
        Step();
        panelGroup = Find<CanvasGroup>("TutorialInfoPanel");
        mark = Find<Image>("TutorialMark");
        popup = GameObject::Find("TutorialPopup");
        popupGroup = popup->GetComponent<CanvasGroup>();
        okButton = Find<Button>("TutorialPopupOkButton");
        hole = Find<TutorialWindowHole>("TutorialHoleOverlay");
        rect = Find<TutorialWindowRect>("TutorialRectOverlay");
    }
    // The click event is static and outlives the fixture. A closure added under this fixture must
    // go with it, or a later test's press would call into a dead object.
    ~HintsTest() override { TutorialPopup::OnTutorialPopupClick.RemoveTarget(this); }

    static void Launch(const TutorialStageConfig& c) { TutorialStage::OnLaunchTutorialStage.Invoke(c); }
    static void Completed(const TutorialStageConfig& c) { TutorialStage::OnStageCompleted.Invoke(c); }
    void Seconds(double s) { rt().StepSeconds(s); }

    CanvasGroup* panelGroup = nullptr;
    Image* mark = nullptr;
    GameObject* popup = nullptr;
    CanvasGroup* popupGroup = nullptr;
    Button* okButton = nullptr;
    TutorialWindowHole* hole = nullptr;
    TutorialWindowRect* rect = nullptr;
};

TEST_F(HintsTest, ThePanelShowsTheStageTextAndItsMarkOnlyWhileItFadesOutAfterACompletion) {
    auto stage = Stage(TutorialActionTypes::Move, "Tutorial_01_Move");
    Launch(*stage);
    EXPECT_EQ(Find<Text>("TutorialText")->text(), "Move the left stick to fly");
    EXPECT_FALSE(mark->enabled());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(panelGroup->alpha(), 1.0f);
    // Completion must switch the mark on at once, while the panel is still visible; 0.3 s then has
    // to cover the whole fade. The next launch must start with the mark off, or a fresh task would
    // look done.
    Completed(*stage);
    EXPECT_TRUE(mark->enabled());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(panelGroup->alpha(), 0.0f);
    Launch(*stage);
    EXPECT_FALSE(mark->enabled());
}

TEST_F(HintsTest, AStageWithoutThePanelHidesIt) {
    auto shown = Stage(TutorialActionTypes::Move);
    Launch(*shown);
    // The panel has to be fully shown first, otherwise the zero alpha at the end would also pass
    // for a panel that never appeared.
    Seconds(0.3);
    auto hidden = Stage(TutorialActionTypes::Move);
    hidden->UseTutorialPanel = false;
    Launch(*hidden);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(panelGroup->alpha(), 0.0f);
}

TEST_F(HintsTest, AtTimeScaleZeroTheFadesStandStill) {
    Time::SetTimeScale(0.0f);
    auto stage = Stage(TutorialActionTypes::PressButton);
    stage->UsePopupUI = true;
    Launch(*stage);
    // A full second is over three times what the other tests allow for a fade, so an alpha still
    // at 0 means that the fades follow the scaled time.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(panelGroup->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(popupGroup->alpha(), 0.0f);
}

// One run of the placement test. The name becomes the test's suffix, and gtest finds PrintTo
// through the argument's type, so a failure prints the name and not the raw bytes of the struct.
struct PopupCase {
    std::string name;
    bool showButton;
    friend void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }
};

class PopupPlacement : public HintsTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupPlacement, SitsAtItsAnchorPlusTheOffsetWithTheAskedButton) {
    auto stage = Stage(TutorialActionTypes::PressButton, "Tutorial_02_Goal");
    stage->UsePopupUI = true;
    stage->ShowPopupButton = GetParam().showButton;
    stage->PopupUIId = "Anchor";
    // Anchor stands at (300, 200), so this offset must put the popup at (310, 160).
    stage->PopupOffset = Vector3(10, -40, 0);
    Launch(*stage);
    const Vector3 p = popup->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 310.0f);
    EXPECT_FLOAT_EQ(p.y, 160.0f);
    // activeSelf reads the button's own flag and ignores its parents, so the check covers just
    // what the stage asked for.
    EXPECT_EQ(okButton->gameObject()->activeSelf(), GetParam().showButton);
    EXPECT_EQ(Find<Text>("TutorialPopupInfo")->text(),
              "The mission's goal is at the top of the screen. Complete it to win.");
    // Reached through the button's transform, because the label must be found even in the case
    // where the button is inactive.
    EXPECT_EQ(okButton->transform()->Find("TutorialPopupOkText")->gameObject()->GetComponent<Text>()->text(), "Got it");
    // Input is accepted from the launch on, before the fade has brought alpha to 1.
    EXPECT_TRUE(popupGroup->interactable());
    EXPECT_TRUE(popupGroup->blocksRaycasts());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(popupGroup->alpha(), 1.0f);
}

// gtest needs suffixes that are unique and made of letters, digits and underscores, so a new
// case's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Buttons, PopupPlacement,
                         ::testing::Values(PopupCase{"WithButton", true}, PopupCase{"WithoutButton", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HintsTest, EachPressRaisesTheClickAndAStageWithoutPopupHidesTheLeftover) {
    int clicks = 0;
    TutorialPopup::OnTutorialPopupClick.Add(Delegate<>::Closure(this, [&clicks] { ++clicks; }));
    auto stage = Stage(TutorialActionTypes::PressButton);
    stage->UsePopupUI = true;
    stage->ShowPopupButton = true;
    Launch(*stage);
    Seconds(0.3);
    PointerEventData tap;
    // The button is called directly, without a raycast. Two presses must count as two clicks: the
    // first may neither close the popup nor swallow the second.
    okButton->OnPointerClick(tap);
    okButton->OnPointerClick(tap);
    EXPECT_EQ(clicks, 2);
    // The temporary config lives until the end of this statement, which covers the whole Invoke.
    Launch(*Stage(TutorialActionTypes::Move));
    Seconds(0.3);
    EXPECT_FLOAT_EQ(popupGroup->alpha(), 0.0f);
    EXPECT_FALSE(popupGroup->interactable());
    EXPECT_FALSE(popupGroup->blocksRaycasts());
}

TEST_F(HintsTest, AnUnboundAnchorLeavesThePopupWhereItIs) {
    const Vector3 before = popup->transform()->position();
    auto stage = Stage(TutorialActionTypes::PressButton);
    stage->UsePopupUI = true;
    // No binding has this id, so there is no place to add an offset to, and the position must stay
    // exactly equal.
    stage->PopupUIId = "Nowhere";
    Launch(*stage);
    EXPECT_EQ(popup->transform()->position(), before);
}

// The softness is an expected result and not an input: the stage sets only the radius, and the
// overlay must write 20 for a radius of 50 and 0 for a radius of 0.
struct HoleCase {
    std::string name;
    float radius;
    float softness;
    friend void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.name; }
};

class HoleOverlay : public HintsTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(HoleOverlay, CutsTheHoleAtTheBoundCentre) {
    auto stage = Stage(TutorialActionTypes::Move);
    stage->UseUIHole = true;
    stage->HoleCenterObjectId = "Centre";
    stage->UIHoleRadius = GetParam().radius;
    Launch(*stage);
    const Material& m = *hole->Material();
    EXPECT_TRUE(Find<Image>("TutorialHoleOverlay")->enabled());
    // The centre is written as a fraction of the screen: (960, 540) gives (0.5, 0.5) on 1920 by
    // 1080.
    EXPECT_EQ(m.GetVector("_HolePos"), Vector4(0.5f, 0.5f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Radius"), GetParam().radius);
    EXPECT_FLOAT_EQ(m.GetFloat("_Softness"), GetParam().softness);
}

INSTANTIATE_TEST_SUITE_P(Radii, HoleOverlay,
                         ::testing::Values(HoleCase{"Radius50", 50.0f, 20.0f}, HoleCase{"RadiusZero", 0.0f, 0.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HintsTest, TheRectangleTakesTheOffsetCentreAndTheSizeUnchanged) {
    auto stage = Stage(TutorialActionTypes::Move);
    stage->UseUIRect = true;
    stage->RectCenterObjectId = "Centre";
    stage->UIRectSize = Vector2(280, 70);
    // Added before the division by the screen size: (960 + 96) / 1920 = 0.55 and (540 - 54) / 1080
    // = 0.45.
    stage->UIRectOffset = Vector3(96, -54, 7);
    Launch(*stage);
    const Material& m = *rect->Material();
    EXPECT_TRUE(Find<Image>("TutorialRectOverlay")->enabled());
    const Vector4 pos = m.GetVector("_HolePos");
    EXPECT_FLOAT_EQ(pos.x, 0.55f);
    EXPECT_FLOAT_EQ(pos.y, 0.45f);
    // UIRectSize arrives as it stands, neither halved nor divided by the screen size, unlike the
    // centre.
    EXPECT_EQ(m.GetVector("_HalfSize"), Vector4(280, 70, 0, 0));
    // Off again only with the next launch.
    Completed(*stage);
    EXPECT_TRUE(Find<Image>("TutorialRectOverlay")->enabled());
    Launch(*Stage(TutorialActionTypes::Move));
    EXPECT_FALSE(Find<Image>("TutorialRectOverlay")->enabled());
}

TEST_F(HintsTest, EachOverlayWritesIntoAMaterialOfItsOwnAndTakesNoTouches) {
    Image* holeImage = Find<Image>("TutorialHoleOverlay");
    Image* rectImage = Find<Image>("TutorialRectOverlay");
    EXPECT_NE(hole->Material(), rect->Material());
    EXPECT_EQ(holeImage->material(), hole->Material());
    // The overlay's material must differ from the one obtained for the asset, so that writing the
    // hole's values does not change what other users of that asset get.
    EXPECT_NE(hole->Material(), Material::ForAsset(AssetDatabase::Load<MaterialAsset>("art/materials/TutorialHole.json")));
    EXPECT_EQ(hole->Material()->shaderName(), "UI/TutorialHole");
    // An image that took raycasts would keep touches from the controls beneath it.
    EXPECT_FALSE(holeImage->raycastTarget());
    EXPECT_FALSE(rectImage->raycastTarget());
    EXPECT_FALSE(holeImage->enabled());
}

TEST_F(HintsTest, AnUnboundCentreKeepsTheOverlayOff) {
    auto stage = Stage(TutorialActionTypes::Move);
    stage->UseUIHole = true;
    stage->HoleCenterObjectId = "Nowhere";
    Launch(*stage);
    // Asking for the hole is not enough: without a bound centre there is nowhere to cut it, and
    // the image must stay disabled.
    EXPECT_FALSE(Find<Image>("TutorialHoleOverlay")->enabled());
}

TEST_F(HintsTest, DisablingAndEnablingTheHintsLeavesOneSubscriptionEach) {
    // Taken as a baseline and not as fixed numbers, since the events are static and may have other
    // subscribers.
    const size_t launches = TutorialStage::OnLaunchTutorialStage.Count();
    const size_t completions = TutorialStage::OnStageCompleted.Count();
    for (const char* name : {"TutorialInfoPanel", "TutorialPopup", "TutorialHoleOverlay", "TutorialRectOverlay"}) {
        GameObject* g = GameObject::Find(name);
        // A handler left behind on disabling would raise the count with each round, and one not
        // added again on enabling would lower it.
        g->SetActive(false);
        g->SetActive(true);
        g->SetActive(false);
        g->SetActive(true);
    }
    EXPECT_EQ(TutorialStage::OnLaunchTutorialStage.Count(), launches);
    EXPECT_EQ(TutorialStage::OnStageCompleted.Count(), completions);
    // The button keeps its own listener list, so the popup's press handler is counted apart; a
    // second one would raise two clicks for one press.
    EXPECT_EQ(okButton->onClick().ListenerCount(), 1u);
}

}  // namespace
