// The rope winch and the pickup kinds: timing, cancelling, items lost on the rope, which kinds
// count for goals, money chests and the rope's shape.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/math/Vector.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/MissionListsCheck.h"
#include "game/combat/movement/HelicopterMovement.h"
#include "game/combat/pickups/FuelPickup.h"
#include "game/combat/pickups/HealthPickup.h"
#include "game/combat/pickups/MissionPickup.h"
#include "game/combat/pickups/MoneyPickup.h"
#include "game/combat/pickups/PickupController.h"
#include "game/combat/pickups/PickupableMoneyHandler.h"
#include "game/combat/pickups/RopeVisual.h"
#include "game/combat/pickups/WeaponPickup.h"
#include "tests/game/mission/MissionScene.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using heli::test::EngineTest;
using heli::test::MissionTest;

namespace {

// The fixture hangs a still helicopter above the origin and records what its winch reports: the
// frame numbers at which a pickup starts and finishes, and the names of the items announced
// through OnPickup. Tests place an item, step frames and compare these records with the winch's
// state.
class WinchTest : public MissionTest {
protected:
    void SetUp() override {
        // The winch zone reaches 6 units below the helicopter.
        heli = Spawn("MH6_Little_Bird", record, Vector3(0.0f, 6.0f, 0.0f));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use heli and
        // winch without checking them again.
        ASSERT_NE(heli, nullptr);
        heli->DisableActivity();  // hovering still: the tests set the speed
        winch = heli->GetComponentInChildren<game::PickupController>();
        ASSERT_NE(winch, nullptr);
        // Each closure is registered with the fixture as its target, which is the key TearDown
        // uses to remove it.
        game::PickupController::OnStartPickup.Add(
            Delegate<game::Pickupable&>::Closure(this, [this](game::Pickupable&) { started.push_back(Time::frameCount()); }));
        game::PickupController::OnFinishPickup.Add(
            Delegate<game::Pickupable&>::Closure(this, [this](game::Pickupable&) { finished.push_back(Time::frameCount()); }));
        game::Pickupable::OnPickup.Add(
            Delegate<game::Pickupable&>::Closure(this, [this](game::Pickupable& p) { counted.push_back(p.name()); }));
    }
    // The events and CurrentSpeed are static and outlive the fixture. A closure left behind would
    // write into a destroyed object, and a speed left at 0.5 would cancel the lowering in the next
    // test.
    void TearDown() override {
        game::PickupController::OnStartPickup.RemoveTarget(this);
        game::PickupController::OnFinishPickup.RemoveTarget(this);
        game::Pickupable::OnPickup.RemoveTarget(this);
        game::HelicopterMovement::CurrentSpeed = 0.0f;
    }
    // The kind is also the prefab's file name. The default position is straight below the
    // helicopter, at the full 6 units of the winch's reach.
    GameObject* Item(const std::string& kind, Vector3 at = Vector3(0.0f)) {
        return Instantiate(AssetDatabase::LoadPrefabRef("prefabs/pickups/" + kind + ".json"), at, QuaternionIdentity);
    }
    // Frames until the winch holds a candidate and starts lowering.
    int UntilLowering() {
        // A return value of 30 means the winch did not start in time, which is why callers assert
        // that the result is below 30.
        int frames = 0;
        while (winch->State() != game::PickupState::Lowering && frames < 30) {
            Step();
            ++frames;
        }
        return frames;
    }

