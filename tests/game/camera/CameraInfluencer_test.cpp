// Camera influencers: registration by distance on their check cycle, activation, and the pull
// they give the follow point by priority and weight within the budget.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/core/Time.h"
#include "game/combat/camera/CameraInfluencer.h"
#include "game/combat/camera/CameraInfluencerEvents.h"
#include "tests/game/camera/CameraScene.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using game::CameraInfluencer;
using game::CameraInfluencerEvents;
using heli::test::ExpectNear;
using heli::test::SetFields;

namespace {

class InfluencerTest : public heli::test::CameraScene {
protected:
    // The helicopter at the origin makes an influencer's position its offset as well, and the high
    // inertia lets the look-ahead settle on the pull within a few frames.
    InfluencerTest() {
        heliStart = Vector3(0.0f);
        follow->LookAheadInertia = 100.0f;
    }
    // Fields are set after the component is added but before the next Step starts it, so values
    // read at start, such as the check cooldown, must be passed here. The default "{}" changes no
    // field.
    CameraInfluencer* AddInfluencer(Vector3 at, std::string_view fields = "{}") {
        GameObject* g = GameObject::Create("Influencer");
        g->transform()->SetPosition(at);
        auto* inf = g->AddComponent<CameraInfluencer>();
        SetFields(*inf, fields);
        return inf;
    }
};

struct DistanceCase {
    const char* name;
    Vector3 at;
    bool registered;
};
void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class ActivationDistance : public InfluencerTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(ActivationDistance, RegistersWithinTheFlatDistance) {
    Build();
    LoadHelicopter();
    CameraInfluencer* inf = AddInfluencer(GetParam().at, R"({"_activationDistance": 6})");
    Step();
    // Height is left out of the distance and the limit is inclusive: (3, 0, 4) is 5 away, (5, 40,
    // 0) also counts as 5, exactly 6 still registers, and (6, 0, 1) is about 6.08 and does not.
    EXPECT_EQ(inf->IsRegistered(), GetParam().registered);
    EXPECT_EQ(target->ActiveInfluencers().size(), GetParam().registered ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Camera, ActivationDistance,
                         ::testing::Values(DistanceCase{"Inside", {3.0f, 0.0f, 4.0f}, true},
                                           DistanceCase{"OnTheEdge", {0.0f, 0.0f, 6.0f}, true},
                                           DistanceCase{"HighAboveButFlatInside", {5.0f, 40.0f, 0.0f}, true},
                                           DistanceCase{"Outside", {6.0f, 0.0f, 1.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfluencerTest, ChecksOnItsCooldownTakenAtStart) {
    Build();
    LoadHelicopter();
    CameraInfluencer* inf = AddInfluencer(Vector3(20.0f, 0.0f, 0.0f), R"({"_activationDistance": 6, "_checkCooldown": 0.5})");
    Step();  // starts and checks at once: too far
    const float started = Time::time();
    ASSERT_FALSE(inf->IsRegistered());
    SetFields(*inf, R"({"_checkCooldown": 5})");  // read once: the cycle keeps 0.5 s

    // Now 2 units away, well inside 6, but the influencer may not notice before its next check.
    heliObject->transform()->SetPosition(Vector3(18.0f, 0.0f, 0.0f));
    float registeredAt = -1.0f;
    // Gives up after 2 s. A cycle that had picked up the new cooldown of 5 s would not register in
    // that time, and registeredAt would stay at -1.
    for (int i = 0; i < 120 && registeredAt < 0.0f; ++i) {
        Step();
        if (inf->IsRegistered()) registeredAt = Time::time();
    }
    ASSERT_GT(registeredAt, 0.0f);
    // A check runs on a whole frame, so it may land slightly after 0.5 s; one and a half frames
    // cover that and rounding.
    EXPECT_NEAR(registeredAt - started, 0.5f, kDt * 1.5f);

    heliObject->transform()->SetPosition(Vector3(40.0f, 0.0f, 0.0f));
    // 20 frames are about 0.33 s, short of the 0.5 s cycle; with 20 more, about 0.67 s, a check
    // must have come and found the distance of 22 too large.
    Step(20);
    EXPECT_TRUE(inf->IsRegistered());  // the next check has not come yet
    Step(20);
    EXPECT_FALSE(inf->IsRegistered());
    EXPECT_TRUE(target->ActiveInfluencers().empty());  // removed at once
}

TEST_F(InfluencerTest, WaitsForTheHelicopterThenRegisters) {
    Build();
    CameraInfluencer* inf = AddInfluencer(Vector3(1.0f, 0.0f, 0.0f), R"({"_checkCooldown": 0.2})");
    Step(30);
    EXPECT_FALSE(inf->IsRegistered());
    LoadHelicopter();
    // 13 frames are about 0.217 s, just over one cooldown of 0.2 s, so a check falls in this span
    // wherever the cycle stood at the load.
    Step(13);
    EXPECT_TRUE(inf->IsRegistered());
    EXPECT_EQ(target->ActiveInfluencers().size(), 1u);
}

TEST_F(InfluencerTest, InactiveNeverRegistersAndActivateRegistersAtOnce) {
    Build();
    LoadHelicopter();
    CameraInfluencer* inf = AddInfluencer(Vector3(1.0f, 0.0f, 0.0f), R"({"_isActive": false})");
    Step(30);
    EXPECT_FALSE(inf->IsRegistered());

    // No Step follows before the checks: Activate registers within the call instead of waiting for
    // the next cycle, and Deactivate below removes just as directly.
    inf->Activate();
    EXPECT_TRUE(inf->IsRegistered());
    EXPECT_EQ(target->ActiveInfluencers().size(), 1u);

    inf->Deactivate();
    EXPECT_FALSE(inf->IsRegistered());
    EXPECT_TRUE(target->ActiveInfluencers().empty());
    // The influencer is still within reach, so this shows that its cycle does not register it
    // again after Deactivate.
    Step(30);
    EXPECT_FALSE(inf->IsRegistered());
}

TEST_F(InfluencerTest, ADestroyedInfluencerIsDropped) {
    Build();
    LoadHelicopter();
    CameraInfluencer* inf = AddInfluencer(Vector3(3.0f, 0.0f, 0.0f));
    Step(30);
    ASSERT_EQ(target->ActiveInfluencers().size(), 1u);
    // The pointer inf must not be used from here on; the checks below ask the follow target
    // instead.
    Object::Destroy(inf->gameObject());
    Step();
    EXPECT_TRUE(target->ActiveInfluencers().empty());
    Step(30);  // nothing left that pulls
    ExpectNear(target->CurrentLookAheadOffset(), Vector3(0.0f), 1e-2f);
}

TEST_F(InfluencerTest, RegisteringTwiceKeepsOneStateAndEasesInAtTwoPerSecond) {
    Build();
    LoadHelicopter();
    // Inactive, so its own checks stay out of the way and the two events below are the source of
    // the registration.
    CameraInfluencer* inf = AddInfluencer(Vector3(3.0f, 0.0f, 0.0f), R"({"_isActive": false})");
    Step();
    CameraInfluencerEvents::Register(*inf);
    CameraInfluencerEvents::Register(*inf);
    ASSERT_EQ(target->ActiveInfluencers().size(), 1u);
    EXPECT_FLOAT_EQ(target->ActiveInfluencers()[0].Influence, 0.0f);
    // Influence grows by 2 per second: 15 frames give 15 / 60 * 2 = 0.5. The next 30 would reach
    // 1.5, so the value has to stop at 1.
    Step(15);
    EXPECT_NEAR(target->ActiveInfluencers()[0].Influence, 0.5f, 1e-4f);
    Step(30);
    EXPECT_FLOAT_EQ(target->ActiveInfluencers()[0].Influence, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// The pull. Influencers are activated by hand and have influence 1 once the look-ahead is read.

struct Placed {
    Vector3 at;
    float weight;
    int priority;
};

struct PullCase {
    const char* name;
    // The x component is the total pull allowed along x, y the total along z.
    Vector2 budget;
    std::vector<Placed> influencers;
    Vector3 lookAhead;
};
void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

class InfluencePull : public InfluencerTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(InfluencePull, SharesTheBudgetByPriority) {
    follow->MaxInfluenceDistance = GetParam().budget;
    Build();
    LoadHelicopter();
    // Activation follows the order of the list, and one case puts the higher priority second, so
    // priority and not registration order has to decide who draws on the budget first.
    for (const Placed& p : GetParam().influencers) {
        const std::string fields = R"({"_activationDistance": 100, "_weight": )" + std::to_string(p.weight) +
                                   R"(, "_priority": )" + std::to_string(p.priority) + "}";
        AddInfluencer(p.at, fields)->Activate();
    }
    // One second, twice the 0.5 s an influence needs to reach 1, so the pull is at full strength
    // when read.
    Step(60);
    // Each influencer takes up to its weight from what is left of each budget. Its side decides
    // the sign in x, while z goes down. With budget (4, 10) and two weights of 3, x gets 3 + 1 = 4
    // and z gets -3 - 3 = -6.
    ExpectNear(target->CurrentLookAheadOffset(), GetParam().lookAhead, 1e-2f);
    ExpectNear(FollowPoint(), HeliPosition() + GetParam().lookAhead, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, InfluencePull,
    ::testing::Values(
        PullCase{"TwoOfThreeOnABudgetOfFour", {4.0f, 10.0f}, {{{5.0f, 0.0f, 1.0f}, 3.0f, 0}, {{2.0f, 0.0f, -1.0f}, 3.0f, 0}}, {4.0f, 0.0f, -6.0f}},
        PullCase{"HigherPriorityTakesTheBudgetFirst", {4.0f, 4.0f}, {{{5.0f, 0.0f, 0.0f}, 3.0f, 0}, {{-5.0f, 0.0f, 0.0f}, 5.0f, 1}}, {-4.0f, 0.0f, -4.0f}},
        PullCase{"ZAlwaysLowersEvenForAnInfluencerAhead", {0.0f, 2.0f}, {{{0.0f, 0.0f, 8.0f}, 3.0f, 0}}, {0.0f, 0.0f, -2.0f}},
        PullCase{"StraightAheadPullsTowardPositiveX", {2.0f, 0.0f}, {{{0.0f, 0.0f, 8.0f}, 3.0f, 0}}, {2.0f, 0.0f, 0.0f}},
        PullCase{"OneRightAboveTheHelicopterIsSkipped", {4.0f, 4.0f}, {{{0.0f, 10.0f, 0.0f}, 3.0f, 5}, {{-5.0f, 0.0f, 0.0f}, 1.0f, 0}}, {-1.0f, 0.0f, -1.0f}},
        PullCase{"NoBudgetNoPull", {0.0f, 0.0f}, {{{5.0f, 0.0f, 0.0f}, 3.0f, 0}}, {0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
