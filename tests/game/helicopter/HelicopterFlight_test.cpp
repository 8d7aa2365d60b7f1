// The flight model on an empty stage: speed by level and input, the health factor, release,
// walls, knock-back, aim-target heading, tutorial restriction, pause, death and the shader
// global of the player's position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Shader.h"
#include "game/combat/damage/PointAimTarget.h"
#include "game/combat/fuel/HelicopterFuel.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/interface/PauseUI.h"
#include "game/interface/tutorial/TutorialEvents.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "tests/game/helicopter/HelicopterScene.h"

using namespace engine;
using heli::test::Dt;
using heli::test::HelicopterTest;

namespace {

// A model with flat stats, made in code.
AssetRef<game::HelicopterSetting> FlatSetting(float speed, float armor) {
    // With Min equal to Max the upgrade level has no influence, so a test gets exactly the speed
    // and armour it asks for.
    auto upgrades = std::make_shared<game::HelicopterUpgradeConfig>();
    upgrades->Speed.Min = upgrades->Speed.Max = speed;
    upgrades->Maneuverability.Min = upgrades->Maneuverability.Max = 90.0f;
    upgrades->Armor.Min = upgrades->Armor.Max = armor;
    auto setting = std::make_shared<game::HelicopterSetting>();
    setting->UpgradeConfig = AssetRef<game::HelicopterUpgradeConfig>(upgrades);
    return AssetRef<game::HelicopterSetting>(setting);
}

// The root carries position and heading, while this child carries pitch, roll and idle sway. Tests
// of tilt read the child, tests of travel the root.
Transform* ModelOf(game::Helicopter* h) { return h->transform()->Find("Model"); }

// The speed is the one at full stick; the expected step multiplies it by the input. HalfStick at
// 20 therefore moves 0.5 * 20 = 10 units a second.
struct SpeedRow {
    const char* name;
    int level;
    Vector2 input;
    float unitsPerSecond;  // MH6 speed: 20 at level 0 to 30 at level 10
};

void PrintTo(const SpeedRow& row, std::ostream* os) { *os << row.name; }

class SpeedTable : public HelicopterTest, public ::testing::WithParamInterface<SpeedRow> {};

TEST_P(SpeedTable, EachFrameMovesByInputTimesTheLevelSpeedAtAConstantHeight) {
    const SpeedRow& row = GetParam();
    game::HelicopterSaveData record;
    // The General upgrade level selects the speed: level 5 lies halfway between 20 and 30 and
    // gives 25.
    record.Upgrades.Upgrades[game::HelicopterUpgradeTypes::General] = row.level;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    ASSERT_NE(h, nullptr);
    const Vector3 before = h->transform()->position();
    Fly(row.input);
    const Vector3 step = h->transform()->position() - before;
    // Stick x maps to world x and stick y to world z. The diagonal (-0.6, 0.8) has length 1, so it
    // is as fast as a straight full stick.
    const Vector3 expected = Vector3(row.input.x, 0.0f, row.input.y) * (row.unitsPerSecond * Dt);
    EXPECT_NEAR(step.x, expected.x, 1e-4f);
    EXPECT_NEAR(step.z, expected.z, 1e-4f);
    EXPECT_FLOAT_EQ(h->transform()->position().y, 12.0f);
    // CurrentSpeed is a distance per frame, not per second, while CurrentSpeed01 is the stick's
    // magnitude, whatever the level.
    EXPECT_NEAR(game::HelicopterMovement::CurrentSpeed, Magnitude(expected), 1e-5f) << "distance per frame";
    EXPECT_NEAR(game::HelicopterMovement::CurrentSpeed01, Magnitude(row.input), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Flight, SpeedTable,
                         ::testing::Values(SpeedRow{"Level0Right", 0, {1, 0}, 20}, SpeedRow{"Level5Forward", 5, {0, 1}, 25},
                                           SpeedRow{"Level10Left", 10, {-1, 0}, 30},
                                           SpeedRow{"HalfStick", 0, {0.5f, 0}, 20},
                                           SpeedRow{"Diagonal", 0, {-0.6f, 0.8f}, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelicopterTest, AHelicopterWithoutHitPointsFliesAtFullHealthSpeed) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    const auto setting = FlatSetting(24.0f, 0.0f);
    // Loading again after the spawn replaces the model's own stats. Armour 0 gives a maximum
    // health of 0, where a health share would be 0 / 0.
    h->Health()->Load(*setting, record);
    h->Movement()->Load(setting, record);
    ASSERT_EQ(h->Health()->MaxHealth(), 0.0f);
    // Health reads a helicopter without hit points as empty; the flight model as unharmed.
    EXPECT_EQ(h->Health()->Health01(), 0.0f);
    EXPECT_EQ(game::HelicopterHealth::CurrentNormalizedHealth, 0.0f);
    const float x = h->transform()->position().x;
    Fly({1, 0});
    // The two sides read that share differently on purpose of the checks above: health reports 0,
    // yet flight must use the full 24 units a second, not the speed of a wreck.
    EXPECT_NEAR(h->transform()->position().x - x, 24.0f * Dt, 1e-4f) << "the curves' value at full health";
}

// Pitch has to follow the stick and not the ratio of actual to maximum speed, which would be 0 / 0
// here. Full stick gives 40 degrees, half stick 20.
TEST_F(HelicopterTest, AZeroSpeedStillPitchesByTheStickAndNeverGivesNaN) {
    struct Row {
        float stick;
        float pitch;
    };
    for (const Row& row : {Row{1.0f, 40.0f}, Row{0.5f, 20.0f}}) {
        SCOPED_TRACE(row.stick);
        game::HelicopterSaveData record;
        game::Helicopter* h = Spawn("MH6_Little_Bird", record);
        h->Movement()->Load(FlatSetting(0.0f, 100.0f), record);
        const Vector3 start = h->transform()->position();
        // Ninety frames let the smoothed pitch settle before it is compared.
        Fly({0, row.stick}, 90);  // straight ahead: no turn, no roll
        const Vector3 euler = ModelOf(h)->localEulerAngles();
        ASSERT_TRUE(std::isfinite(euler.x) && std::isfinite(euler.z));
        EXPECT_NEAR(Signed(euler.x), row.pitch, 0.05f);
        EXPECT_NEAR(Signed(euler.z), 0.0f, 0.05f);
        EXPECT_TRUE(NearlyEqual(h->transform()->position(), start));
        EXPECT_EQ(game::HelicopterMovement::CurrentSpeed, 0.0f);
        // Removed at once, so that the next row does not spawn beside a helicopter that still
        // takes part in frames and shares the static speed values.
        Object::DestroyImmediate(h->gameObject());
    }
}

TEST_F(HelicopterTest, ANewHelicopterStartsWithoutTheLastOnesTravel) {
    // The speed values are static and outlive a helicopter. Leftovers are planted here to show
    // that a spawn resets them before the first frame.
    game::HelicopterMovement::CurrentSpeed = 0.4f;
    game::HelicopterMovement::CurrentSpeed01 = 1.0f;
    game::HelicopterSaveData record;
    Spawn("UH_1B_Huey", record);
    EXPECT_EQ(game::HelicopterMovement::CurrentSpeed, 0.0f);
    EXPECT_EQ(game::HelicopterMovement::CurrentSpeed01, 0.0f);
    EXPECT_TRUE(game::HelicopterMovement::IsIdle());
}

// Without input the position stops, but the static speeds are not reset. CurrentSpeed and IsMoving
// therefore describe the last travel, and code that needs to know whether the helicopter moves
// right now cannot rely on them.
TEST_F(HelicopterTest, ReleasingTheStickKeepsTheLastTravelUntilInputReturns) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    Fly({1, 0}, 10);
    const float last = game::HelicopterMovement::CurrentSpeed;
    EXPECT_NEAR(last, 20.0f * Dt, 1e-5f);
    const Vector3 at = h->transform()->position();
    Fly({0, 0}, 5);
    EXPECT_EQ(game::HelicopterMovement::CurrentSpeed, last);
    EXPECT_EQ(game::HelicopterMovement::CurrentSpeed01, 1.0f);
    EXPECT_TRUE(NearlyEqual(h->transform()->position(), at)) << "no step without input";
    EXPECT_TRUE(game::HelicopterMovement::IsMoving());
    Fly({0.25f, 0});
    // New input replaces the kept value in its first frame: a quarter stick gives 0.25 * 20 = 5
    // units a second.
    EXPECT_NEAR(game::HelicopterMovement::CurrentSpeed, 0.25f * 20.0f * Dt, 1e-5f);
    EXPECT_FLOAT_EQ(game::HelicopterMovement::CurrentSpeed01, 0.25f);
}

TEST_F(HelicopterTest, IdleSwayFadesInAtRestAndOutInFlight) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    Step(120);
    // The sway shifts the model below the root, so the root's position, which other systems read,
    // is not disturbed by it.
    EXPECT_GT(Magnitude(ModelOf(h)->localPosition()), 0.01f) << "swaying at rest";
    Fly({1, 0}, 60);
    EXPECT_LT(Magnitude(ModelOf(h)->localPosition()), 1e-6f) << "the sway weight is back at 0 after 1/3 s";
}

// The wall is the same for each row except for its layer; stops tells whether that layer blocks
// flight.
struct WallRow {
    const char* name;
    int layer;
    bool stops;
};

void PrintTo(const WallRow& row, std::ostream* os) { *os << row.name << " (layer " << row.layer << ")"; }

class WallTable : public HelicopterTest, public ::testing::WithParamInterface<WallRow> {};

TEST_P(WallTable, WallsOnTheWallLayersPushTheHelicopterOutAtItsHeight) {
    const WallRow& row = GetParam();
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    // The wall is centred at x 15 and 2 thick, so its near face is at 14. It spans heights from
    // -10 to 30 and thus covers the flight height of 12.
    Wall(Vector3(15.0f, 10.0f, 0.0f), Vector3(2.0f, 40.0f, 40.0f), row.layer);
    Fly({1, 0}, 180);
    const Vector3 p = h->transform()->position();
    EXPECT_FLOAT_EQ(p.y, 12.0f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    if (row.stops) {
        // Facing +x, the capsule (4 long on its z axis) reaches 2 ahead; the wall's face is at 14.
        EXPECT_NEAR(p.x, 12.0f, 0.05f);
        // Pushing on for another 30 frames shows that the helicopter does not creep into the wall
        // a little each frame.
        Fly({1, 0}, 30);
        EXPECT_NEAR(h->transform()->position().x, 12.0f, 0.05f) << "held at the wall";
    } else {
        // Being beyond 50 means it flew through the wall without being slowed: the default layer
        // is not one of those that block.
        EXPECT_GT(p.x, 50.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flight, WallTable,
                         ::testing::Values(WallRow{"Wall", heli::test::WallLayer, true},
                                           WallRow{"Obstacle", heli::test::ObstacleLayer, true},
                                           WallRow{"DefaultLayer", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The push combines a part away from the hit with a smaller part backwards, along -z for a fresh
// helicopter. A hit 5 to the right gives them in the proportion 2.5 to 0.5. A hit at the centre
// has no side to push from, so the backward part alone remains.
TEST_F(HelicopterTest, HitsPushAwayFromTheHitAndBackwards) {
    struct Row {
        const char* name;
        Vector3 hitOffset;
        Vector3 direction;  // flat, unit
    };
    const Row rows[] = {
        {"AtTheHelicopter", Vector3(0.0f), Vector3(0, 0, -1)},
        {"FromBehind", Vector3(0, 0, -5), Vector3(0, 0, 1)},
        {"FromTheRight", Vector3(5, 0, 0), Normalized(Vector3(-2.5f, 0, -0.5f))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        game::HelicopterSaveData record;
        game::Helicopter* h = Spawn("MH6_Little_Bird", record);
        Step();
        const Vector3 start = h->transform()->position();
        // The call itself is followed by a Step before anything is measured, since the movement
        // happens in the frame.
        h->Movement()->ApplyHitImpact(10.0f, start + row.hitOffset);
        Step();
        const Vector3 moved = h->transform()->position() - start;
        EXPECT_FLOAT_EQ(moved.y, 0.0f);
        EXPECT_TRUE(NearlyEqual(Normalized(moved), row.direction)) << moved.x << ", " << moved.z;
        // After 1200 frames the remaining movement in a single frame must be below a millimetre's
        // worth of a unit, 0.001.
        Step(1200);
        const Vector3 settled = h->transform()->position();
        Step();
        EXPECT_LT(Distance(settled, h->transform()->position()), 1e-3f) << "the knock-back dies out";
        Object::DestroyImmediate(h->gameObject());
    }
}

// A hard knock-back moves the helicopter many metres in one frame: the thin wall it is thrown
// at still holds it (the push-out alone would let a long step carry it through).
TEST_F(HelicopterTest, AHardKnockBackNeverThrowsTheHelicopterThroughAWall) {
    // The stronger hit covers more distance per frame, which is the case where checking only the
    // end position of a frame would miss the thin wall.
    for (float strength : {500.0f, 5000.0f}) {
        SCOPED_TRACE("strength " + std::to_string(strength));
        game::HelicopterSaveData record;
        game::Helicopter* h = Spawn("MH6_Little_Bird", record);
        // Long enough that the slide along it never reaches an end.
        engine::GameObject* wall = Wall(Vector3(15.0f, 10.0f, 0.0f), Vector3(2.0f, 40.0f, 400.0f));
        Step();
        const Vector3 start = h->transform()->position();
        // The hit lies 5 units to the left, so the push goes along +x, towards the wall.
        h->Movement()->ApplyHitImpact(strength, start + Vector3(-5.0f, 0.0f, 0.0f));
        // The maximum over the frames is kept because a helicopter that crossed the wall and came
        // back would look correct at the end.
        float furthest = start.x;
        for (int i = 0; i < 600; ++i) {
            Step();
            furthest = std::max(furthest, h->transform()->position().x);
        }
        // The wall's face is at 14: the centre stays short of it, and the body ends pushed out.
        EXPECT_GT(furthest, start.x + 5.0f) << "the hit pushed it to the wall";
        EXPECT_LT(furthest, 14.0f);
        // No input turns it, so it meets the wall with its side. The side needs 1.2 units instead
        // of the 2 at the nose: 14 - 1.2 = 12.8, plus a small tolerance.
        EXPECT_LE(h->transform()->position().x, 14.0f - 1.2f + 0.01f);
        EXPECT_FLOAT_EQ(h->transform()->position().y, start.y);
        Object::DestroyImmediate(h->gameObject());
        // The wall goes as well, or the second strength would run against two of them.
        Object::DestroyImmediate(wall);
    }
}

TEST_F(HelicopterTest, WithAnAimTargetItFacesTheTargetWhileFlyingAway) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    const Vector3 target(0.0f, 0.0f, -40.0f);
    for (int i = 0; i < 180; ++i) {
        // The target is announced again before each frame of flight, and it holds the heading
        // until the clear event below.
        game::TargetingController::OnUpdateAimTarget.Invoke(
            game::AimTargetRef(std::shared_ptr<game::IAimTarget>(std::make_shared<game::PointAimTarget>(target))));
        Fly({1, 0});
    }
    // Height is left out because the root turns only around the vertical axis; the difference in
    // height shows in the model's pitch instead.
    const Vector3 toTarget = Normalized(Vector3(target.x - h->transform()->position().x, 0, target.z - h->transform()->position().z));
    EXPECT_GT(Dot(h->transform()->forward(), toTarget), 0.999f);
    EXPECT_GT(h->transform()->position().x, 50.0f) << "still flying along +x";
    const float pitch = Signed(ModelOf(h)->localEulerAngles().x);
    EXPECT_TRUE(std::isfinite(pitch));
    EXPECT_LE(std::fabs(pitch), 40.0f + 1e-3f);
    // The target is at height 0 and the helicopter at 12, so the nose has to point down, within
    // the limit of 40 degrees.
    EXPECT_GT(pitch, 1.0f) << "the nose dips toward the lower target";

    game::TargetingController::OnClearAimTarget.Invoke();
    // The turn back is gradual, so the stick is held for 180 frames before the heading is
    // compared.
    Fly({1, 0}, 180);
    EXPECT_GT(h->transform()->forward().x, 0.999f) << "back to the direction of travel";
}

TEST_F(HelicopterTest, AMovementRestrictionStopsAtOnceWhileTurningTowardTargetsGoesOn) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    Fly({1, 0}, 10);
    auto stage = std::make_shared<game::TutorialStageConfig>();
    stage->Restrictions = {game::TutorialRestrictionTypes::Movement};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(*stage);
    // Taken right after the restriction starts. Any coasting from the ten frames of flight would
    // show up as a difference later.
    const Vector3 at = h->transform()->position();
    for (int i = 0; i < 120; ++i) {
        // The target is at flight height and behind, so turning towards it is a pure change of
        // heading.
        game::TargetingController::OnUpdateAimTarget.Invoke(game::AimTargetRef(
            std::shared_ptr<game::IAimTarget>(std::make_shared<game::PointAimTarget>(Vector3(0, 12, -50)))));
        Fly({1, 0});
    }
    EXPECT_TRUE(NearlyEqual(h->transform()->position(), at));
    EXPECT_LT(h->transform()->forward().z, -0.99f) << "turned toward the target behind";
    // A stage without restrictions replaces the earlier one, which is how the movement is given
    // back.
    game::TutorialStage::OnLaunchTutorialStage.Invoke(game::TutorialStageConfig());
    Fly({1, 0});
    EXPECT_GT(h->transform()->position().x, at.x);
}

TEST_F(HelicopterTest, ThePauseFreezesEveryStepWithTheStickHeld) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    Fly({1, 0}, 20);
    game::PauseUI::OnEnterPauseUI.Invoke();
    // Position, heading and model tilt are written by separate steps, so each is captured; one
    // step that ignored the pause would change its own value only.
    const Vector3 at = h->transform()->position();
    const Quaternion rotation = h->transform()->rotation();
    const Vector3 model = ModelOf(h)->localEulerAngles();
    // The stick stays pushed during the pause, so the frames would move the helicopter if the
    // pause did not hold.
    Fly({1, 0}, 60);
    EXPECT_EQ(h->transform()->position(), at);
    EXPECT_EQ(h->transform()->rotation(), rotation);
    EXPECT_EQ(ModelOf(h)->localEulerAngles(), model);
    game::PauseUI::OnExitPauseUI.Invoke();
    // Flight resumes in the first frame after the pause ends, without the stick being released
    // first.
    Fly({1, 0});
    EXPECT_GT(h->transform()->position().x, at.x);
}

// Both ways of going down must switch the collider off. Each round uses a new helicopter, because
// the first event has already disabled the body of the old one.
TEST_F(HelicopterTest, DeathAndAnEmptyTankTakeTheBodyOutOfPhysics) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        game::HelicopterSaveData record;
        game::Helicopter* h = Spawn("MH6_Little_Bird", record);
        auto* body = h->GetComponent<CapsuleCollider>();
        ASSERT_TRUE(body->enabled());
        if (which == 0) game::HelicopterHealth::OnPlayerDied.Invoke();
        else game::HelicopterFuel::OnEmptyFuel.Invoke();
        EXPECT_FALSE(body->enabled());
        Object::DestroyImmediate(h->gameObject());
    }
}

TEST_F(HelicopterTest, EachStepPublishesThePositionToShadersAndTheTutorial) {
    game::HelicopterSaveData record;
    game::Helicopter* h = Spawn("MH6_Little_Bird", record);
    // Both lists are filled by closures on static events; they refer to these locals, so they are
    // removed before the test ends.
    std::vector<Vector3> positions;
    std::vector<Vector2> moves;
    game::TutorialEvents::OnUpdateHelicopterPosition.Add(
        Delegate<Vector3>::Closure(this, [&](Vector3 p) { positions.push_back(p); }));
    game::TutorialEvents::HelicopterMoveInput.Add(Delegate<Vector2>::Closure(this, [&](Vector2 d) { moves.push_back(d); }));
    Fly({0, 1}, 3);
    Fly({0, 0}, 2);
    game::TutorialEvents::OnUpdateHelicopterPosition.RemoveTarget(this);
    game::TutorialEvents::HelicopterMoveInput.RemoveTarget(this);
    const Vector3 p = h->transform()->position();
    // The shader global must match the position after the last frame, even though that frame had
    // no input. Its fourth component is 0.
    EXPECT_EQ(Shader::GetGlobalVector(game::HelicopterMovement::ShaderPlayerPos), Vector4(p.x, p.y, p.z, 0.0f));
    // Three frames with the stick and two without: the position goes out in all 5, the move input
    // in the first 3.
    EXPECT_EQ(positions.size(), 5u) << "every step, with or without input";
    EXPECT_EQ(moves.size(), 3u) << "only steps with input";
}

}  // namespace
