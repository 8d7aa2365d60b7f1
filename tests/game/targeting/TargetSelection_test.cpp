// The automatic choice frame by frame: the 1 s hold, dead and destroyed targets, ties, the
// player's magnet pick, hand aiming and the tutorial restriction.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <utility>

#include "engine/core/Object.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponSettings.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/targeting/TargetingScene.h"

using namespace engine;
using heli::test::DummyTarget;

namespace {

// Steps a scene of dummy targets one frame at a time and reads the automatic choice back from the
// event log. A test places its targets, Build sets up the targeting components and Activate starts
// the choice. From then on scans by the sensor supply the candidates, one of them is picked, and
// the pick shows up in the aim, the weapons and the events list. Where the order or timing of
// events matters, Record turns a run of frames into a dated list. A frame is 0.125 s and scans are
// 0.25 s apart, so a moved target can go unnoticed for a frame or two.
class TargetSelectionTest : public heli::test::TargetingScene {
protected:
    // (time, event) of every targeting event from now on.
    std::vector<std::pair<float, std::string>> Record(int frames) {
        std::vector<std::pair<float, std::string>> out;
        for (int i = 0; i < frames; ++i) {
            // The shared event list is emptied before the step, so whatever it holds afterwards
            // belongs to this frame and gets this frame's time. Two events of one frame would
            // carry the same time.
            events.clear();
            Step();
            for (auto& e : events) out.emplace_back(Time::time(), e);
        }
        return out;
    }
};

TEST_F(TargetSelectionTest, ChoosesTheTargetAheadAndConfirmsItEveryFrame) {
    AddTarget("Ahead", Vector3(0.0f, 0.0f, 20.0f));
    AddTarget("Aside", Vector3(20.0f, 0.0f, 20.0f));
    Build();
    Activate();
    // Four frames must give four events: the target is announced again on each frame, not only
    // when it changes. Aside is equally far forward but 20 to the side, which puts it 45 degrees
    // off and about 28 away against Ahead's 20.
    auto log = Record(4);
    ASSERT_EQ(log.size(), 4u);
    for (auto& [t, e] : log) EXPECT_EQ(e, "update:Ahead") << t;
    EXPECT_EQ(weapons->AimPoint()->Transform()->gameObject()->name(), "Ahead");
    EXPECT_TRUE(weapons->HasAimTarget());
    EXPECT_TRUE(weapons->IsAimed());
}

// The hold counts from the last frame that still confirmed First, not from the frame in which
// Second moved. First goes on being confirmed until a scan sees the new position, then 1 s passes
// in silence, then Second is taken.
TEST_F(TargetSelectionTest, BetterTargetReplacesTheLiveOneOnlyOneSecondAfterItsLastConfirmation) {
    AddTarget("First", Vector3(0.0f, 0.0f, 20.0f));
    DummyTarget* second = AddTarget("Second", Vector3(20.0f, 0.0f, 20.0f));
    Build();
    Activate();
    Step(3);
    ASSERT_EQ(Current(), "First");
    second->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));  // now the best candidate

    float lastFirst = Time::time(), firstSecond = -1.0f;  // First was confirmed on this frame
    // Sixteen frames are 2 s, which covers a wait of up to 0.25 s for the scan and the 1 s hold
    // after it.
    auto log = Record(16);
    for (auto& [t, e] : log) {
        if (e == "update:First") {
            ASSERT_LT(firstSecond, 0.0f) << "First confirmed after the switch";
            lastFirst = t;
        } else if (e == "update:Second" && firstSecond < 0.0f) {
            firstSecond = t;
        }
    }
    ASSERT_GT(firstSecond, 0.0f) << "never switched";
    EXPECT_FLOAT_EQ(firstSecond - lastFirst, 1.0f);
    // Held frames raise nothing.
    int between = 0;
    for (auto& [t, e] : log)
        if (t > lastFirst && t < firstSecond) ++between;
    EXPECT_EQ(between, 0);
    EXPECT_EQ(Current(), "Second");
}

