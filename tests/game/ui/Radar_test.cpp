// The radar: marker data relative to the helicopter, icon placement, scale and alpha by
// distance, pulsing pickups, icon reuse and removal, tutorial hiding and bad content.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/radar/RadarCamera.h"
#include "game/combat/radar/RadarMarker.h"
#include "game/combat/radar/RadarSystem.h"
#include "game/combat/radar/RadarView.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/ui/UiScene.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using namespace game;

namespace {

// JSON for one object at height 0 with a RadarMarker; `kind` is the name of a config file under
// configs/radar, which decides the marker's type and priority.
std::string Marker(const std::string& name, float x, float z, const std::string& kind = "Enemy") {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(]}, "components": [{"type": "RadarMarker", "fields": {"_config": "configs/radar/)" + kind + R"(.json"}}]})";
}

class RadarTest : public heli::test::UiScene {
protected:
    // The radar prefab, a helicopter at the origin and the given objects.
    void Load(const std::vector<std::string>& objects) {
        // The objects array is left open here. Each extra object brings its own leading comma, so
        // an empty list still gives valid JSON.
        std::string scene = R"({"objects": [{"name": "Heli"}, {"prefab": "prefabs/ui/Radar.json", "id": "radar"})";
        for (const std::string& o : objects) scene += "," + o;
        scene += "]}";
        LoadScene(scene);
        // The helicopter is added and announced by hand after the load, since the radar gives no
        // marker data without one. The step at the end lets the view place its icons before a test
        // looks at them.
        heli = GameObject::Find("Heli")->AddComponent<Helicopter>();
        Helicopter::OnLoadHelicopter.Invoke(*heli);
        view = Find<RadarView>("RadarCanvas");
        Step();
    }
    // Null when the view draws nothing for the marker. The object itself must be found and carry a
    // RadarMarker, as neither lookup is checked.
    RadarMarkerView* IconOf(const char* object) {
        return view->ViewOf(GameObject::Find(object)->GetComponent<RadarMarker>());
    }
    // Counts over the whole log of the test, so a message repeated later raises the number: 1
    // after the first warning, 2 after the second.
    int Logged(std::string_view fragment) {
        int n = 0;
        for (const LogEntry& e : log().Entries()) n += e.text.find(fragment) != std::string::npos;
        return n;
    }

    Helicopter* heli = nullptr;
    RadarView* view = nullptr;
};

struct PlacementCase {
    std::string name;
    float distance;
    float centrePixels;
    float scale;
    float alpha;
    bool clamped;
    // Makes a failing case print its name instead of the raw bytes of the struct.
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class RadarPlacement : public RadarTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RadarPlacement, AnEnemyIsPlacedScaledAndFadedByItsDistance) {
    const PlacementCase& c = GetParam();
    // Along a diagonal, so both flat axes count.
    const float axis = c.distance / std::sqrt(2.0f);
    Load({Marker("Target", axis, -axis)});
    const auto& data = RadarSystem::Instance()->GetMarkersData();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].IsClampedToEdge, c.clamped);
    RadarMarkerView* icon = IconOf("Target");
    ASSERT_NE(icon, nullptr);
    const Vector2 p = icon->Rect()->anchoredPosition();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), c.centrePixels, 1e-3f);
    // At the helicopter itself there is no direction, so the signs are checked only for a real
    // distance.
    if (c.distance > 0) {
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.y, 0.0f) << "world z maps to the radar's y";
    }
    EXPECT_NEAR(icon->Rect()->localScale().x, c.scale, 1e-5f);
    EXPECT_NEAR(icon->Icon()->color().a, c.alpha, 1e-5f);
}

