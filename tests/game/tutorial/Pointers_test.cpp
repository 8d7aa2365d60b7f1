// Off-screen pointers: edge pins and arrow angles, placement over a target in view and at the
// edge for one behind, scale and metre text, refused settings, and the canvas's one pointer
// per kind for a stage.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/interface/pointers/Pointer.h"
#include "game/interface/pointers/PointerCanvas.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/tutorial/TutorialScene.h"

using namespace engine;
using namespace game;

namespace {

// One row for the edge clamp. Positions are measured from the screen centre with y upward, so a
// 1920 x 1080 screen reaches from -960 to 960 and from -540 to 540.
struct EdgeCase {
    std::string name;
    Vector2 position;
    Vector2 expected;
    float angle;
    bool pinned;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

class EdgePins : public ::testing::TestWithParam<EdgeCase> {};

// A 1920 x 1080 screen and an icon of half width 50.
TEST_P(EdgePins, HoldTheIconInsideTheScreenWithTheArrowTowardTheTarget) {
    const EdgeCase& c = GetParam();
    const Pointer::Placement p = Pointer::ClampToEdges(c.position, Vector2(1920, 1080), 50.0f);
    EXPECT_FLOAT_EQ(p.position.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.position.y, c.expected.y);
    EXPECT_EQ(p.pinned, c.pinned);
    // An icon inside the screen has no arrow to turn, so the angle in an unpinned row is not
    // compared.
    if (c.pinned) {
        EXPECT_NEAR(p.arrowAngle, c.angle, 1e-3f);
    }
}

// With a half width of 50 the icon stays 60 from the sides, 55 from the bottom and 75 from the
// top, giving limits of 900, -485 and 465. At the bottom right both coordinates are clamped and
// the side decides the angle: -485 is 55 above the lower border, so it is 240 + 60 * 55 / 1080,
// about 243.06. Along the top the angle moves with x: 360 in the middle and 375 halfway to the
// left.
INSTANTIATE_TEST_SUITE_P(
    Positions, EdgePins,
    ::testing::Values(EdgeCase{"Inside", Vector2(100, -100), Vector2(100, -100), 0.0f, false},
                      EdgeCase{"Bottom", Vector2(0, -600), Vector2(0, -485), 180.0f, true},
                      EdgeCase{"BottomRightEnd", Vector2(960, -600), Vector2(900, -485), 240.0f + 60.0f * (55.0f / 1080.0f), true},
                      EdgeCase{"Top", Vector2(0, 600), Vector2(0, 465), 360.0f, true},
                      EdgeCase{"TopLeftQuarter", Vector2(-480, 600), Vector2(-480, 465), 375.0f, true},
                      EdgeCase{"Left", Vector2(-1000, 0), Vector2(-900, 0), 90.0f, true},
                      EdgeCase{"Right", Vector2(1000, 0), Vector2(900, 0), 270.0f, true},
                      EdgeCase{"BottomLeftCorner", Vector2(-1000, -600), Vector2(-900, -485), 60.0f + 60.0f * (55.0f / 1080.0f), true}),
    [](const auto& info) { return info.param.name; });

TEST(PointerMeters, HeightCountsMoreAndTheHorizontalIsDivided) {
    EXPECT_FLOAT_EQ(Pointer::Meters(Vector3(12.4f, 0, 0), 1.0f), 12.4f);
    EXPECT_FLOAT_EQ(Pointer::Meters(Vector3(0, 0, 24.8f), 2.0f), 12.4f);
    // Ten units of height count as 11.5 m with a coefficient of 2, while ten horizontal units
    // would count as 5 m.
    EXPECT_FLOAT_EQ(Pointer::Meters(Vector3(0, 10, 0), 2.0f), 11.5f);
}

// The camera stands at the origin looking along z, so one target lies straight ahead and the other
// behind it to the right. Icon placement depends on the camera, but distance is measured from the
// helicopter at z 10. Text for %EXTRA% must start with a comma.
constexpr const char* Scene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
  {"name": "Heli", "transform": {"position": [0, 0, 10]}},
  {"name": "Bindings", "components": [{"type": "SceneTutorialBindings", "fields": {"_bindings": [
     {"Id": "Ahead", "Target": "#ahead/Transform"}, {"Id": "Behind", "Target": "#behind/Transform"}]}}]},
  {"name": "Ahead", "id": "ahead", "transform": {"position": [0, 0, 40]}},
  {"name": "Behind", "id": "behind", "transform": {"position": [20, 0, -30]}},
  {"prefab": "prefabs/tutorial/PointerCanvas.json", "id": "pointers"}
  %EXTRA%
]})";