TEST_F(TargetSelectionTest, DeadTargetIsReplacedAtOnceAndStopsTheWeapons) {
    DummyTarget* first = AddTarget("First", Vector3(0.0f, 0.0f, 20.0f));
    DummyTarget* second = AddTarget("Second", Vector3(20.0f, 0.0f, 20.0f));
    Build();
    Activate();
    Step(3);
    second->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    Step(2);  // a scan sees the better target; the hold keeps First
    ASSERT_EQ(Current(), "First");
    // While First lives, Second has to wait out the hold. Death ends the hold, so the very next
    // frame reports Second, with no clear event in between.
    first->alive = false;
    auto log = Record(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, "update:Second");
    EXPECT_TRUE(weapons->HasAimTarget());
}

// Being chosen and being fit to fire at are separate things. Only remains the current target
// because nothing better is listed, while the aim and the weapons already read it as no target.
TEST_F(TargetSelectionTest, DeadButStillBestTargetIsKeptWithoutFiring) {
    DummyTarget* only = AddTarget("Only", Vector3(0.0f, 0.0f, 20.0f));
    Build();
    Activate();
    Step();
    only->alive = false;  // stays in the list until the next scan
    Step();
    EXPECT_EQ(Current(), "Only");
    EXPECT_FALSE(aim->HasTarget());
    EXPECT_FALSE(weapons->HasAimTarget());
    EXPECT_FALSE(weapons->IsAimed());
}

TEST_F(TargetSelectionTest, DestroyedTargetReadsAsNoneAndTheNextOneIsTakenAtOnce) {
    DummyTarget* first = AddTarget("First", Vector3(0.0f, 0.0f, 10.0f));
    AddTarget("Second", Vector3(20.0f, 0.0f, 20.0f));
    Build();
    Activate();
    Step(3);
    ASSERT_EQ(Current(), "First");
    Object::Destroy(first->gameObject());
    // Destroy takes effect at the end of a frame, so one step has to pass before the object is
    // gone. The frame recorded next must go straight to Second, without a clear and without the 1
    // s hold.
    Step();  // destroyed at the end of this frame
    auto log = Record(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, "update:Second");
    EXPECT_TRUE(weapons->HasAimTarget());
}

TEST_F(TargetSelectionTest, DestroyedOnlyTargetIsClearedOnceAsAKilledOneIs) {
    DummyTarget* only = AddTarget("Only", Vector3(0.0f, 0.0f, 10.0f));
    Build();
    Activate();
    Step(2);
    Object::Destroy(only->gameObject());
    // Confirmed in the frame it goes, then one clear (the flight model and the camera let go of
    // it), then silence.
    const auto log = Record(4);
    // Two events in four frames mean that the later frames are silent: the clear marks the change
    // to no target and is not repeated.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].second, "update:Only");
    EXPECT_EQ(log[1].second, "clear");
    EXPECT_EQ(Current(), "none");
    EXPECT_FALSE(aim->HasTarget());
    EXPECT_FALSE(weapons->HasAimTarget());
    EXPECT_FALSE(sensor->HasTargets());
}

TEST_F(TargetSelectionTest, LeavingTheSensorClearsOnceThenStaysQuiet) {
    DummyTarget* only = AddTarget("Only", Vector3(0.0f, 0.0f, 10.0f));
    Build();
    Activate();
    Step(2);
    // 100 is far outside the sensor's radius of 35, but the list of candidates changes only on a
    // scan, so the target can still be confirmed for a short while.
    only->transform()->SetPosition(Vector3(0.0f, 0.0f, 100.0f));
    auto log = Record(12);
    // Confirmed until the next scan drops it, then one clear and silence.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().second, "clear");
    // The first and last events may lie at most one scan interval, or two frames, apart. The 1 s
    // hold must not delay the clear when nothing is left to choose; the 12 frames last 1.5 s, so a
    // clear that came late would be caught here.
    EXPECT_LE(log.back().first - log.front().first, 0.25f);
    for (size_t i = 0; i + 1 < log.size(); ++i) EXPECT_EQ(log[i].second, "update:Only");
    EXPECT_EQ(controller->CurrentAimMode(), game::AimModeTypes::None);
    EXPECT_FALSE(weapons->HasAimTarget());
}