// Up to 50 units the distance maps linearly to 120 pixels, so 25 gives 60, and exactly 50 is not
// yet clamped. Beyond that the icon stays on the rim while it shrinks and fades until 150: at 75
// the fraction is 25 / 100 = 0.25, so the scale is 1 - 0.25 * 0.4 = 0.9 and the alpha 1 - 0.25 *
// 0.7 = 0.825. At 400 the values stay at those of 150.
INSTANTIATE_TEST_SUITE_P(Distances, RadarPlacement,
                         ::testing::Values(PlacementCase{"AtTheHelicopter", 0.0f, 0.0f, 1.0f, 1.0f, false},
                                           PlacementCase{"Inside25", 25.0f, 60.0f, 1.0f, 1.0f, false},
                                           PlacementCase{"OnTheRim50", 50.0f, 120.0f, 1.0f, 1.0f, false},
                                           PlacementCase{"Beyond75", 75.0f, 120.0f, 0.9f, 0.825f, true},
                                           PlacementCase{"Far150", 150.0f, 120.0f, 0.6f, 0.3f, true},
                                           PlacementCase{"VeryFar400", 400.0f, 120.0f, 0.6f, 0.3f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RadarTest, MarkersAreSortedByPriorityThenNearness) {
    // The distances work against the priorities: the base is farthest yet comes first, the fuel is
    // nearest yet comes last. Only the two enemies, equal in priority, are ordered by distance.
    Load({Marker("FarEnemy", 40, 0), Marker("NearEnemy", 10, 0), Marker("Base", 45, 0, "FinishBase"), Marker("Fuel", 5, 0, "Fuel")});
    const auto& data = RadarSystem::Instance()->GetMarkersData();
    std::vector<std::string> order;
    for (const RadarMarkerData& d : data) order.push_back(d.Marker->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Base", "NearEnemy", "FarEnemy", "Fuel"}));
}

TEST_F(RadarTest, MedkitsAndFuelPulseOnUnscaledTime) {
    Load({Marker("Medkit", 10, 0, "Medkit"), Marker("Enemy", 10, 5)});
    // With game time stopped, only a pulse on unscaled time can still change the alpha.
    Time::SetTimeScale(0.0f);
    Step(7);
    const float expected = view->PulseFor(RadarMarkerType::Medkit, Time::unscaledTime());
    // At 10 units the alpha by distance is 1, so the icon shows the pulse alone.
    EXPECT_NEAR(IconOf("Medkit")->Icon()->color().a, expected * 1.0f, 1e-4f);
    // Guards the check above: at a moment when the pulse is exactly 1, a still icon would pass as
    // well.
    EXPECT_NE(expected, 1.0f);
    EXPECT_FLOAT_EQ(IconOf("Enemy")->Icon()->color().a, 1.0f);
}

TEST_F(RadarTest, IconsAreReusedAndGoWithTheirMarkers) {
    Load({Marker("A", 10, 0), Marker("B", 0, 10)});
    RadarMarkerView* a = IconOf("A");
    Step(3);
    EXPECT_EQ(IconOf("A"), a) << "the same icon from frame to frame";
    EXPECT_EQ(view->IconCount(), 2);
    // The view drops the icon from its count in the next step; its object under "Markers" is
    // looked for one step later, when the destruction has taken effect.
    GameObject::Find("A")->SetActive(false);
    Step();
    EXPECT_EQ(view->IconCount(), 1);
    Step();
    EXPECT_EQ(GameObject::Find("Markers")->transform()->childCount(), 1) << "the icon object is gone too";
    Object::Destroy(GameObject::Find("B"));
    Step(2);
    EXPECT_EQ(view->IconCount(), 0);
    EXPECT_TRUE(RadarSystem::Markers().empty());
}

// A marker with no config never joins RadarSystem::Markers, so the view has nothing to draw. The
// warning comes with each enabling and not with each frame.
TEST_F(RadarTest, AMarkerWithoutAConfigWarnsEachTimeItIsEnabledAndNeverShows) {
    Load({R"({"name": "Bare", "components": [{"type": "RadarMarker"}]})"});
    EXPECT_EQ(Logged("RadarMarker on Bare has no config assigned"), 1);
    GameObject* bare = GameObject::Find("Bare");
    bare->SetActive(false);
    bare->SetActive(true);
    EXPECT_EQ(Logged("RadarMarker on Bare has no config assigned"), 2);
    EXPECT_TRUE(RadarSystem::Markers().empty());
    EXPECT_EQ(view->IconCount(), 0);
}

TEST_F(RadarTest, ATutorialStageCanHideTheRadar) {
    Load({Marker("A", 10, 0)});
    auto hidden = MakeAsset<TutorialStageConfig>();
    hidden->Restrictions = {TutorialRestrictionTypes::RadarUI};
    TutorialStage::OnLaunchTutorialStage.Invoke(*hidden);
    // Checked without a step in between: the event itself hides the radar.
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("RadarCanvas")->alpha(), 0.0f);
    const Vector2 before = IconOf("A")->Rect()->anchoredPosition();
    GameObject::Find("A")->transform()->SetPosition({20, 0, 0});
    Step();
    EXPECT_EQ(IconOf("A")->Rect()->anchoredPosition(), before) << "icons are not updated while hidden";
    TutorialStage::OnLaunchTutorialStage.Invoke(*MakeAsset<TutorialStageConfig>());
    Step();
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("RadarCanvas")->alpha(), 1.0f);
    // The marker moved to 20 units while hidden; once shown again the icon catches up: 20 / 50 *
    // 120 = 48 pixels.
    EXPECT_NEAR(IconOf("A")->Rect()->anchoredPosition().x, 48.0f, 1e-3f);
}

TEST_F(RadarTest, TheRadarCameraHoldsItsHeightOverTheHelicopter) {
    Load({});
    heli->transform()->SetPosition({5, 12, -3});
    Step();
    const Vector3 p = GameObject::Find("RadarCamera")->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    // The helicopter is at height 12 and the camera 30 above it, while x and z are taken over
    // unchanged.
    EXPECT_FLOAT_EQ(p.y, 42.0f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);
}

TEST_F(RadarTest, WithoutAHelicopterThereIsNoMarkerData) {
    LoadScene(R"({"objects": [{"prefab": "prefabs/ui/Radar.json", "id": "radar"},)" + Marker("A", 10, 0) + "]}");
    Step();
    EXPECT_TRUE(RadarSystem::Instance()->GetMarkersData().empty());
}

// Uses a bare RadarSystem, without the prefab, to set both distances to unusable values. Plain
// division would give 0 / 0 for the near marker and 30 / 0 for the other, and a NaN would spread
// into icon positions and sorting.
TEST_F(RadarTest, ZeroRadarDistancesAreReportedOnceAndGiveNoNaN) {
    LoadScene(std::string(R"({"objects": [{"name": "Heli"},
      {"name": "System", "components": [{"type": "RadarSystem", "fields": {"_maxRadarWorldDistance": 0, "_maxFarWorldDistance": -5}}]},)") +
              Marker("Near", 0, 0) + "," + Marker("Away", 30, 0) + "]}");
    RadarSystem* system = RadarSystem::Instance();
    system->SetHelicopter(GameObject::Find("Heli")->transform());
    // Asks several times so that an error logged on every call would show up in the count at the
    // end.
    for (int i = 0; i < 3; ++i) {
        for (const RadarMarkerData& d : system->GetMarkersData()) {
            EXPECT_TRUE(std::isfinite(d.Distance01) && std::isfinite(d.FarDistance01));
            EXPECT_TRUE(std::isfinite(d.RadarPosition.x) && std::isfinite(d.RadarPosition.y));
        }
    }
    const auto& data = system->GetMarkersData();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].Marker->gameObject()->name(), "Near");
    EXPECT_EQ(data[1].RadarPosition, (Vector2{1.0f, 0.0f})) << "everything away sits on the rim";
    EXPECT_EQ(data[1].FarDistance01, 0.0f);
    EXPECT_EQ(Logged("radar distances must be above zero"), 1);
}

