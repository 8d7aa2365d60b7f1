// The play-test harness (restarts, the single live harness, the time factor, the totals and
// the panel) and the bot's steering (circling, new targets, standing still).
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleStats.h"
#include "game/battle/MissionController.h"
#include "game/battle/bot/BotInput.h"
#include "game/battle/bot/BotInputController.h"
#include "game/battle/bot/BotTestController.h"
#include "game/battle/bot/BotTestSessionStats.h"
#include "game/battle/bot/BotTestStatsUI.h"
#include "game/battle/rewards/BattleStatsCollector.h"
#include "game/combat/input/PlayerInputRouter.h"
#include "tests/game/enemies/EnemyTestKit.h"
#include "tests/game/enemies/FieldPoke.h"
#include "tests/support/ParamNames.h"

using namespace engine;
using game::BotInput;
using game::BotTestController;
using heli::test::Set;

namespace {

// Entries whose text is exactly `text`.
int Lines(const LogCapture& log, const std::string& text) {
    // Compares whole texts, so a longer message that merely contains the text is not counted.
    // Returning the number lets a test demand that a line appears exactly once.
    int n = 0;
    for (const LogEntry& e : log.Entries()) n += e.text == text;
    return n;
}

// Builds the result of one battle. Health, fuel and enemies left are fractions from 0 to 1, which
// the panel prints as percentages: 0.3 becomes 30.0%. A weapon listed twice in shots keeps the
// later number.
game::BattleStats Battle(bool win, float duration, float health, float fuel, float enemiesLeft,
                         std::vector<std::pair<game::WeaponTypes, int>> shots = {}) {
    game::BattleStats s;
    s.IsWin = win;
    s.BattleDuration = duration;
    s.PlayerHealthNormalized = health;
    s.FuelPercent = fuel;
    s.RemainingEnemiesPercent = enemiesLeft;
    for (const auto& [type, n] : shots) s.ShotsByWeapon[type] = n;
    return s;
}

// The harness works through static events and the global clock, both of which outlive a test. This
// fixture listens for restarts, builds harnesses and panels, and puts the clock back afterwards.
class HarnessTest : public heli::test::EnemyTest {
protected:
    HarnessTest() {
        // No level is reloaded here; a restart is only counted. Binding the closure to this
        // fixture lets the destructor remove it again, since the static event would otherwise go
        // on calling into a destroyed object.
        BotTestController::OnRestartLevel.Add(Delegate<>::Closure(this, [this] { ++restarts; }));
        // Taken before a harness can stretch it. The tests compute their expected steps from this
        // value.
        baseStep = Time::fixedDeltaTime();
    }
    ~HarnessTest() override {
        BotTestController::OnRestartLevel.RemoveTarget(this);
        // Several tests end in the middle of a session with the clock still sped up, which would
        // carry over into the next test.
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(baseStep);
    }

    // A harness as a scene file places it: fields set before it is created.
    BotTestController* Harness(bool on, float timeScale = 1.0f, int maxRuns = 5, game::BotTestStatsUI* ui = nullptr) {
        // The harness starts out as a child, so that a test can see it move itself to the root.
        GameObject* parent = GameObject::Create("Tools");
        GameObject* go = GameObject::Create("BotTest", parent->transform());
        // Kept inactive while the fields are filled in, because activation runs the start-up code
        // that reads them. Set later, the switch and the time factor would come too late.
        go->SetActive(false);
        auto* harness = go->AddComponent<BotTestController>();
        Set(*harness, "_enableBotTesting", on);
        Set(*harness, "_timeScale", timeScale);
        Set(*harness, "_maxRuns", maxRuns);
        if (ui) Set(*harness, "_statsUI", static_cast<Object*>(ui));
        go->SetActive(true);
        return harness;
    }

    game::BotTestStatsUI* Panel() {
        GameObject* go = GameObject::Create("BotStats");
        go->SetActive(false);
        auto* canvas = go->AddComponent<Canvas>();
        // Starts switched off, so that finding it enabled later proves the panel did it.
        canvas->SetEnabled(false);
        auto* ui = go->AddComponent<game::BotTestStatsUI>();
        Set(*ui, "_canvas", static_cast<Object*>(canvas));
        // The order matters: the tests reach the texts by index, from 0 for the battles, 1 for the
        // time, 2 for health and 3 for fuel to 4 for the enemies and 5 for the shots.
        for (const char* field : {"_battlesText", "_battleTimeText", "_healthText", "_fuelText", "_enemiesOnLoseText", "_shotsText"}) {
            auto* text = GameObject::Create(field, go->transform())->AddComponent<Text>();
            texts.push_back(text);
            Set(*ui, field, static_cast<Object*>(text));
        }
        go->SetActive(true);
        return ui;
    }

