/*
 * Checks curves through given points, first as bare paths and then as a component placed in the
 * world. Positions are addressed by share of the total length, 0 at the start and 1 at the end,
 * and not by point index, so the tests compare shares with points whose place is known from
 * geometry. Evaluation, sampling and nearest-point search are also played against each other,
 * because a sampled point has to lead back to its own share. The component tests need the game
 * object's transform and compare each result with the local answer carried through it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/spline/SplineContainer.h"
#include "engine/spline/SplinePath.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;

namespace {

using heli::test::ExpectNear;

// Radius 10 in the xz plane, from +x to +z, through points every 11.25 degrees.
SplinePath QuarterCircle() {
    std::vector<Vector3> pts;
    // Nine points, both ends included: i = 8 gives pi / 16 * 8 = pi / 2, which is the +z end.
    for (int i = 0; i <= 8; ++i) {
        const double a = std::numbers::pi / 16 * i;
        pts.push_back({static_cast<float>(10 * std::cos(a)), 0.0f, static_cast<float>(10 * std::sin(a))});
    }
    return SplinePath(pts);
}

TEST(SplinePath, KnownCurvesHaveTheirLengthAndPoints) {
    // About 7.071, the x and z of the point at 45 degrees on a circle of radius 10.
    const float h = static_cast<float>(10 * std::numbers::sqrt2 / 2);
    struct Case {
        const char* name;
        SplinePath path;
        // The tolerance belongs to the case: a line can be measured almost exactly, while a curve
        // through nine points only approximates the arc, so the circle is allowed 0.1 percent.
        double length, lengthTolerance;
        Vector3 at0, atHalf, at1;
        float pointTolerance;
        Vector3 tangentAtHalf;
    };
    // In the uneven case the middle knot sits at x = 2, yet share 0.5 must give x = 5, which is
    // 3/8 of the way along the second segment. Treating 0.5 as the middle knot would give 2. The
    // circle's tangent at half way is the radius direction turned by 90 degrees towards +z, hence
    // the negative x.
    const Case cases[] = {
        {"a straight line", SplinePath({{0, 0, 0}, {10, 0, 0}}), 10.0, 1e-9, {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, 1e-5f, {1, 0, 0}},
        {"unevenly spaced points on a line", SplinePath({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}}), 10.0, 1e-6,
         {0, 0, 0}, {5, 0, 0}, {10, 0, 0}, 1e-3f, {1, 0, 0}},
        {"a quarter circle", QuarterCircle(), 5.0 * std::numbers::pi, 5.0 * std::numbers::pi * 0.001,
         {10, 0, 0}, {h, 0, h}, {0, 0, 10}, 1e-3f, {-0.70710678f, 0, 0.70710678f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.path.Length(), c.length, c.lengthTolerance);
        ExpectNear(c.path.EvaluatePosition(0.0), c.at0, c.pointTolerance);
        ExpectNear(c.path.EvaluatePosition(0.5), c.atHalf, c.pointTolerance);
        ExpectNear(c.path.EvaluatePosition(1.0), c.at1, c.pointTolerance);
        ExpectNear(c.path.EvaluateTangent(0.5), c.tangentAtHalf, 1e-3f);
        ExpectNear(c.path.EvaluatePosition(-1.0), c.at0, c.pointTolerance);  // open paths clamp
        ExpectNear(c.path.EvaluatePosition(2.0), c.at1, c.pointTolerance);
    }
}

TEST(SplinePath, TheQuarterCircleStaysOnItsRadius) {
    const SplinePath path = QuarterCircle();
    // Fifty samples fall mostly between the nine knots, where the curve is interpolated, so this
    // bounds the bulge there to 0.35 percent of the radius.
    for (const Vector3& p : path.Sample(50)) EXPECT_NEAR(Magnitude(p), 10.0f, 0.035f);
}

TEST(SplinePath, SamplesAreEvenlySpacedByLength) {
    struct Case {
        const char* name;
        SplinePath path;
    };
    const Case cases[] = {
        {"open", QuarterCircle()},
        {"closed", SplinePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = 9;
        const std::vector<Vector3> pts = c.path.Sample(n);
        // Fatal on mismatch, because the loop below indexes pts up to n - 1.
        ASSERT_EQ(pts.size(), static_cast<size_t>(n));
        // Each sample sits at its share of the length.
        for (int i = 0; i < n; ++i) {
            // An open path puts its last sample on the end, so nine samples are 1/8 apart. A
            // closed path would repeat its start there, so its samples are 1/9 apart and the last
            // one sits at 8/9.
            const double share = static_cast<double>(i) / (c.path.closed() ? n : n - 1);
            // The start of the closed path is both share 0 and share 1, and sample 0 expects the
            // answer 0.
            EXPECT_NEAR(c.path.FindNearest(pts[i]), share, 1e-3) << i;
        }
    }
}

TEST(SplinePath, AClosedPathWrapsAndPassesThroughEveryPoint) {
    // The fifth point repeats the first although the path is also marked closed. Keeping both
    // would add a segment of no length at the seam.
    const SplinePath path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}}, true);
    EXPECT_EQ(path.points().size(), 4u);  // the repeated start is dropped
    // One segment per point, counting the one from the last point back to the first.
    EXPECT_EQ(path.SegmentCount(), 4);
    ExpectNear(path.EvaluatePosition(0.0), {0, 0, 0}, 1e-4f);
    ExpectNear(path.EvaluatePosition(1.0), {0, 0, 0}, 1e-4f);
    // Shares outside 0 to 1 go round the loop in both directions, so 1.25 is 0.25 and -0.25 is
    // 0.75, where an open path would stop at its ends.
    ExpectNear(path.EvaluatePosition(1.25), path.EvaluatePosition(0.25), 1e-5f);
    ExpectNear(path.EvaluatePosition(-0.25), path.EvaluatePosition(0.75), 1e-5f);
    // Symmetry puts the corners at quarters of the length.
    ExpectNear(path.EvaluatePosition(0.5), {10, 0, 10}, 1e-3f);
}

TEST(SplinePath, FindNearestGivesTheShareOfTheClosestPoint) {
    const SplinePath line({{0, 0, 0}, {10, 0, 0}});
    Vector3 nearest;
    // The point drops straight down onto {3, 0, 0}, which is 3 of 10 units along the line.
    EXPECT_NEAR(line.FindNearest({3, 5, 0}, &nearest), 0.3, 1e-6);
    ExpectNear(nearest, {3, 0, 0}, 1e-5f);
    // This point lies before the start, so the answer stays at 0 and does not go negative. The out
    // parameter may be left off.
    EXPECT_NEAR(line.FindNearest({-4, 0, 0}), 0.0, 1e-9);
    // The query lies outside the circle on its diagonal, so the closest point is the one at 45
    // degrees, half way along the arc.
    EXPECT_NEAR(QuarterCircle().FindNearest({20, 0, 20}), 0.5, 1e-3);
}

TEST(SplinePath, DegeneratePaths) {
    const SplinePath empty;
    EXPECT_EQ(empty.Length(), 0.0);
    EXPECT_EQ(empty.EvaluatePosition(0.5), Vec3::zero);
    EXPECT_TRUE(empty.Sample(3).size() == 3u);
    // Two equal points collapse into one, leaving a path with a position but no length or
    // direction. Position queries give that point, the tangent is zero and the nearest share is 0,
    // so no division by a zero length may show through as NaN.
    const SplinePath single({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(single.points().size(), 1u);
    EXPECT_EQ(single.Length(), 0.0);
    EXPECT_EQ(single.EvaluatePosition(0.7), (Vector3{1, 2, 3}));
    EXPECT_EQ(single.EvaluateTangent(0.7), Vec3::zero);
    EXPECT_EQ(single.FindNearest({5, 5, 5}), 0.0);
}

class SplineContainerTest : public heli::test::EngineTest {};

// Move, rotation and scale are all set, so leaving out any one of them shifts the results.
TEST_F(SplineContainerTest, EvaluatesTheLocalPathInWorldSpace) {
    auto* go = GameObject::Create("Route");
    Transform* t = go->transform();
    t->SetPosition({0, 0, 5});
    t->SetRotation(Euler(0, 90, 0));
    t->SetLocalScale({2, 2, 2});
    auto* spline = go->AddComponent<SplineContainer>();
    spline->SetKnots({{0, 0, 0}, {10, 0, 0}});

    // The inner path stays in local units: 10 here, and 20 for the component once the scale of 2
    // applies.
    EXPECT_NEAR(spline->spline().Length(), 10.0, 1e-9);
    EXPECT_NEAR(spline->CalculateLength(), 20.0, 1e-4);
    ExpectNear(spline->EvaluatePosition(0.5), t->TransformPoint({5, 0, 0}), 1e-4f);
    ExpectNear(spline->EvaluateTangent(0.5), t->TransformDirection({1, 0, 0}), 1e-4f);
    const std::vector<Vector3> pts = spline->Sample(3);
    ASSERT_EQ(pts.size(), 3u);
    ExpectNear(pts[2], t->TransformPoint({10, 0, 0}), 1e-4f);
    Vector3 nearest;
    // The query is a world point 3 local units off the line. The scale is uniform, so the closest
    // point is the same in both spaces and the share stays 0.7.
    EXPECT_NEAR(spline->FindNearest(t->TransformPoint({7, 3, 0}), &nearest), 0.7, 1e-5);
    ExpectNear(nearest, t->TransformPoint({7, 0, 0}), 1e-4f);
}

}  // namespace