// Covers fields set in a scene object and in a prefab override, each reported with its own path.
// The prefab sets no distances and is not listed, and neither is the override of 0.5, since only
// zero and below are refused.
TEST(RadarCheck, DistancesOfZeroOrBelowAreListedByTheAssetCheck) {
    heli::test::TempAssetRoot root{"heli-radar-check"};
    root.Write("prefabs/Radar.json", R"({"root": {"name": "Radar", "components": [{"type": "RadarSystem"}]}})");
    root.Write("scenes/S.json", R"({"objects": [
        {"name": "Zero", "components": [{"type": "RadarSystem", "fields": {"_maxRadarWorldDistance": 0, "_maxFarWorldDistance": 100}}]},
        {"name": "Far", "components": [{"type": "RadarSystem", "fields": {"_maxFarWorldDistance": -5}}]},
        {"prefab": "prefabs/Radar.json", "name": "Shrunk", "overrides": {"/RadarSystem": {"_maxRadarWorldDistance": -1}}},
        {"prefab": "prefabs/Radar.json", "name": "Kept", "overrides": {"/RadarSystem": {"_maxRadarWorldDistance": 0.5}}}]})");
    std::vector<std::string> paths;
    for (const auto& p : game::CheckRadarDistances(root.path())) paths.push_back(p.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Zero/RadarSystem._maxRadarWorldDistance", "Far/RadarSystem._maxFarWorldDistance",
                                               "Shrunk.overrides[/RadarSystem]._maxRadarWorldDistance"}));
    // The same check then runs on the real assets, so the test needs HELI_SOURCE_DIR to be set and
    // fails without it.
    const char* src = std::getenv("HELI_SOURCE_DIR");
    ASSERT_TRUE(src && *src);
    EXPECT_TRUE(game::CheckRadarDistances(std::filesystem::path(src) / "assets").empty()) << "the game's radar";
}

TEST_F(RadarTest, AConfigWithoutAnIconTemplateIsReportedOnceAndDrawsNothing) {
    Load({R"({"name": "NoIcon", "transform": {"position": [10, 0, 0]}, "components": [{"type": "RadarMarker"}]})", Marker("A", 0, 10)});
    auto config = MakeAsset<RadarMarkerConfig>();
    config->SetName("NoIconConfig");
    RadarMarker* marker = GameObject::Find("NoIcon")->GetComponent<RadarMarker>();
    marker->SetConfig(config);
    // The marker had no config when it was first enabled and so was not registered. Turning it off
    // and on registers it with the new config, and only then does the view meet the absent
    // template.
    marker->SetEnabled(false);
    marker->SetEnabled(true);
    Step(3);
    EXPECT_EQ(view->ViewOf(marker), nullptr);
    EXPECT_NE(IconOf("A"), nullptr) << "the other markers still show";
    // The view ran for three frames, so one entry shows that the report is not repeated per frame.
    EXPECT_EQ(Logged("NoIconConfig has no usable icon template"), 1);
}

}  // namespace
