/*
 * Drives a single enemy through aiming, firing, damage and death on the kit's small battlefield,
 * and checks what its config accepts. Most behaviour tests make an enemy, load a helicopter at a
 * chosen spot, step time and then read the launch counter, the journal or the log. Two
 * parameterized suites cover the broken setups: MissingPart clears one reference of a live enemy,
 * RefusedConfig loads faulty config files. The last tests follow a shot template without a
 * projectile through the asset check and the object pool.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/AssetChecker.h"
#include "engine/data/AssetDatabase.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/pool/ObjectPool.h"
#include "tests/game/enemies/EnemyTestKit.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using game::EnemyRegistry;
using heli::test::CountingShot;
using heli::test::EnemyJournal;
using heli::test::PlainEnemy;

namespace {

class EnemyBehaviour : public heli::test::EnemyTest {
protected:
    int PassiveLines() {
        int n = 0;
        for (const LogEntry& entry : log().Entries())
            if (entry.text.find("stays passive") != std::string::npos) ++n;
        return n;
    }
    // The angle seen from above: the height difference is dropped from the direction, so a target
    // far overhead does not count as off-aim.
    static float AimAngleTo(const game::Enemy& e, Vector3 point) {
        Vector3 d = point - e.transform()->position();
        d.y = 0.0f;
        return Angle(e.AimTransform()->forward(), d);
    }
};

// Counted in frames: 61 frames (0.953 s) without a shot, 67 (1.047 s) with one, 195 (3.047 s) with
// three. The margins keep each check clear of the frame on which a shot falls. The distance to the
// target is about 22.4, well within the range of 50.
TEST_F(EnemyBehaviour, FiresOncePerIntervalFromOneIntervalAfterLearningItsTarget) {
    auto* e = MakeEnemy(Config());
    Step();
    EXPECT_EQ(e->Target(), nullptr);
    LoadHelicopter({0, 10, 20});  // ahead, in range, inside the cone
    Seconds(0.95f);
    EXPECT_EQ(CountingShot::launches, 0);
    Seconds(0.1f);
    EXPECT_EQ(CountingShot::launches, 1);
    Seconds(2.0f);
    EXPECT_EQ(CountingShot::launches, 3);
    EXPECT_FALSE(e->Movement()->IsMoving());  // in range: the route waits
}

// One frame turns 90 / 64 = 1.41 degrees. After 53 frames 15.47 degrees are left, after 54 only
// 14.06, which is inside the cone of 15. The checks stand at frames 33 and 59, one on each side.
// FireRate is the time between shots, so the next shot would come 32 frames after the first,
// beyond the second check.
TEST_F(EnemyBehaviour, TurnsAtItsRotationSpeedUntilInsideTheConeThenFires) {
    auto config = Config();
    config->RotationSpeed = 90.0f;
    config->FireRate = 0.5f;
    auto* e = MakeEnemy(config);
    Step();
    LoadHelicopter({20, 0, 0});  // 90 degrees to the right
    Step();
    EXPECT_NEAR(AimAngleTo(*e, {20, 0, 0}), 90.0f - 90.0f / 64.0f, 1e-2f);
    EXPECT_FALSE(e->CanFire());
    Seconds(0.5f);
    EXPECT_EQ(CountingShot::launches, 0);  // (90 - 15) / 90 s to reach the cone
    Seconds(0.4f);
    EXPECT_TRUE(e->CanFire());
    EXPECT_EQ(CountingShot::launches, 1);  // the cooldown ran out while turning
    const float angle = AimAngleTo(*e, {20, 0, 0});
    EXPECT_LE(angle, 15.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(AimAngleTo(*e, {20, 0, 0}), angle);  // once able to fire it turns no further
}

// At a distance of 31 with a range of 30 the target is known but just too far, so this covers the
// range check and not a missing target.
TEST_F(EnemyBehaviour, OutOfRangeItNeitherTurnsNorFiresAndItsRouteMayRun) {
    auto* e = MakeEnemy(Config(30.0f));
    Step();
    LoadHelicopter({31, 0, 0});
    Seconds(3.0f);
    EXPECT_EQ(CountingShot::launches, 0);
    EXPECT_FALSE(e->HasTargetInDistance());
    EXPECT_TRUE(e->Movement()->IsMoving());
    EXPECT_TRUE(NearlyEqual(e->AimTransform()->forward(), Vec3::forward));
}

// Straight above, the flattened direction has no length and so no angle. The enemy must treat that
// as aimed, or it could never fire at a helicopter over its head.
TEST_F(EnemyBehaviour, AHelicopterRightAboveCountsAsInsideTheCone) {
    auto* e = MakeEnemy(Config());
    Step();
    LoadHelicopter({0, 30, 0});
    Seconds(1.1f);
    EXPECT_TRUE(e->CanFire());
    EXPECT_EQ(CountingShot::launches, 1);
}

TEST_F(EnemyBehaviour, ShotsCarryTheCycleScaledDamage) {
    auto* e = MakeEnemy(Config());
    Step();
    e->UpdateDifficulty(1.1f);
    LoadHelicopter({0, 0, 10});
    Seconds(1.1f);
    ASSERT_EQ(CountingShot::launches, 1);
    EXPECT_FLOAT_EQ(CountingShot::lastDamage, 11.0f);
}

TEST_F(EnemyBehaviour, DeathRunsInOrderAndOnlyOnce) {
    auto* e = MakeEnemy(Config());
    Step();
    GameObject* marker = e->transform()->Find("Marker")->gameObject();
    EXPECT_TRUE(marker->activeSelf());
    // Listeners of the death event must still find the enemy in the registry, so the count is 1
    // here. Unregistering follows, with the marker still shown, and HandleDeath comes last.
    game::Enemy::OnEnemyDied.Add(Delegate<game::IEnemy&>::Closure(this, [&](game::IEnemy&) {
        EnemyJournal().push_back(EnemyRegistry::EnemyCount() == 1 ? "Died(registered)" : "Died(gone)");
    }));
    EnemyRegistry::OnEnemyUnregistered.Add(Delegate<game::Enemy&>::Closure(this, [&](game::Enemy&) {
        EnemyJournal().push_back(marker->activeSelf() ? "Unregistered(marker shown)" : "Unregistered(marker hidden)");
    }));
    std::vector<float> ratios;
    game::Enemy::OnHealthChanged.Add(
        Delegate<game::Enemy&, float>::Closure(this, [&](game::Enemy&, float r) { ratios.push_back(r); }));

    // ApplyDamage returns true just for the hit that kills. From 100 health, 40 leaves a ratio of
    // 0.6 and 60 more leaves 0. The third hit on the dead enemy returns false and adds nothing to
    // the journal, yet still reports a ratio of 0, which is why three ratios are expected.
    EXPECT_FALSE(e->ApplyDamage({game::WeaponTypes::Rocket, 40.0f}));
    EXPECT_TRUE(e->ApplyDamage({game::WeaponTypes::Rocket, 60.0f}));
    EXPECT_FALSE(e->ApplyDamage({game::WeaponTypes::Rocket, 60.0f}));
    EXPECT_EQ(EnemyJournal(), (std::vector<std::string>{"Died(registered)", "Unregistered(marker shown)", "HandleDeath"}));
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(ratios, (std::vector<float>{0.6f, 0.0f, 0.0f}));
    EXPECT_FALSE(e->GetComponent<BoxCollider>()->enabled());
}

TEST_F(EnemyBehaviour, ThreatValues) {
    auto config = Config();
    config->DangerType = game::EnemyDangerTypes::High;
    config->DPS = 2.5f;
    auto* e = MakeEnemy(config);
    Step();
    // The danger level is a share of three steps, and High gives two of them. DPS01, in contrast,
    // passes the config's value through without limiting it to 1.
    EXPECT_FLOAT_EQ(e->DangerLevel01(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(e->DPS01(), 2.5f);
    // The number is the reverse of what the name suggests: 1 while the enemy is not chosen, 0 once
    // it is.
    EXPECT_EQ(e->IsChoosenByPlayer(), 1);
    e->ChangeChoosenByPlayer(true);
    EXPECT_EQ(e->IsChoosenByPlayer(), 0);
    EXPECT_TRUE(NearlyEqual(e->WorldPosition(), e->transform()->position()));
}

TEST_F(EnemyBehaviour, ANonFiniteHealthRatioCountsAsZero) {
    auto config = Config();
    // With no maximum the ratio is 0 / 0, which is not a number and would spread into whatever
    // computes with it.
    config->MaxHealth = 0.0f;  // refused in files; code-made assets can still carry it
    auto* e = MakeEnemy(config);
    Step();
    EXPECT_FLOAT_EQ(e->CurrentHealth01(), 0.0f);
}

// `field` is used twice: to clear the reference by name and to find that name in the error log. It
// must match the enemy's field exactly.
struct MissingCase {
    const char* name;
    const char* field;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingPart : public EnemyBehaviour, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPart, LogsOnceAtStartAndStaysPassive) {
    auto* e = MakeEnemy(Config());
    // Cleared before any frame runs, so the enemy finds the gap when it starts. It has already
    // subscribed to the helicopter event, so the test also shows that learning a target does not
    // wake it.
    heli::test::Set(*e, GetParam().field, static_cast<Object*>(nullptr));
    LoadHelicopter({0, 0, 10});
    Seconds(3.0f);
    EXPECT_TRUE(e->IsPassive());
    // 192 frames pass, so a message written on each update would be counted many times.
    EXPECT_EQ(PassiveLines(), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, GetParam().field));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    EXPECT_EQ(CountingShot::launches, 0);
    EXPECT_EQ(EnemyRegistry::EnemyCount(), 0);
    EXPECT_TRUE(e->ApplyDamage({game::WeaponTypes::Rocket, 1000.0f}));  // still a target
}

INSTANTIATE_TEST_SUITE_P(Table, MissingPart,
                         ::testing::Values(MissingCase{"Movement", "_movement"}, MissingCase{"Aim", "_aimTransform"},
                                           MissingCase{"Marker", "_marker"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyBehaviour, MissingConfigLeavesItPassive) {
    auto* e = MakeEnemy(Config());
    // The config is an asset and not a scene object, so it is cleared with an empty asset pointer
    // and can't be a row of the MissingPart table.
    heli::test::Set(*e, "_config", heli::test::FieldValue(std::shared_ptr<DataAsset>()));
    LoadHelicopter({0, 0, 10});
    Seconds(2.0f);
    EXPECT_TRUE(e->IsPassive());
    EXPECT_EQ(PassiveLines(), 1);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    EXPECT_TRUE(e->ApplyDamage({game::WeaponTypes::Rocket, 1000.0f}));
}

// The load event is not repeated for latecomers. The calls are in the reverse order of the other
// tests on purpose.
TEST_F(EnemyBehaviour, AnEnemyEnabledAfterTheHelicopterLoadedStaysIdle) {
    LoadHelicopter({0, 0, 10});
    auto* e = MakeEnemy(Config());
    Seconds(2.0f);
    EXPECT_EQ(e->Target(), nullptr);
    EXPECT_EQ(CountingShot::launches, 0);
}

TEST_F(EnemyBehaviour, EitherOfTwoShotClipsCanBePicked) {
    auto config = Config();
    auto a = MakeAsset<AudioClipAsset>(), b = MakeAsset<AudioClipAsset>();
    config->ShotClips = {a, b};
    std::set<const void*> seen;
    // With an even pick between two clips, the chance that 100 draws give only one of them is 2 to
    // the power of -99, so the random choice does not make the test flaky.
    for (int i = 0; i < 100; ++i) seen.insert(config->GetShotSound().Key());
    EXPECT_EQ(seen.size(), 2u);
    config->ShotClips.clear();
    EXPECT_FALSE(config->GetShotSound());
    EXPECT_EQ(config->GetRankNumber(), 1);
}

// `fields` is the JSON object put into the config file, and `field` the name that the reported
// problem must mention.
struct RefusedConfigCase {
    const char* name;
    const char* fields;
    const char* field;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const RefusedConfigCase& c, std::ostream* os) { *os << c.name; }

class RefusedConfig : public heli::test::EngineTest, public ::testing::WithParamInterface<RefusedConfigCase> {};

// A shot template as the game ships them, and one that is only an object.
void WriteShots(const heli::test::TempAssetRoot& root) {
    // "Shot" carries a projectile component and "Bare" has no components at all, so the two differ
    // in just what the config check looks for.
    root.Write("prefabs/shot.json", R"({"root": {"name": "Shot", "components": [{"type": "StraightEnemyProjectile"}]}})");
    root.Write("prefabs/bare.json", R"({"root": {"name": "Bare"}})");
}

TEST_P(RefusedConfig, LoadingNamesTheFileAndTheField) {
    heli::test::TempAssetRoot root("enemy-config");
    WriteShots(root);
    root.Write("enemy.json", std::string(R"({"type": "EnemyConfig", "fields": )") + GetParam().fields + "}");
    const auto result = AssetDatabase::LoadAsset("enemy.json");
    EXPECT_FALSE(result.asset);
    ASSERT_FALSE(result.problems.empty());
    // Only the first problem is read, so each case must break a single thing. That is why the
    // health cases name a valid shot, and the template case leaves MaxHealth at its default.
    const std::string text = result.problems.front().ToString();
    EXPECT_NE(text.find("enemy.json"), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().field), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedConfig,
    ::testing::Values(RefusedConfigCase{"ZeroHealth", R"({"MaxHealth": 0, "ProjectilePrefab": "prefabs/shot.json"})", "MaxHealth"},
                      RefusedConfigCase{"NegativeHealth", R"({"MaxHealth": -5, "ProjectilePrefab": "prefabs/shot.json"})",
                                        "MaxHealth"},
                      RefusedConfigCase{"NoProjectile", R"({"MaxHealth": 10})", "ProjectilePrefab"},
                      RefusedConfigCase{"TemplateWithoutProjectile", R"({"ProjectilePrefab": "prefabs/bare.json"})",
                                        "ProjectilePrefab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyBehaviour, CheckAssetsListsAShotTemplateWithoutAProjectileAndAcceptsAProjectile) {
    heli::test::TempAssetRoot root("enemy-check");
    WriteShots(root);
    root.Write("configs/Good.json", R"({"type": "EnemyConfig", "fields": {"ProjectilePrefab": "prefabs/shot.json"}})");
    root.Write("configs/Bare.json", R"({"type": "EnemyConfig", "fields": {"ProjectilePrefab": "prefabs/bare.json"}})");
    std::vector<std::string> problems;
    for (const auto& p : AssetChecker::Check(root.path()).problems) problems.push_back(p.ToString());
    // Exactly one problem for four files, so the good config and both prefabs must pass without a
    // word. The bare prefab is valid in itself; only its use as a shot is refused.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems.front().find("configs/Bare.json"), std::string::npos) << problems.front();
    EXPECT_NE(problems.front().find("ProjectilePrefab"), std::string::npos) << problems.front();
}

TEST_F(EnemyBehaviour, AShotTemplateWithoutAProjectileGoesStraightBackToThePool) {
    const PrefabRef bare("bare", Prefab("Bare", [] { return GameObject::Create("Bare"); }));
    auto config = Config();
    config->ProjectilePrefab = bare;
    // A short interval, so that several shots fall due in the 134 frames: at 16 frames each, about
    // eight.
    config->FireRate = 0.25f;
    MakeEnemy(config);
    LoadHelicopter({0, 0, 10});
    Seconds(2.1f);
    EXPECT_EQ(ObjectPool::Current().CountActive(bare), 0) << "every shot kept an object out of the pool";
    // One object after all those shots shows that each attempt gave its object back and the next
    // one used it again. A leak would show as active objects, a missing reuse as more inactive
    // ones.
    EXPECT_EQ(ObjectPool::Current().CountInactive(bare), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no enemy projectile"));
}

}  // namespace