struct TieCase {
    const char* name;
    bool leftFirst;
    const char* expected;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const TieCase& c, std::ostream* os) { *os << c.name; }

class TieTest : public heli::test::TargetingScene, public ::testing::WithParamInterface<TieCase> {};

TEST_P(TieTest, EqualScoresGoToTheTargetListedFirst) {
    // The two places mirror each other about the line ahead, so distance and angle are equal and
    // only the order of listing can decide. Running both orders rules out a preference for one
    // side.
    const Vector3 left(-5.0f, 0.0f, 10.0f), right(5.0f, 0.0f, 10.0f);
    if (GetParam().leftFirst) {
        AddTarget("Left", left);
        AddTarget("Right", right);
    } else {
        AddTarget("Right", right);
        AddTarget("Left", left);
    }
    Build();
    Activate();
    Step();
    EXPECT_EQ(Current(), GetParam().expected);
}

// The lambda's result becomes part of the test name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Order, TieTest,
                         ::testing::Values(TieCase{"LeftCreatedFirst", true, "Left"},
                                           TieCase{"RightCreatedFirst", false, "Right"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Close has the better place, and the negative influence improves its score further, yet it must
// lose. Picked is about 25.5 away, inside the radius of 35, and almost 79 degrees off the line
// ahead, so only chosenByPlayer can carry it.
TEST_F(TargetSelectionTest, MagnetPickInRangeWinsOverEveryOtherTarget) {
    weights->DangerWeight = 1.0f;
    weights->StateInfluence = -0.9f;  // threats lower the score
    DummyTarget* close = AddTarget("Close", Vector3(0.0f, 0.0f, 3.0f));
    close->danger01 = 1.0f;
    DummyTarget* picked = AddTarget("Picked", Vector3(25.0f, 0.0f, 5.0f));
    picked->chosenByPlayer = true;
    Build();
    Activate();
    Step();
    EXPECT_EQ(Current(), "Picked");
}

// Calm is added first and would win a tie, so Danger can win only through its danger01 of 1. The
// negative influence turns that threat into a lower score, and the lower score is preferred.
TEST_F(TargetSelectionTest, ThreatWeightsDecideBetweenEqualPlaces) {
    weights->DangerWeight = 1.0f;
    weights->StateInfluence = -0.5f;
    AddTarget("Calm", Vector3(-5.0f, 0.0f, 10.0f));
    DummyTarget* danger = AddTarget("Danger", Vector3(5.0f, 0.0f, 10.0f));
    danger->danger01 = 1.0f;
    Build();
    Activate();
    Step();
    EXPECT_EQ(Current(), "Danger");
}

TEST_F(TargetSelectionTest, HandAimedPointWinsThenReleaseClearsUntilTheTimeout) {
    AddTarget("Enemy", Vector3(0.0f, 0.0f, 10.0f));
    Build();
    Activate();
    Step();
    ASSERT_EQ(Current(), "Enemy");

    // Taken before the frame that first uses the point; the checks below measure the manual window
    // from here.
    const float aimed = Time::time();
    controller->SetManualAimPoint(Vector3(3.0f, 0.0f, 3.0f));
    auto log = Record(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, "update:point");
    EXPECT_EQ(controller->CurrentAimMode(), game::AimModeTypes::Manual);
    EXPECT_TRUE(weapons->HasAimTarget());

    controller->ClearManualAim();
    // Letting go gives one clear at once but does not hand the choice back yet: Enemy stands ready
    // at 10 and is passed over until the window ends.
    log = Record(12);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].second, "clear");
    // Nothing until the manual window has passed, then the enemy again.
    EXPECT_EQ(log[1].second, "update:Enemy");
    EXPECT_GT(log[1].first - aimed, config->ManualAimTimeout);
    // The enemy must return on the first frame past the timeout, so at most one frame length late.
    // The small extra absorbs float rounding.
    EXPECT_LE(log[1].first - aimed, config->ManualAimTimeout + kDt + 1e-4f);
}

