/*
 * Drives enemies and boats along spline routes, then checks the group tool that lays out child
 * objects. The route fixture builds a spline from knots, hands it to an enemy's movement component
 * together with a mode, and lets frames of 1/64 s move it. Expected positions follow from route
 * length, speed and elapsed time, including the frame that first puts the enemy on its route. The
 * layout tests need no frames: they call the tool and read the children's local transforms.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/spline/SplineContainer.h"
#include "game/battle/enemies/routes/EnemiesGroupShaker.h"
#include "game/battle/enemies/routes/EnemyBoatSplineMovement.h"
#include "tests/game/enemies/EnemyTestKit.h"

using namespace engine;
using heli::test::PlainEnemy;

namespace {

class Routes : public heli::test::EnemyTest {
protected:
    game::EnemySplineRoute* Route(std::vector<Vector3> knots) {
        GameObject* go = GameObject::Create("Route");
        go->AddComponent<SplineContainer>()->SetKnots(std::move(knots));
        return go->AddComponent<game::EnemySplineRoute>();
    }
    // The enemy is created at (100, 0, 100), off the routes used here, so a position on the route
    // shows that the movement took over. Route and mode are set by field name, the mode as an int;
    // a null route leaves the field untouched.
    PlainEnemy* OnRoute(game::EnemySplineRoute* route, game::EnemyMovementMode mode, float fireRange = 5.0f) {
        auto config = Config(fireRange);
        config->MoveSpeed = 3.0f;
        auto* e = MakeEnemy(config, {100, 0, 100});
        if (route) heli::test::Set(*e->Movement(), "_route", route);
        heli::test::Set(*e->Movement(), "_mode", static_cast<int>(mode));
        return e;
    }
};

TEST_F(Routes, ALoopOf30UnitsAtSpeed3TakesTenSecondsAndJumpsBackToTheStart) {
    auto* e = OnRoute(Route({{0, 0, 0}, {30, 0, 0}}), game::EnemyMovementMode::Loop);
    Step();
    EXPECT_TRUE(e->Movement()->IsInitialized());
    // The first frame already advances the enemy by 3 / 64 from the start knot, and that offset
    // stays in the later checks.
    EXPECT_TRUE(NearlyEqual(e->transform()->position(), Vector3(3.0f / 64.0f, 0, 0)));
    Seconds(5.0f);
    EXPECT_NEAR(e->transform()->position().x, 15.0f + 3.0f / 64.0f, 1e-2f);
    Seconds(4.9f);
    EXPECT_GT(e->transform()->position().x, 29.5f);
    // About 10.1 s have passed, or 30.3 units on a 30-unit loop, so the enemy is back near the
    // start.
    Seconds(0.2f);
    EXPECT_LT(e->transform()->position().x, 1.0f);
}

// The middle knot lies at x 1. Half of the knots would put the enemy there, whereas half of the
// length puts it at x 15.
TEST_F(Routes, ThePercentIsAShareOfTheLengthNotOfTheKnots) {
    auto* e = OnRoute(Route({{0, 0, 0}, {1, 0, 0}, {30, 0, 0}}), game::EnemyMovementMode::Loop);
    Step();
    // One frame less than five seconds, because the Step above has already used it.
    Seconds(5.0f - 1.0f / 64.0f);
    EXPECT_NEAR(e->Movement()->Percent(), 0.5, 1e-3);
    EXPECT_NEAR(e->transform()->position().x, 15.0f, 0.1f);
}

TEST_F(Routes, PingPongTurnsAroundAtTheEndsAtTheMoveRotationSpeed) {
    auto* e = OnRoute(Route({{0, 0, 0}, {3, 0, 0}}), game::EnemyMovementMode::PingPong);
    Step();
    // A quarter turn at 360 degrees a second takes 0.25 s, so 0.3 s is enough.
    Seconds(0.3f);  // it starts facing +z and turns onto the path
    EXPECT_TRUE(NearlyEqual(e->transform()->forward(), Vec3::right));
    // The 3-unit leg takes one second at speed 3; about 1.07 s have now passed and the enemy is on
    // its way back.
    Seconds(0.75f);
    EXPECT_EQ(e->Movement()->Direction(), -1);
    Step();  // 360 degrees a second: a 180 degree turn takes half a second
    EXPECT_LT(Angle(e->transform()->forward(), Vec3::left), 180.0f - 1.0f);
    Seconds(0.6f);
    EXPECT_TRUE(NearlyEqual(e->transform()->forward(), Vec3::left));
    // About 2.7 s in total lies between the turn at 2 s and the one at 3 s, so the direction is
    // forward again.
    Seconds(1.0f);
    EXPECT_EQ(e->Movement()->Direction(), 1);
}

TEST_F(Routes, ComingIntoRangeEasesTheEnemyToAStopOverOneSecond) {
    // The route is long enough that the enemy does not reach its end, so only the braking can stop
    // it.
    auto* e = OnRoute(Route({{0, 0, 0}, {300, 0, 0}}), game::EnemyMovementMode::Loop, 50.0f);
    Step();
    LoadHelicopter({0, 0, 20});  // in range from the start
    // The route reads the flag the enemy set a frame before, and the enemy learns the range
    // after setting it: the braking starts two frames later.
    Step(2);
    Seconds(0.5f);
    // The coefficient falls linearly from 1 to 0 in one second, hence 0.5 halfway.
    EXPECT_FLOAT_EQ(e->Movement()->AccelerationCoefficient(), 0.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(e->Movement()->AccelerationCoefficient(), 0.0f);
    const Vector3 stopped = e->transform()->position();
    Seconds(1.0f);
    EXPECT_TRUE(NearlyEqual(e->transform()->position(), stopped));
}

TEST_F(Routes, ARouteShorterThanOneHundredthNeverMovesTheEnemy) {
    // The route is 0.005 long. The enemy is still placed on its first knot, but gets no travel
    // along it.
    auto* e = OnRoute(Route({{5, 0, 5}, {5.005f, 0, 5}}), game::EnemyMovementMode::Loop);
    Step();
    Seconds(2.0f);
    EXPECT_TRUE(NearlyEqual(e->transform()->position(), Vector3(5, 0, 5)));
}

TEST_F(Routes, WithoutARouteOrWithoutAPathTheEnemyStandsWhereItWas) {
    auto* alone = OnRoute(nullptr, game::EnemyMovementMode::Loop);
    // This route object has no spline container, so the enemy has a route but no path. Both
    // enemies must switch their movement off and keep their spawn position.
    GameObject* empty = GameObject::Create("Empty route");
    auto* pathless = OnRoute(empty->AddComponent<game::EnemySplineRoute>(), game::EnemyMovementMode::Loop);
    Seconds(1.0f);
    for (auto* e : {alone, pathless}) {
        EXPECT_FALSE(e->Movement()->IsInitialized());
        EXPECT_FALSE(e->Movement()->enabled());
        EXPECT_TRUE(NearlyEqual(e->transform()->position(), Vector3(100, 0, 100)));
    }
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "has no path"));
}

// The amplitude is in local units up and down, the tilt in degrees around the local x axis, each
// the peak to either side.
struct BobCase {
    const char* name;
    bool moving;
    float amplitude;
    float tilt;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const BobCase& c, std::ostream* os) { *os << c.name; }

class BoatBob : public Routes, public ::testing::WithParamInterface<BobCase> {};

TEST_P(BoatBob, TheBodyBobsAndRocksByTheSetsValues) {
    GameObject* go = GameObject::Create("Boat");
    GameObject* body = GameObject::Create("Body", go->transform());
    auto* boat = go->AddComponent<game::EnemyBoatSplineMovement>();
    heli::test::Set(*boat, "_floatingContainer", body->transform());
    if (GetParam().moving) heli::test::Set(*boat, "_route", Route({{0, 0, 0}, {1000, 0, 0}}));
    // This object has a movement component but no enemy beside it, so the test grants the
    // permission to move itself.
    boat->SetMovementAllowed(true);
    float maxY = 0, minY = 0, maxTilt = 0;
    for (int i = 0; i < 64 * 10; ++i) {
        Step();
        const Vector3 p = body->transform()->localPosition();
        maxY = std::max(maxY, p.y);
        minY = std::min(minY, p.y);
        Vector3 e = body->transform()->localEulerAngles();
        // Euler angles come back as 0 to 360; 358 degrees is folded to -2 so that a tilt either
        // way is measured by its size.
        const float x = e.x > 180.0f ? e.x - 360.0f : e.x;
        maxTilt = std::max(maxTilt, std::abs(x));
    }
    EXPECT_NEAR(maxY, GetParam().amplitude, 0.01f);
    EXPECT_NEAR(minY, -GetParam().amplitude, 0.01f);
    EXPECT_NEAR(maxTilt, GetParam().tilt, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Table, BoatBob,
                         ::testing::Values(BobCase{"Standing", false, 0.15f, 2.0f}, BobCase{"Moving", true, 0.3f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class Shaker : public heli::test::EngineTest {
protected:
    game::EnemiesGroupShaker* Group(int children) {
        GameObject* go = GameObject::Create("Group");
        for (int i = 0; i < children; ++i) {
            GameObject* c = GameObject::Create("E" + std::to_string(i), go->transform());
            // (7, 7, 7) marks a child that no layout has touched.
            c->transform()->SetLocalPosition({7, 7, 7});
        }
        auto* s = go->AddComponent<game::EnemiesGroupShaker>();
        // With the random offsets at zero the layouts can be compared with exact positions.
        s->randomOffsetX = s->randomOffsetZ = s->randomRadiusOffset = s->randomYRotation = 0.0f;
        return s;
    }
};

TEST_F(Shaker, ArrangeFillsACentredGridRowByRow) {
    auto* s = Group(5);
    s->rows = 2;
    s->columns = 2;
    s->Arrange();
    const auto& c = s->transform()->children();
    // Cells are 4 apart, so two of them centred on the origin lie at -2 and 2. Columns run along x
    // and rows along z, and x is filled first.
    EXPECT_TRUE(NearlyEqual(c[0]->localPosition(), Vector3(-2, 0, -2)));
    EXPECT_TRUE(NearlyEqual(c[1]->localPosition(), Vector3(2, 0, -2)));
    EXPECT_TRUE(NearlyEqual(c[2]->localPosition(), Vector3(-2, 0, 2)));
    EXPECT_TRUE(NearlyEqual(c[3]->localPosition(), Vector3(2, 0, 2)));
    EXPECT_TRUE(NearlyEqual(c[4]->localPosition(), Vector3(7, 7, 7)));  // no cell left
}

TEST_F(Shaker, ArrangeWithoutColumnsOrRowsDoesNothing) {
    // A zero or negative dimension leaves no cell, so the children must keep their marker
    // position.
    for (auto [rows, columns] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{4, -1}}) {
        auto* s = Group(3);
        s->rows = rows;
        s->columns = columns;
        s->Arrange();
        for (Transform* c : s->transform()->children()) EXPECT_TRUE(NearlyEqual(c->localPosition(), Vector3(7, 7, 7)));
    }
}

TEST_F(Shaker, ShuffleKeepsEveryChildAndCircleSetsThemAtTheRadiusFacingOut) {
    auto* s = Group(4);
    s->ShuffleChildren();
    std::vector<std::string> names;
    for (Transform* c : s->transform()->children()) names.push_back(c->name());
    // The order after shuffling is random; sorting leaves only the question whether a child was
    // lost or doubled.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"E0", "E1", "E2", "E3"}));
    s->ArrangeInCircle();
    for (Transform* c : s->transform()->children()) {
        EXPECT_NEAR(Magnitude(c->localPosition()), 5.0f, 1e-4f);
        // The children lie on a circle around the group's origin, so a child's normalised local
        // position is its outward direction.
        EXPECT_TRUE(NearlyEqual(c->forward(), Normalized(c->localPosition())));
    }
}

}  // namespace