class PointerTest : public heli::test::TutorialScene {
protected:
    void Load(bool withHelicopter = true, const std::string& extra = "", bool withCamera = true) {
        std::string scene = Scene;
        scene.replace(scene.find("%EXTRA%"), 7, extra);
        // Cuts out the tag, which is 21 characters with its comma and space. The Camera component
        // stays in the scene but is no longer marked as the main one.
        if (!withCamera) scene.replace(scene.find(R"("tag": "MainCamera", )"), 21, "");
        LoadScene(scene);
        canvas = Find<PointerCanvas>("PointerCanvas");
        heli = GameObject::Find("Heli");
        // The canvas learns of its helicopter through this event, so it has to be raised after the
        // scene is loaded and the canvas is listening. Without it SetTarget creates nothing.
        if (withHelicopter) Helicopter::OnLoadHelicopter.Invoke(*heli->AddComponent<Helicopter>());
        Step();
    }
    // Records a failure when the count is not one, yet still returns the first pointer, or null
    // when there is none.
    Pointer* Only() {
        const auto pointers = canvas->Pointers();
        EXPECT_EQ(pointers.size(), 1u);
        return pointers.empty() ? nullptr : pointers.front();
    }
    static Transform* Icon(Pointer* p) { return p->transform()->Find("PointerIcon"); }
    static Text* DistanceText(Pointer* p) { return p->transform()->Find("PointerIcon/PointerDistance")->gameObject()->GetComponent<Text>(); }
    static GameObject* Arrow(Pointer* p) { return p->transform()->Find("PointerIcon/PointerArrow")->gameObject(); }
    Transform* Target(const char* name) { return GameObject::Find(name)->transform(); }

    PointerCanvas* canvas = nullptr;
    GameObject* heli = nullptr;
};

