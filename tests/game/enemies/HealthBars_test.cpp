/*
 * Checks the health bars a canvas keeps for enemies: when a bar shows, hides, follows its enemy
 * and goes away. The fixture builds the bar prefab in code and hands it to the canvas. The canvas
 * tests then share one path: make an enemy, step a frame so that the canvas has a bar for it,
 * change something, and read the bar back through BarOf. The colour cases skip the canvas and ask
 * a freshly built view directly.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/battle/MissionController.h"
#include "game/battle/enemies/healthbars/EnemyHealthBarCanvas.h"
#include "tests/game/enemies/EnemyTestKit.h"

using namespace engine;
using heli::test::PlainEnemy;

namespace {

// Ordered from full health to none. BuildBar copies it into the view and the colour cases index
// into it, so a change of order or length changes both.
const std::vector<Color> Ramp = {Color::green(), Color::yellow(), Color(1, 0.5f, 0), Color::red()};

// A bar: the view on the root, a fill image and three rank icons below it.
GameObject* BuildBar() {
    // The child names matter: tests look up "Fill" and "Rank" below the bar's root.
    GameObject* root = GameObject::Create("Bar");
    auto* fill = GameObject::Create("Fill", root->transform())->AddComponent<Image>();
    auto* view = root->AddComponent<game::EnemyInfoView>();
    heli::test::Set(*view, "_fillImage", fill);
    heli::test::Set(*view, "_rankIconOffset", 10.0f);
    // Fills the view's two lists through its field visitor. VisitList sizes a list first and then
    // visits each element, which comes back to VisitObjectRef or VisitColor with its index.
    struct Setter final : FieldVisitor {
        std::vector<Ref<Image>> icons;
        std::vector<Color> colors;
        void VisitList(const FieldKey& k, ListAccess& list) override {
            // Any list not called "_rankIcons" gets the length of the colours: here 3 icons and 4
            // colours.
            const size_t n = k.name == "_rankIcons" ? icons.size() : colors.size();
            list.Resize(n);
            for (size_t i = 0; i < n; ++i) list.VisitElement(*this, i);
        }
        void VisitObjectRef(const FieldKey& k, ObjectRefAccess& r) override {
            // The IsElement test leaves single references alone, so the fill image set above is
            // not overwritten.
            if (k.IsElement()) r.Set(icons[k.index].Get());
        }
        void VisitColor(const FieldKey& k, Color& c) override {
            if (k.IsElement()) c = colors[k.index];
        }
    } setter;
    for (int i = 0; i < 3; ++i)
        setter.icons.emplace_back(GameObject::Create("Rank", root->transform())->AddComponent<Image>());
    setter.colors = Ramp;
    // Runs last because the lists take their sizes from the setter; before it is filled they would
    // be resized to zero.
    view->Fields(setter);
    return root;
}

class HealthBars : public heli::test::EnemyTest {
protected:
    HealthBars() {
        GameObject* canvasObject = GameObject::Create("Bars");
        canvas = canvasObject->AddComponent<game::EnemyHealthBarCanvas>();
        heli::test::Set(*canvas, "_healthBarPrefab", PrefabRef("bar", Prefab("Bar", BuildBar)));
    }
    // Stands at (0, 60, -60) and looks down at the origin at 45 degrees, so enemies near the
    // origin are in front of it. Tests that leave this call out run without a main camera.
    static Camera* MainCamera() {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 60, -60});
        go->transform()->LookAt(Vector3(0, 0, 0));
        return go->AddComponent<Camera>();
    }
    static void Hit(game::Enemy* e, float amount) { e->ApplyDamage({game::WeaponTypes::MachineGun, amount}); }

    game::EnemyHealthBarCanvas* canvas = nullptr;
};

TEST_F(HealthBars, ABarShowsOnlyWhileItsEnemyIsDamagedButAlive) {
    MainCamera();
    auto* e = MakeEnemy(Config(), {0, 0, 10}, "Truck");
    // The bar exists only after a frame, so BarOf is asked after the step.
    Step();
    game::EnemyInfoView* bar = canvas->BarOf(*e);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->name(), "Truck HP bar");
    EXPECT_FALSE(bar->IsShown());
    LoadHelicopter({0, 20, 0});
    Hit(e, 40.0f);
    EXPECT_TRUE(bar->IsShown());
    Image* fill = bar->transform()->Find("Fill")->gameObject()->GetComponent<Image>();
    // Damage of 40 leaves 60 of 100 health, a fill of 0.6. The later hit of 100 exceeds what is
    // left and kills.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
    Step();
    const Vector3 expected = Camera::main()->WorldToScreenPoint(e->transform()->position());
    EXPECT_NEAR(bar->transform()->position().x, expected.x, 1e-2f);
    EXPECT_NEAR(bar->transform()->position().y, expected.y, 1e-2f);

    // Taken before the killing hit, since BarOf returns null afterwards. The reference turns false
    // once the object is really destroyed, which the test expects after one more step.
    Ref<GameObject> barObject(bar->gameObject());
    Hit(e, 100.0f);  // the report after the killing hit finds no bar
    EXPECT_EQ(canvas->BarOf(*e), nullptr);
    Step();
    EXPECT_FALSE(barObject);
}

TEST_F(HealthBars, InRepeatCyclesTheBarWaitsUntilHealthFallsBelowTheConfiguredMaximum) {
    auto* e = MakeEnemy(Config());
    Step();
    // Difficulty 1.2 lifts health from 100 to 120. A hit of 15 leaves 105, still above the
    // configured 100, so the bar stays hidden; 10 more leave 95 and it shows.
    e->UpdateDifficulty(1.2f);
    Hit(e, 15.0f);
    EXPECT_FALSE(canvas->BarOf(*e)->IsShown());
    Hit(e, 10.0f);
    EXPECT_TRUE(canvas->BarOf(*e)->IsShown());
}

TEST_F(HealthBars, AFarEnemysBarHidesAndStaysHiddenUntilItsNextHit) {
    MainCamera();
    // The enemy is 151 units from the helicopter, just out of reach for a bar.
    auto* e = MakeEnemy(Config(), {0, 0, 151});
    Step();
    Transform* heli = LoadHelicopter({0, 0, 0});
    Hit(e, 10.0f);
    Step();
    EXPECT_FALSE(canvas->BarOf(*e)->IsShown());
    // Now only 51 units apart, yet coming closer does not bring the bar back; the next hit does.
    heli->SetPosition({0, 0, 100});
    Step();
    EXPECT_FALSE(canvas->BarOf(*e)->IsShown());
    Hit(e, 10.0f);
    Step();
    EXPECT_TRUE(canvas->BarOf(*e)->IsShown());
}

TEST_F(HealthBars, BehindTheCameraOrWithoutOneTheBarsHide) {
    auto* e = MakeEnemy(Config(), {0, 0, 10});
    Step();
    LoadHelicopter({0, 0, 0});
    Hit(e, 10.0f);
    Step();
    EXPECT_FALSE(canvas->BarOf(*e)->IsShown());  // no main camera
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    MainCamera();
    // Seen from the camera the enemy is offset by (0, 40, -40), opposite to the view direction. It
    // is about 141 units from the helicopter, less than the 151 of the far case, so distance
    // cannot be what hides the bar.
    e->transform()->SetPosition({0, 100, -100});  // above and behind it, in reach of the helicopter
    Hit(e, 10.0f);
    Step();
    EXPECT_FALSE(canvas->BarOf(*e)->IsShown());
}

TEST_F(HealthBars, MissionEndRemovesEveryBar) {
    MakeEnemy(Config());
    MakeEnemy(Config(), {5, 0, 0});
    Step();
    EXPECT_EQ(canvas->BarCount(), 2u);
    // The count is read without a step, so the bars must leave the canvas during the event itself.
    game::MissionController::OnMissionCompleted.Invoke();
    EXPECT_EQ(canvas->BarCount(), 0u);
    EXPECT_FALSE(canvas->IsActive());
}

TEST_F(HealthBars, AnEnemyDestroyedWithoutDyingLosesItsBarAfterTheFrame) {
    MainCamera();
    auto* a = MakeEnemy(Config());
    auto* b = MakeEnemy(Config(), {5, 0, 0});
    Step();
    LoadHelicopter({0, 10, 0});
    Hit(a, 10.0f);
    Hit(b, 10.0f);
    ASSERT_TRUE(canvas->BarOf(*a)->IsShown());
    const Ref<GameObject> shown(canvas->BarOf(*a)->gameObject());
    Object::Destroy(a->gameObject());
    // No death is reported here, so the canvas has to notice the loss itself. Destruction is
    // deferred, and two frames leave time for the enemy and then its bar to go.
    Step(2);
    EXPECT_FALSE(shown) << "the bar stayed on screen";
    EXPECT_EQ(canvas->BarCount(), 1u);
    EXPECT_TRUE(canvas->BarOf(*b)->IsShown()) << "the other enemy keeps its bar";
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

struct ColorCase {
    const char* name;
    float ratio;
    int index;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

class BarColours : public heli::test::EngineTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(BarColours, EachLostQuarterTakesTheNextColour) {
    auto* view = BuildBar()->GetComponent<game::EnemyInfoView>();
    EXPECT_EQ(view->GetColorByFill(GetParam().ratio), Ramp[static_cast<size_t>(GetParam().index)]);
}

// Colour changes with each quarter lost: 0.8 has lost 0.2 and keeps index 0, 0.7 has lost 0.3 and
// takes 1, 0.3 takes 2. Empty must stay on the last index, 3, instead of running past the end, and
// 1.5 must stay on 0.
INSTANTIATE_TEST_SUITE_P(Table, BarColours,
                         ::testing::Values(ColorCase{"Full", 1.0f, 0}, ColorCase{"Eighty", 0.8f, 0},
                                           ColorCase{"Seventy", 0.7f, 1}, ColorCase{"Thirty", 0.3f, 2},
                                           ColorCase{"Ten", 0.1f, 3}, ColorCase{"Empty", 0.0f, 3},
                                           ColorCase{"Overfull", 1.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthBars, RankIconsSitInARowCentredOnTheBar) {
    auto config = Config();
    config->Rank = game::EnemyRankTypes::Rank_2;
    auto* e = MakeEnemy(config);
    Step();
    std::vector<Image*> icons;
    for (Transform* c : canvas->BarOf(*e)->transform()->children())
        if (c->name() == "Rank") icons.push_back(c->gameObject()->GetComponent<Image>());
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_TRUE(icons[0]->enabled());
    EXPECT_TRUE(icons[1]->enabled());
    EXPECT_FALSE(icons[2]->enabled());
    // Two icons at a spacing of 10 are centred around zero: half a spacing to each side, -5 and 5.
    // The disabled third icon takes no part in the centring.
    EXPECT_FLOAT_EQ(icons[0]->transform()->localPosition().x, -5.0f);
    EXPECT_FLOAT_EQ(icons[1]->transform()->localPosition().x, 5.0f);
}

}  // namespace