    int restarts = 0;
    float baseStep = 0.0f;
    std::vector<Text*> texts;
};

TEST_F(HarnessTest, FiveRunsRestartFourTimesThenFinishAndGiveTheClockBack) {
    BotTestController* harness = Harness(true, 4.0f, 5);
    Step();
    ASSERT_EQ(BotTestController::Instance(), harness);
    EXPECT_EQ(harness->transform()->parent(), nullptr) << "moved to the root";
    EXPECT_FLOAT_EQ(Time::timeScale(), 4.0f);
    // The physics step grows with the time factor. At four times the speed each step covers four
    // times the game time, so the number of physics steps per real second stays the same.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), baseStep * 4.0f);
    for (int end = 1; end <= 5; ++end) {
        SCOPED_TRACE(end);
        // Odd runs are won and even ones lost, because either outcome has to count as a finished
        // run.
        if (end % 2) game::MissionController::OnMissionCompleted.Invoke();
        else game::MissionController::OnMissionFailed.Invoke(game::LoseReasonTypes::EmptyFuel);
        // No frame is stepped in this loop, so the counting, the restart request and the return of
        // the clock must all happen within the event call itself.
        EXPECT_EQ(harness->CurrentRun(), end);
        // The fifth end finishes the session instead of asking for another level, so the count
        // stays at 4.
        EXPECT_EQ(restarts, std::min(end, 4));
        EXPECT_FLOAT_EQ(Time::timeScale(), end < 5 ? 4.0f : 1.0f);
    }
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), baseStep);
    EXPECT_EQ(Lines(log(), "[BotTest] Testing finished. Runs: 5"), 1);
}

TEST_F(HarnessTest, ASecondHarnessInAReloadedSceneDestroysItself) {
    BotTestController* first = Harness(true);
    Step();
    BotTestController* second = Harness(true);
    // Reads as null once the component is destroyed; the raw pointer could not be tested after
    // that.
    Ref<BotTestController> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef) << "the second one is gone";
    EXPECT_EQ(BotTestController::Instance(), first);
    // Had the second harness stayed subscribed, this one event would give two restarts.
    game::MissionController::OnMissionCompleted.Invoke();
    EXPECT_EQ(restarts, 1) << "only the live harness restarts";
}