TEST_F(TargetSelectionTest, AHeldStickMovesOneHandAimedPointRatherThanMakingOneAFrame) {
    Build();
    Activate();
    controller->SetManualAimPoint(Vector3(3.0f, 0.0f, 3.0f));
    Step();
    // Held here, so a new point could not take its place in memory.
    const game::AimTargetRef first = controller->CurrentAimPoint();
    ASSERT_TRUE(first);
    controller->SetManualAimPoint(Vector3(-4.0f, 0.0f, 8.0f));
    Step();
    // The old reference must still be the current one and read the new position. The point is
    // updated in place, so whoever holds it, the weapons included, follows the stick without being
    // given another.
    EXPECT_TRUE(controller->CurrentAimPoint() == first);
    EXPECT_EQ(first->WorldPosition(), Vector3(-4.0f, 0.0f, 8.0f));
    EXPECT_TRUE(weapons->AimPoint() == first);
}

TEST_F(TargetSelectionTest, AutoAimRestrictionKeepsTheTargetNone) {
    AddTarget("Enemy", Vector3(0.0f, 0.0f, 10.0f));
    Build();
    Activate();
    Step();
    ASSERT_EQ(Current(), "Enemy");
    game::TutorialStageConfig stage;
    stage.Restrictions = {game::TutorialRestrictionTypes::AutoAim};
    // The restriction arrives through a static event, so the scene needs no tutorial stage of its
    // own. Only one of the ten frames may speak: the target is cleared and not taken again, though
    // Enemy has not moved.
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    auto log = Record(10);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].second, "clear");
    EXPECT_EQ(Current(), "none");
}

TEST_F(TargetSelectionTest, InactiveTargetingRaisesNothing) {
    AddTarget("Enemy", Vector3(0.0f, 0.0f, 10.0f));
    Build();
    // Without Activate, 20 frames, or 2.5 s, must leave the choice empty although Enemy is within
    // reach.
    Step(20);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Current(), "none");
}

TEST_F(TargetSelectionTest, SensorRadiusFollowsTheWeaponsBaseRangeNotItsLevel) {
    Build();
    EXPECT_FLOAT_EQ(sensor->Radius(), 35.0f);
    game::WeaponSettings settings;
    settings.ShootRange.Min = 18.0f;
    settings.ShootRange.Max = 40.0f;
    settings.AimAngle = 12.0f;
    // The handler runs inside Invoke, so the new values can be read without a step. The radius
    // follows Min, 18, and ignores Max, 40.
    game::Weapon::OnActivateWeapon.Invoke(settings);
    EXPECT_FLOAT_EQ(sensor->Radius(), 18.0f);
    EXPECT_FLOAT_EQ(aim->MaxAimAngle(), 12.0f);
}

TEST_F(TargetSelectionTest, SensorListsOnlyLiveTargetsAndRescansOnItsInterval) {
    DummyTarget* a = AddTarget("A", Vector3(0.0f, 0.0f, 10.0f));
    AddTarget("B", Vector3(0.0f, 0.0f, 12.0f));
    a->alive = false;
    Build();  // scans when enabled
    ASSERT_EQ(sensor->AvailableTargets().size(), 1u);
    // C comes after the scan made on enabling, so it stays unlisted for one frame. On the second
    // frame 0.25 s have passed and the list holds B and C, while the dead A is still left out.
    AddTarget("C", Vector3(0.0f, 0.0f, 14.0f));
    Step();  // 0.125 s: no scan yet
    EXPECT_EQ(sensor->AvailableTargets().size(), 1u);
    Step();  // 0.25 s
    EXPECT_EQ(sensor->AvailableTargets().size(), 2u);
    // Disabling empties the list at once, so a sensor that no longer scans does not go on offering
    // old targets.
    sensor->SetEnabled(false);
    EXPECT_FALSE(sensor->HasTargets());
}

}  // namespace