    game::HelicopterSaveData record;
    game::Helicopter* heli = nullptr;
    game::PickupController* winch = nullptr;
    std::vector<int> started, finished;
    std::vector<std::string> counted;
};

TEST_F(WinchTest, TheRopeLowersForTwoSecondsAndRaisesForOneAndAHalf) {
    GameObject* item = Item("MissionPickup");
    ASSERT_LT(UntilLowering(), 30);
    // Lowering and raising take about 210 frames together, so the limit of 400 lets a stuck winch
    // fail the checks below instead of looping forever.
    const int lowering = Time::frameCount();
    while (finished.empty() && Time::frameCount() < lowering + 400) Step();
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(finished.size(), 1u);
    // One frame of tolerance covers frame times that add up to just under or just over the limit.
    EXPECT_NEAR(started[0] - lowering, 120, 1) << "2 s at 60 frames a second";
    EXPECT_NEAR(finished[0] - started[0], 90, 1) << "1.5 s";
    EXPECT_EQ(counted, (std::vector<std::string>{"MissionPickup"}));
    EXPECT_EQ(winch->State(), game::PickupState::None);
    EXPECT_EQ(winch->Candidate(), nullptr);
    Step(30);
    EXPECT_FALSE(item->activeSelf()) << "shrunk away and switched off";
}

TEST_F(WinchTest, MovingWhileLoweringCancelsAndPutsTheItemBack) {
    // The item lies off centre so that the position check can tell its own place from the point
    // under the winch.
    GameObject* item = Item("MissionPickup", Vector3(0.5f, 0.0f, 0.0f));
    ASSERT_LT(UntilLowering(), 30);
    // Sixty frames is half of the two seconds of lowering, so the rope is on its way down and has
    // not yet taken the item.
    Step(60);
    // With the helicopter's activity disabled the speed is set by hand, and the winch reacts to it
    // on the next frame.
    game::HelicopterMovement::CurrentSpeed = 0.2f;
    Step();
    EXPECT_EQ(winch->State(), game::PickupState::None);
    EXPECT_TRUE(started.empty());
    EXPECT_NEAR(item->transform()->position().x, 0.5f, 1e-5f);
    LineRenderer* line = heli->GetComponentInChildren<LineRenderer>();
    EXPECT_FALSE(line->enabled()) << "the rope is hidden again";
}

TEST_F(WinchTest, MovingWhileRaisingDoesNotStopIt) {
    Item("MissionPickup");
    ASSERT_LT(UntilLowering(), 30);
    // Lowering takes 120 frames; five more put the winch clearly into raising.
    Step(125);
    ASSERT_EQ(winch->State(), game::PickupState::Raising);
    game::HelicopterMovement::CurrentSpeed = 0.5f;
    // Together with the 125 frames before, this makes 220, ten more than the full cycle needs.
    Step(95);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(WinchTest, AnItemDestroyedOnTheRopeIsNotAppliedAndTheWinchResets) {
    GameObject* item = Item("MissionPickup");
    ASSERT_LT(UntilLowering(), 30);
    Step(125);
    ASSERT_EQ(winch->State(), game::PickupState::Raising);
    Object::Destroy(item);
    // Within these frames the winch has to notice that its item is gone and return to None by
    // itself.
    Step(2);
    EXPECT_EQ(winch->State(), game::PickupState::None);
    // Raising would have needed 90 frames at most, so a finish that was merely late would show up
    // here.
    Step(120);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(counted.empty());
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(WinchTest, DeathCancelsTheWinchForGood) {
    GameObject* item = Item("MissionPickup");
    ASSERT_LT(UntilLowering(), 30);
    Step(30);
    // The event is raised directly, without any damage. The checks that follow run before another
    // frame, so the winch has to cancel inside this call.
    game::HelicopterHealth::OnPlayerDied.Invoke();
    EXPECT_FALSE(winch->IsAlive());
    EXPECT_EQ(winch->State(), game::PickupState::None);
    // This is longer than a whole cycle, with the item still in reach and the helicopter still.
    // Death is the one thing that keeps the winch from starting again.
    Step(300);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(item->activeSelf());
}

// The kind names the prefab, the test case and the effect expected from it; counts tells whether
// applying it should raise Pickupable::OnPickup.
struct KindCase {
    const char* kind;
    bool counts;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

class PickupKinds : public WinchTest, public ::testing::WithParamInterface<KindCase> {};

// ApplyPickup is called directly, without the winch, and twice, so an item that applied itself
// again would double its amount or its count. For example, fuel has to stay at 15 and not reach
// 30.
TEST_P(PickupKinds, OnlyTheCountingKindsReachPickupGoals) {
    GameObject* item = Item(GetParam().kind);
    ASSERT_NE(item, nullptr);
    float fuel = 0.0f, heal = 0.0f;
    int money = 0, weapons = 0;
    game::FuelPickup::OnFuelPickup.Add(Delegate<float>::Closure(this, [&](float a) { fuel += a; }));
    game::HealthPickup::OnHealthPickup.Add(Delegate<float>::Closure(this, [&](float a) { heal += a; }));
    game::MoneyPickup::OnMoneyPickup.Add(Delegate<int>::Closure(this, [&](int a) { money += a; }));
    game::WeaponPickup::OnWeaponPickup.Add(Delegate<const game::WeaponSettings&>::Closure(this, [&](const game::WeaponSettings&) { ++weapons; }));
    auto* p = item->GetComponent<game::Pickupable>();
    p->ApplyPickup(*heli->gameObject());
    p->ApplyPickup(*heli->gameObject());
    // These closures hold references to local variables, and TearDown does not know these events.
    // They have to be removed before the test returns, so no fatal assertion may stand between
    // adding and removing them.
    game::FuelPickup::OnFuelPickup.RemoveTarget(this);
    game::HealthPickup::OnHealthPickup.RemoveTarget(this);
    game::MoneyPickup::OnMoneyPickup.RemoveTarget(this);
    game::WeaponPickup::OnWeaponPickup.RemoveTarget(this);
    EXPECT_EQ(counted.size(), GetParam().counts ? 1u : 0u);
    const std::string kind = GetParam().kind;
    EXPECT_FLOAT_EQ(fuel, kind == "FuelPickup" ? 15.0f : 0.0f) << "applied once";
    EXPECT_FLOAT_EQ(heal, kind == "HealthPickup" ? 25.0f : 0.0f);
    EXPECT_EQ(weapons, kind == "WeaponPickup" ? 1 : 0);
    EXPECT_EQ(money, 0) << "a chest is worth what its handler gives it";
    Step(300);
    EXPECT_FALSE(item->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickupKinds,
                         ::testing::Values(KindCase{"FuelPickup", false}, KindCase{"HealthPickup", false},
                                           KindCase{"MoneyChest", false}, KindCase{"WeaponPickup", true},
                                           KindCase{"ManualAimPickup", true}, KindCase{"RadarPickup", true},
                                           KindCase{"MissionPickup", true}),
                         [](const auto& info) { return std::string(info.param.kind); });

// The damage comes first so that there is room to heal: 100 - 50 + 25 = 75. The 220 frames cover
// the full cycle of about 210.
TEST_F(WinchTest, AMedkitWinchedUpHealsTheHelicopter) {
    heli->Health()->ApplyDamage(game::DamageData(game::WeaponTypes::MachineGun, 50.0f));
    Item("HealthPickup");
    ASSERT_LT(UntilLowering(), 30);
    Step(220);
    EXPECT_FLOAT_EQ(heli->Health()->CurrentHealth(), 75.0f);
}

// An even share of 5000 among three is about 1667, which becomes 1700 in whole hundreds, so the
// three together hold 5100, slightly more than the reward.
TEST_F(WinchTest, MoneyChestsShareTheRewardInWholeHundreds) {
    GameObject* chests = Instantiate(AssetDatabase::LoadPrefabRef("prefabs/pickups/MoneyChests.json"));
    ASSERT_NE(chests, nullptr);
    auto* handler = chests->GetComponent<game::PickupableMoneyHandler>();
    int active = 0;
    for (const auto& chest : handler->Chests()) {
        // The handler lists switched-off chests too, so they are skipped before the amounts are
        // compared.
        if (!chest->gameObject()->activeSelf()) continue;
        ++active;
        EXPECT_EQ(chest->Amount(), 1700) << "5000 over 3 chests";
    }
    EXPECT_EQ(active, 3);
}

// Fixture files: a rope with too few points, and a handler asked for none.
class RopeFilesTest : public EngineTest {
protected:
    // Each test writes its prefab under this temporary root before loading it by its relative
    // path.
    heli::test::TempAssetRoot root{"heli-winch-files"};
};

// Spacing points evenly along a rope divides by the number of points minus one, which is 0 for a
// single point. That is why the positions are searched for NaN after the rope has been asked to
// draw.
TEST_F(RopeFilesTest, ARopeOfFewerThanTwoPointsIsRefusedAndNeverDraws) {
    root.Write("prefabs/Rope.json", R"({"root": {"name": "Rope", "id": "r", "components": [
        {"type": "RopeVisual", "fields": {"_line": "#r/LineRenderer", "_segments": 1, "_start": "#a/Transform", "_end": "#b/Transform"}},
        {"type": "LineRenderer"}],
      "children": [{"name": "A", "id": "a"}, {"name": "B", "id": "b", "transform": {"position": [0, -5, 0]}}]}})");
    GameObject* go = Instantiate(AssetDatabase::LoadPrefabRef("prefabs/Rope.json"));
    ASSERT_NE(go, nullptr);
    auto* rope = go->GetComponent<game::RopeVisual>();
    EXPECT_FALSE(rope->IsUsable());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "_segments is 1"));
    // Both calls are made on a rope already known to be unusable; they have to leave its line
    // disabled.
    rope->Show();
    rope->SetProgress(0.5f);
    auto* line = go->GetComponent<LineRenderer>();
    EXPECT_FALSE(line->enabled());
    for (const Vector3& p : line->GetPositions()) EXPECT_FALSE(std::isnan(p.x));
    // The list check reads the same root and reports the same field, naming it as object,
    // component and field.
    const auto problems = game::CheckMissionLists(root.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "Rope/RopeVisual._segments");
}

TEST_F(RopeFilesTest, AHandlerAskedForNoChestsSwitchesThemAllOffAndPaysNothing) {
    root.Write("prefabs/Chests.json", R"({"root": {"name": "Chests", "components": [
        {"type": "PickupableMoneyHandler", "fields": {"_activeCount": 0}}],
      "children": [{"name": "A", "components": [{"type": "MoneyPickup"}]}, {"name": "B", "components": [{"type": "MoneyPickup"}]}]}})");
    GameObject* go = Instantiate(AssetDatabase::LoadPrefabRef("prefabs/Chests.json"));
    auto* handler = go->GetComponent<game::PickupableMoneyHandler>();
    // The count is asserted first because the loop below would pass without checking anything if
    // the list were empty. It also shows that chests stay listed after being switched off.
    ASSERT_EQ(handler->Chests().size(), 2u);
    for (const auto& chest : handler->Chests()) {
        EXPECT_FALSE(chest->gameObject()->activeSelf());
        EXPECT_EQ(chest->Amount(), 0);
    }
}

}  // namespace