TEST_F(HarnessTest, WithTheSwitchOffNothingIsCollected) {
    Ref<BotTestController> off(Harness(false));
    Step();
    EXPECT_FALSE(off);
    EXPECT_EQ(BotTestController::Instance(), nullptr);
    // Puts a collector in the scene as well, so that the mission ends with something there to
    // gather statistics but no harness to receive them.
    GameObject::Create("MissionEnd")->AddComponent<game::BattleStatsCollector>();
    game::MissionController::OnMissionCompleted.Invoke();
    EXPECT_EQ(restarts, 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HarnessTest, WithTheSwitchOnTheCollectorReportsEachBattle) {
    BotTestController* harness = Harness(true);
    Step();
    GameObject::Create("MissionEnd")->AddComponent<game::BattleStatsCollector>();
    // Gives the collector a frame of its own before the mission ends.
    Step();
    game::MissionController::OnMissionFailed.Invoke(game::LoseReasonTypes::EmptyHealth);
    EXPECT_EQ(harness->SessionStats().totalBattles, 1);
    EXPECT_EQ(harness->SessionStats().losses, 1);
    // The scene has no mission end controller, so this message is the trace that the collector
    // went on to the end sequence after reporting the battle.
    EXPECT_EQ(Lines(log(), "MissionEndController not found in scene"), 1) << "the end sequence still runs after";
}

struct ScaleCase {
    const char* name;
    float scale;
    // The factor in force afterwards: the given one, or 1 when it is refused.
    float used;
    // A refusal is expected to leave exactly one Error entry, an accepted factor none.
    bool refused;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// HarnessTest already derives from the googletest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class HarnessScaleTest : public HarnessTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(HarnessScaleTest, AFactorThatWouldStopTheClockIsRefused) {
    const ScaleCase& c = GetParam();
    BotTestController* harness = Harness(true, c.scale);
    Step();
    EXPECT_FLOAT_EQ(harness->TimeScale(), c.used);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.used);
    // NaN makes every ordered comparison false and infinity is greater than zero, so a check for
    // zero or less would let both through and spoil the physics step. Hence the test for a finite
    // value as well as a positive one.
    EXPECT_TRUE(std::isfinite(Time::fixedDeltaTime()));
    EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
    EXPECT_EQ(log().Count(LogLevel::Error), c.refused ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, HarnessScaleTest,
                         ::testing::Values(ScaleCase{"Three", 3.0f, 3.0f, false}, ScaleCase{"Zero", 0.0f, 1.0f, true},
                                           ScaleCase{"Negative", -2.0f, 1.0f, true},
                                           ScaleCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 1.0f, true},
                                           ScaleCase{"Infinite", std::numeric_limits<float>::infinity(), 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BotTestSessionStats, AveragesAreZeroWithoutDivisorsAndFollowTheBattles) {
    game::BotTestSessionStats s;
    // Without battles the divisor would be zero, and the averages must give 0 rather than NaN.
    EXPECT_EQ(s.AverageBattleTime(), 0.0f);
    EXPECT_EQ(s.WinRate(), 0.0f);
    EXPECT_EQ(s.AverageRemainingEnemiesOnLose(), 0.0f);
    s.AddBattle(Battle(true, 40.0f, 0.5f, 0.25f, 0.0f, {{game::WeaponTypes::Rocket, 3}}));
    // This average has a divisor of its own, the number of losses, which is still zero after a
    // win.
    EXPECT_EQ(s.AverageRemainingEnemiesOnLose(), 0.0f) << "no loss yet";
    s.AddBattle(Battle(false, 20.0f, 0.0f, 0.75f, 0.4f, {{game::WeaponTypes::MachineGun, 10}, {game::WeaponTypes::Rocket, 1}}));
    EXPECT_EQ(s.totalBattles, 2);
    EXPECT_FLOAT_EQ(s.AverageBattleTime(), 30.0f);
    // The minimum has to come from the first battle, 40, and then drop to 20. If it started out as
    // 0, no battle could ever replace it.
    EXPECT_FLOAT_EQ(s.minBattleTime, 20.0f);
    EXPECT_FLOAT_EQ(s.maxBattleTime, 40.0f);
    EXPECT_FLOAT_EQ(s.WinRate(), 0.5f);
    EXPECT_FLOAT_EQ(s.AverageRemainingHealth(), 0.25f);
    EXPECT_FLOAT_EQ(s.AverageRemainingFuel(), 0.5f);
    // Divided by the one loss and not by both battles, which would give 0.2. Health and fuel do
    // count both: (0.5 + 0) / 2 = 0.25 and (0.25 + 0.75) / 2 = 0.5.
    EXPECT_FLOAT_EQ(s.AverageRemainingEnemiesOnLose(), 0.4f);
    ASSERT_EQ(s.totalShotsByWeapon.size(), 2u);
    EXPECT_EQ(s.totalShotsByWeapon.begin()->first, game::WeaponTypes::Rocket) << "first recorded first";
    // 3 from the first battle and 1 from the second, added under one entry.
    EXPECT_EQ(s.totalShotsByWeapon[game::WeaponTypes::Rocket], 4);
}

TEST_F(HarnessTest, ThePanelShowsDashesWithoutBattlesAndTheTotalsAfter) {
    game::BotTestStatsUI* ui = Panel();
    BotTestController* harness = Harness(true, 1.0f, 5, ui);
    Step();
    EXPECT_TRUE(ui->GetComponent<Canvas>()->enabled()) << "shown at creation";
    // A marker in the fuel text: if a later refresh wrote anything there, even a dash, the marker
    // would be gone.
    texts[3]->SetText("untouched");
    EXPECT_EQ(texts[0]->text(), "Боёв: 0 (W 0 / L 0), Rate 0.0%");
    EXPECT_EQ(texts[1]->text(), "Время боя\n-");
    EXPECT_EQ(texts[2]->text(), "Среднее ХП в конце боя: -");
    Step();
    EXPECT_EQ(texts[3]->text(), "untouched") << "the fuel text is left alone without battles";
    EXPECT_EQ(texts[4]->text(), "Средний % ост. врагов при проигрыше: -");
    EXPECT_EQ(texts[5]->text(), "Выстрелов:\n-");

    BotTestController::ReportBattleStats(Battle(true, 30.0f, 0.8f, 0.5f, 0.0f));
    Step();
    // One battle is on record by now, so this dash depends on the shots and not on the number of
    // battles.
    EXPECT_EQ(texts[5]->text(), "Выстрелов:\n-") << "a battle without shots";
    BotTestController::ReportBattleStats(
        Battle(false, 45.5f, 0.0f, 0.25f, 0.3f, {{game::WeaponTypes::AutoAimRocket, 3}, {game::WeaponTypes::MachineGun, 40}}));
    Step();
    EXPECT_EQ(harness->SessionStats().totalBattles, 2);
    EXPECT_EQ(texts[0]->text(), "Боёв: 2 (W 1 / L 1), Rate 50.0%");
    // (30 + 45.5) / 2 is 37.75, shown with one decimal as 37.8.
    EXPECT_EQ(texts[1]->text(), "Время боя\nСреднее: 37.8 сек.\nМин: 30.0 сек.\nМакс: 45.5 сек.");
    EXPECT_EQ(texts[2]->text(), "Среднее ХП в конце боя: 40.0%");
    EXPECT_EQ(texts[3]->text(), "Ср. остаток топлива в конце боя: 37.5%");
    EXPECT_EQ(texts[4]->text(), "Средний % ост. врагов при проигрыше:\n30.0%");
    // Shots are averaged over all battles, including the one in which none were fired: 3 / 2 = 1.5
    // and 40 / 2 = 20.
    EXPECT_EQ(texts[5]->text(), "Выстрелов:\nAutoAimRocket: 1.5\nMachineGun: 20.0\n");
    EXPECT_EQ(Lines(log(), "Add fuel 0.25"), 1);
}

// The bot flown by a simple flight: its smooth movement times a speed, on the ground plane.
class BotSteeringTest : public heli::test::EnemyTest {
protected:
    static constexpr float Speed = 12.0f;

    // Registered by hand, so that the bot can find the enemy at once. The circling test flies
    // without a single engine step.
    game::Enemy* Enemy(Vector3 at) {
        auto* e = MakeEnemy(Config(), at);
        game::EnemyRegistry::Register(e);
        return e;
    }
    // Moves only the bot. The engine clock stands still meanwhile, so a test that needs enemies to
    // start or a destroyed object to vanish has to call Step itself.
    void Fly(int frames) {
        const float dt = 1.0f / FramesPerSecond;
        for (int i = 0; i < frames; ++i) {
            bot.UpdateBot(position, nullptr);
            const Vector2 m = bot.SmoothMovement();
            // The second component of the movement goes to world z, and the height stays at 12.
            position += Vector3(m.x, 0.0f, m.y) * (Speed * dt);
        }
    }
    // Leaves the height out. With the bot 12 above its target, a ground distance of 20 would
    // measure about 23.3 in space and miss the band being tested.
    float GroundDistanceTo(const game::Enemy* e) const {
        const Vector3 p = e->transform()->position();
        return std::hypot(p.x - position.x, p.z - position.z);
    }

    BotInput bot;
    Vector3 position{0.0f, 12.0f, 0.0f};
};

TEST_F(BotSteeringTest, TheBotClosesInAndCirclesItsTargetNearTwentyMetres) {
    game::Enemy* target = Enemy({80.0f, 0.0f, 60.0f});
    Fly(1);
    EXPECT_EQ(bot.CurrentTarget(), target);
    // Full deflection from the very first frame; the movement is not built up gradually.
    EXPECT_NEAR(engine::Magnitude(bot.SmoothMovement()), 1.0f, 1e-5f);
    EXPECT_EQ(bot.ControlMovement(), Vector2(0.0f)) << "the bot never sets it";
    // The target is 100 away on the ground. The 80 up to the circle take under 7 s at speed 12, so
    // the approach is over before measuring begins.
    Fly(FramesPerSecond * 10);
    float nearest = 1e9f, farthest = 0.0f;
    // 20 s at speed 12 is a path of 240, nearly two rounds of a circle of radius 20, which is
    // about 126 long.
    for (int i = 0; i < FramesPerSecond * 20; ++i) {
        Fly(1);
        nearest = std::min(nearest, GroundDistanceTo(target));
        farthest = std::max(farthest, GroundDistanceTo(target));
    }
    EXPECT_GT(nearest, 19.0f);
    EXPECT_LT(farthest, 21.0f);
    EXPECT_EQ(bot.CurrentTarget(), target) << "kept while it lives";
}

TEST_F(BotSteeringTest, ANewTargetOnlyWhenTheCurrentOneDiesOrGoesInactive) {
    // All three are 30 away from the bot, so distance favours none of them. The test does not rely
    // on which is picked, only on when the choice changes.
    std::vector<game::Enemy*> enemies = {Enemy({30, 0, 0}), Enemy({-30, 0, 0}), Enemy({0, 0, 30})};
    Step();  // the enemies start
    Fly(1);
    game::Enemy* first = bot.CurrentTarget();
    ASSERT_NE(first, nullptr);
    Fly(30);
    EXPECT_EQ(bot.CurrentTarget(), first);
    first->ApplyDamage({game::WeaponTypes::MachineGun, 1e6f});
    Fly(1);
    game::Enemy* second = bot.CurrentTarget();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Still alive but switched off, which must rule it out just as death does.
    second->gameObject()->SetActive(false);
    Fly(1);
    ASSERT_NE(bot.CurrentTarget(), nullptr);
    EXPECT_NE(bot.CurrentTarget(), second);
    EXPECT_NE(bot.CurrentTarget(), first);
    // The third and last candidate. Once it is gone, one dead and one inactive enemy remain, and
    // neither may be chosen again.
    Object::Destroy(bot.CurrentTarget()->gameObject());
    Step();
    Fly(1);
    EXPECT_EQ(bot.CurrentTarget(), nullptr) << "a destroyed target counts as absent";
    EXPECT_EQ(bot.SmoothMovement(), Vector2(0.0f)) << "nothing left alive and active";
}

TEST_F(BotSteeringTest, WithoutAliveEnemiesTheBotStops) {
    Fly(1);
    EXPECT_EQ(bot.CurrentTarget(), nullptr);
    EXPECT_EQ(bot.SmoothMovement(), Vector2(0.0f));
    game::Enemy* e = Enemy({50, 0, 0});
    Step();
    Fly(1);
    EXPECT_EQ(bot.CurrentTarget(), e);
    EXPECT_GT(engine::Magnitude(bot.SmoothMovement()), 0.9f);
    e->ApplyDamage({game::WeaponTypes::MachineGun, 1e6f});
    Fly(1);
    // The movement drops to zero in the first frame after the death, without coasting to a halt.
    EXPECT_EQ(bot.SmoothMovement(), Vector2(0.0f));
    EXPECT_EQ(bot.ControlMovement(), Vector2(0.0f));
}

TEST_F(BotSteeringTest, PointedAtAnItemItStopsOverIt) {
    // A living enemy that would normally attract the bot, there to show that a set destination
    // takes precedence.
    Enemy({200, 0, 0});
    bot.SetDestination(Vector3(10.0f, 0.0f, -20.0f), BotInput::Arrival::Hold, 0.75f);
    // The way is about 22.4 long and takes less than 2 s; the remaining time shows that the bot
    // stays inside the radius of 0.75.
    Fly(FramesPerSecond * 10);
    EXPECT_LE(std::hypot(position.x - 10.0f, position.z + 20.0f), 0.75f);
    EXPECT_EQ(bot.SmoothMovement(), Vector2(0.0f));
    EXPECT_EQ(bot.CurrentTarget(), nullptr) << "the enemies wait";
    // Withdrawing the destination is enough: in the next frame the bot picks the waiting enemy
    // again.
    bot.SetDestination(std::nullopt);
    Fly(1);
    EXPECT_NE(bot.CurrentTarget(), nullptr);
}

TEST_F(BotSteeringTest, TheRouterHandsOnTheBotsMovementAndClearsItsWeaponRequest) {
    GameObject* go = GameObject::Create("Input");
    auto* router = go->AddComponent<game::PlayerInputRouter>();
    auto* controller = go->AddComponent<game::BotInputController>();
    router->SetInput(controller->Input());
    std::vector<Vector2> moves;
    game::PlayerInputRouter::OnUpdateSmoothMovement.Add(Delegate<Vector2>::Closure(this, [&](Vector2 v) { moves.push_back(v); }));
    Step();
    // The closure holds a reference to the local vector while the event is static, so it has to be
    // removed before this test returns.
    game::PlayerInputRouter::OnUpdateSmoothMovement.RemoveTarget(this);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], Vector2(0.0f)) << "no helicopter known: the bot does not steer";
    EXPECT_FALSE(controller->Bot().RequestWeaponSwitch().has_value());
    // Destroys only the controller. The router on the same object lives on and must report no
    // input instead of handing out the bot that went with the controller.
    Object::Destroy(controller);
    Step();
    EXPECT_EQ(router->CurrentInput(), nullptr) << "a destroyed bot is no input";
}

}  // namespace