TEST_F(PointerTest, ATargetAheadInViewHasTheIconOnItWithoutArrow) {
    Load();
    canvas->SetTarget(PointerTypes::Default, Target("Ahead"), 0, 20, "");
    // Gives the new pointer frames in which to start and place its icon before it is read.
    Step(2);
    Pointer* p = Only();
    const Vector3 icon = Icon(p)->localPosition();
    EXPECT_NEAR(icon.x, 0.0f, 1e-2f);
    // The target is on the camera's axis, so it projects to the centre and the 20 passed to
    // SetTarget is all that remains as height.
    EXPECT_NEAR(icon.y, 20.0f, 1e-2f);
    EXPECT_FALSE(Arrow(p)->activeSelf());
    // Long enough for the pointer to fade in completely.
    rt().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(p->GetComponent<CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(PointerTest, ATargetBehindTheCameraIsPinnedToAnEdgeWithTheArrow) {
    Load();
    canvas->SetTarget(PointerTypes::Enemies, Target("Behind"), 0, 20, "");
    Step(2);
    Pointer* p = Only();
    EXPECT_TRUE(Arrow(p)->activeSelf());
    const Vector3 icon = Icon(p)->localPosition();
    // Dividing by a negative depth would mirror the target to the left. It lies at x 20, so the
    // right edge is correct, and the icon stops at 960 - 48 = 912.
    EXPECT_NEAR(icon.x, 960.0f - 1.2f * 40.0f, 1e-2f);  // the right edge, half width 40
}

struct ScaleCase {
    std::string name;
    // Offset from the helicopter, not a world position.
    Vector3 target;
    float scale;
    std::string text;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class PointerDistance : public PointerTest, public ::testing::WithParamInterface<ScaleCase> {};

// The prefab's pointer: scale 0.6 to 1.0 over 150 units, a metre per unit, no text under 5 m.
TEST_P(PointerDistance, ScalesWithTheDistanceAndShowsWholeMetres) {
    Load(true, R"(, {"name": "Mark", "id": "mark", "transform": {"position": [0, 0, 0]}})");
    // Adds the helicopter's own position, so the row's offset is exactly the measured distance:
    // 12.4 puts the mark at z 22.4, still in front of the camera.
    GameObject::Find("Mark")->transform()->SetPosition(Vector3(0, 0, 10) + GetParam().target);
    canvas->SetTarget(PointerTypes::Default, Target("Mark"), 0, 0, "");
    Step(2);
    Pointer* p = Only();
    EXPECT_NEAR(Icon(p)->localScale().x, GetParam().scale, 1e-5f);
    EXPECT_EQ(DistanceText(p)->text(), GetParam().text);
}

// The scale grows in a straight line: 12.4 units give 0.6 + 0.4 * 12.4 / 150, about 0.633. At 300
// units it stays at 1.0 while the text goes on counting. The text has two spaces before the m.
INSTANTIATE_TEST_SUITE_P(Distances, PointerDistance,
                         ::testing::Values(ScaleCase{"Twelve", Vector3(0, 0, 12.4f), 0.6f + 0.4f * 12.4f / 150.0f, "12  m"},
                                           ScaleCase{"UnderTheTextLimit", Vector3(0, 0, 4), 0.6f + 0.4f * 4.0f / 150.0f, ""},
                                           ScaleCase{"BeyondTheScaleDistance", Vector3(0, 0, 300), 1.0f, "300  m"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PointerTest, OnePointerPerKindAndNoneWithoutAHelicopter) {
    Load(false);
    canvas->SetTarget(PointerTypes::Default, Target("Ahead"), 0, 20, "");
    // With no helicopter to measure from, the request leaves no pointer behind.
    EXPECT_TRUE(canvas->Pointers().empty());
    Helicopter::OnLoadHelicopter.Invoke(*heli->AddComponent<Helicopter>());
    canvas->SetTarget(PointerTypes::Default, Target("Ahead"), 0, 20, "");
    // Asks for the same kind with another target, which must not add a second pointer. The three
    // requests therefore end as two pointers, Default and Fuel.
    canvas->SetTarget(PointerTypes::Default, Target("Behind"), 0, 20, "");
    canvas->SetTarget(PointerTypes::Fuel, Target("Behind"), 0, 20, "tip");
    EXPECT_EQ(canvas->Pointers().size(), 2u);
    canvas->ClearTarget(PointerTypes::Default);
    ASSERT_EQ(canvas->Pointers().size(), 1u);
    EXPECT_EQ(canvas->Pointers().front()->Type(), PointerTypes::Fuel);
}

TEST_F(PointerTest, AStagesWorldPointerComesFromItsBindingAndGoesWithItsCompletion) {
    Load();
    auto stage = Stage(TutorialActionTypes::MoveToPoint);
    stage->UseWorldPointer = true;
    // The stage names its target by binding id, so the canvas has to resolve it through the
    // scene's bindings.
    stage->PointerTargetId = "Ahead";
    stage->PointerType = PointerTypes::FinishBase;
    TutorialStage::OnLaunchTutorialStage.Invoke(*stage);
    TutorialStage::OnLaunchTutorialStage.Invoke(*stage);  // the same kind again: ignored
    Step(2);
    Pointer* p = Only();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Type(), PointerTypes::FinishBase);
    EXPECT_NEAR(Icon(p)->localPosition().y, PointerCanvas::StageYOffset, 1e-2f);
    EXPECT_EQ(p->transform()->Find("PointerIcon")->gameObject()->GetComponent<Image>()->sprite(), "pointer_finish_base");
    // Keeps the object at hand, because the pointer leaves the canvas's list on completion. It is
    // switched off and not destroyed, so reading it afterwards is valid.
    GameObject* pooled = p->gameObject();
    TutorialStage::OnStageCompleted.Invoke(*stage);
    EXPECT_TRUE(canvas->Pointers().empty());
    EXPECT_FALSE(pooled->activeSelf());
}

// A pointer outside the canvas, so a test can choose its settings and call Initialize itself. The
// icon starts at (7, 7), while a target straight ahead with no offset would put it at (0, 0); an
// icon still at (7, 7) was not placed.
constexpr const char* LoosePointer = R"(, {"name": "Loose", "id": "loose", "rectTransform": {}, "components": [
   {"type": "CanvasGroup", "fields": {"alpha": 0}},
   {"type": "Pointer", "fields": {"_pointerIcon": "#looseIcon/RectTransform", "_pointerGroup": "#loose/CanvasGroup",
      "_maxDistance": %MAX%, "_meterCoefficient": 1}}],
   "children": [{"name": "LooseIcon", "id": "looseIcon", "rectTransform": {"anchoredPosition": [7, 7]}}]})";

TEST_F(PointerTest, AScaleDistanceOfZeroIsRefusedAndThePointerStaysHidden) {
    std::string extra = LoosePointer;
    // The 5 is the length of "%MAX%". The mark has to be replaced before the text becomes part of
    // the scene.
    extra.replace(extra.find("%MAX%"), 5, "0");
    Load(true, extra);
    Pointer* p = Find<Pointer>("Loose");
    EXPECT_TRUE(p->IsRefused());
    // The scale divides by the maximum distance, so zero cannot work. The refusal is logged once,
    // with both values in the message.
    EXPECT_EQ(Logged("_maxDistance (0) and _meterCoefficient (1) must be above 0"), 1);
    // A refused pointer ignores Initialize: half a second is more than the fade-in takes, yet the
    // alpha stays 0 and the icon does not move.
    p->Initialize(PointerTypes::Default, Target("Ahead"), heli->transform(), 0, 0, "");
    rt().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(p->GetComponent<CanvasGroup>()->alpha(), 0.0f);
    EXPECT_EQ(Find<Transform>("LooseIcon")->localPosition(), Vector3(7, 7, 0));
}

TEST_F(PointerTest, WithoutAMainCameraTheUpdateIsSkipped) {
    std::string extra = LoosePointer;
    // A valid distance this time, so the pointer is not refused and the missing main camera is the
    // one reason for the icon to stay.
    extra.replace(extra.find("%MAX%"), 5, "100");
    Load(true, extra, false);
    Pointer* p = Find<Pointer>("Loose");
    p->Initialize(PointerTypes::Default, Target("Ahead"), heli->transform(), 0, 0, "");
    Step(3);
    EXPECT_EQ(Find<Transform>("LooseIcon")->localPosition(), Vector3(7, 7, 0));
}

TEST_F(PointerTest, APointerWhoseTargetIsGoneReportsItAndStaysPut) {
    Load();
    canvas->SetTarget(PointerTypes::Default, Target("Ahead"), 0, 20, "");
    Step(2);
    Pointer* p = Only();
    const Vector3 before = Icon(p)->localPosition();
    int lost = 0;
    // The counter is a local captured by reference and the event is static, so the handler is
    // removed as soon as the frames have run.
    Pointer::OnLostTarget.Add(Delegate<Pointer&>::Closure(this, [&lost](Pointer&) { ++lost; }));
    Object::Destroy(GameObject::Find("Ahead"));
    Step(2);
    Pointer::OnLostTarget.RemoveTarget(this);
    // At least one report is required and no exact number, so repeating it in a later frame is
    // allowed.
    EXPECT_GE(lost, 1);
    // Compared for exact equality: the icon must keep its last place, not move to the centre or an
    // edge.
    EXPECT_EQ(Icon(p)->localPosition(), before);
}

TEST_F(PointerTest, DisablingAndEnablingTheCanvasLeavesOneSubscriptionEach) {
    Load();
    // Counts are taken as a baseline and not assumed to be one, since other objects in the scene
    // may listen to the same events.
    const size_t loads = Helicopter::OnLoadHelicopter.Count();
    const size_t launches = TutorialStage::OnLaunchTutorialStage.Count();
    const size_t completions = TutorialStage::OnStageCompleted.Count();
    // Two rounds, so a subscription that is added again without being removed would show as a
    // growing count.
    for (int i = 0; i < 2; ++i) {
        canvas->SetEnabled(false);
        canvas->SetEnabled(true);
    }
    EXPECT_EQ(Helicopter::OnLoadHelicopter.Count(), loads);
    EXPECT_EQ(TutorialStage::OnLaunchTutorialStage.Count(), launches);
    EXPECT_EQ(TutorialStage::OnStageCompleted.Count(), completions);
    // Equal counts could also mean that the canvas does not subscribe at all. Losing exactly one
    // on disabling shows that it had one to remove.
    canvas->SetEnabled(false);
    EXPECT_EQ(TutorialStage::OnStageCompleted.Count(), completions - 1);
}

}  // namespace
