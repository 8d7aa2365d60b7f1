// The mission controls as the scenes place them, on the screen shapes phones and tablets have:
// a press anywhere on the manual-aim stick's base reaches the stick, and each button's centre
// reaches that button. A control drawn over another swallows the touch meant for it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ui/UiScene.h"
#include "tests/support/UiTap.h"

using namespace engine;

namespace {

// Loads the mission control prefabs together at several screen sizes and raycasts at chosen points
// to see which object gets the press first. The fixture sets the resolution, loads the scene and
// opens the weapon bar, and the tests then turn each control's rectangle into screen points and
// pass them to `Reaches`. The resolution is static state, so it is set before the scene loads and
// put back after each test.
struct ScreenShape {
    const char* name;
    int width, height;
};
// GoogleTest finds this overload by argument type when it prints the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ScreenShape& shape, std::ostream* os) { *os << shape.name; }

class ControlLayout : public heli::test::UiScene, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // The resolution comes first so that the prefabs are laid out for the tested shape from their
    // first step. A fatal assertion here makes GoogleTest skip the test body, so the tests can
    // rely on the groups having been opened.
    void SetUp() override {
        Screen::SetResolution(GetParam().width, GetParam().height);
        LoadScene(R"({"objects": [
            {"prefab": "prefabs/MissionInput.json", "id": "input"},
            {"prefab": "prefabs/ui/MissionHUD.json", "id": "hud"},
            {"prefab": "prefabs/ui/Radar.json", "id": "radar"},
            {"prefab": "prefabs/ui/WeaponBar.json", "id": "weaponBar"},
            {"prefab": "prefabs/ui/MissionProgress.json", "id": "missionProgress"},
            {"prefab": "prefabs/tutorial/StickFingers.json", "id": "fingers"}]})");
        // The steps run before the groups are overridden below, so whatever the prefabs' start-up
        // writes to them in that time does not undo the override.
        Step(3);
        // The bar as a loaded helicopter opens it, every weapon usable.
        for (const char* name : {"WeaponList", "MachineGunButton", "RocketButton", "AutoAimRocketButton"}) {
            GameObject* go = GameObject::Find(name);
            ASSERT_NE(go, nullptr) << name;
            auto* group = go->GetComponent<CanvasGroup>();
            ASSERT_NE(group, nullptr) << name;
            group->SetAlpha(1.0f);
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
    }
    // Without this the last shape would stay in force for whichever tests run next in the same
    // process.
    void TearDown() override { Screen::SetResolution(Screen::DefaultWidth, Screen::DefaultHeight); }

    // The name of the object a press at `at` reaches first, and whether it is `control` or inside it.
    static bool Reaches(const Vector2& at, const GameObject& control, std::string& hitName) {
        // Only the first hit counts, as that is the object that takes the touch. `hitName` is
        // filled on a miss as well, so that the failure message can say what lay in the way.
        PointerEventData probe;
        probe.position = at;
        const std::vector<RaycastResult> hits = EventSystem::current()->RaycastAll(probe);
        // An empty hit list and a hit whose object no longer resolves both end as null, which
        // reads as "nothing" and counts as a miss.
        const GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.TryGet();
        hitName = hit ? hit->name() : std::string("nothing");
        return hit && hit->transform()->IsChildOf(control.transform());
    }
};

TEST_P(ControlLayout, TheWholeManualAimStickBaseTakesPresses) {
    GameObject* stick = GameObject::Find("ManualAimJoystick");
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(EventSystem::current(), nullptr);
    const auto* base = stick->transform()->Find("Background")->gameObject()->GetComponent<RectTransform>();
    ASSERT_NE(base, nullptr);
    const Vector2 centre = heli::test::ScreenCentre(*base);
    const auto corners = base->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so half their distance in x is the radius of a
    // round base. With x running from 100 to 300 the radius is 100, and the outer points below lie
    // 90 from the centre.
    const float radius = (corners[2].x - corners[0].x) * 0.5f;
    ASSERT_GT(radius, 0.0f);
    std::vector<Vector2> points{centre};
    for (int step = 0; step < 8; ++step) {
        // Eight points 45 degrees apart: step 0 lies to the right of the centre and step 2 at a
        // quarter turn. The factor 0.9 keeps them just inside the rim, where a neighbouring
        // control would overlap first.
        const float angle = Mathf::PI * 0.25f * static_cast<float>(step);
        points.push_back(centre + Vector2(std::cos(angle), std::sin(angle)) * (0.9f * radius));
    }
    // The points are checked without stopping at the first miss, so one run shows which sides of
    // the base are covered.
    for (const Vector2& at : points) {
        std::string hit;
        EXPECT_TRUE(Reaches(at, *stick, hit)) << "a press at (" << at.x << ", " << at.y << ") reaches " << hit;
    }
}

TEST_P(ControlLayout, EachButtonsCentreReachesIt) {
    for (const char* name : {"MachineGunButton", "RocketButton", "AutoAimRocketButton", "PauseButton"}) {
        GameObject* button = GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        std::string hit;
        EXPECT_TRUE(Reaches(heli::test::ScreenCentre(*button->GetComponent<RectTransform>()), *button, hit))
            << name << "'s centre reaches " << hit;
    }
}

// Each shape runs both tests. The names become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ControlLayout,
                         ::testing::Values(ScreenShape{"FullHd", 1920, 1080}, ScreenShape{"WidePhone", 2400, 1080},
                                           ScreenShape{"Tablet", 1024, 768}, ScreenShape{"Portrait", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
