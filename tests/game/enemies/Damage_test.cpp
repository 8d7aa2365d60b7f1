/*
 * Checks how buildings, blasts and wrecks answer to damage, using objects and configs built in
 * code. A test sets up its objects, runs a frame so that they start, then hits them directly or
 * through AOEDamageUtility::Apply and reads back health, recorded hits, events or positions. The
 * destruction events and the GameController instance are static and outlive a test, so the Damage
 * fixture takes its handlers and the instance away at the end. The last suite instead loads small
 * JSON assets with bad values and expects the load to be refused with a message that names the
 * file and the field.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/damage/AOEDamageUtility.h"
#include "game/battle/damage/DamageableWreckPush.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/combat/camera/CameraShakeEvents.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/foundation/scenes/GameController.h"
#include "tests/game/enemies/FieldPoke.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using game::DamageData;
using game::WeaponTypes;

namespace {

// Counts the hits it takes; dies never.
class HitCounter final : public Behaviour, public game::IDamageable {
public:
    // Holds one entry per hit, in order, so a test can check both how often a target was hit and
    // with what amount.
    std::vector<float> hits;
    bool IsAlive() const override { return true; }
    bool ApplyDamage(DamageData d) override {
        hits.push_back(d.Amount);
        // ApplyDamage returns true only for a killing hit, so a target that cannot die always
        // answers false.
        return false;
    }
    void Kill() override {}
};

class Damage : public heli::test::EngineTest {
protected:
    ~Damage() override {
        game::DestructibleObject::OnObjectDestroyed.RemoveTarget(this);
        game::CameraShakeEvents::OnShakeFromImpact.RemoveTarget(this);
        game::GameController::ClearInstance();
    }

    // Config and collider are written by field name. The caller must do its remaining wiring and
    // then step a frame before the first hit, so that the building starts with everything in
    // place.
    game::DestructibleObject* Building(const AssetRef<game::BuildingConfig>& config, Vector3 at = Vec3::zero) {
        GameObject* go = GameObject::Create("Building");
        go->transform()->SetPosition(at);
        auto* collider = go->AddComponent<BoxCollider>();
        auto* b = go->AddComponent<game::DestructibleObject>();
        heli::test::Set(*b, "_config", config);
        heli::test::Set(*b, "_collider", collider);
        return b;
    }

    // With falloff off, each target reached takes the full maxDamage, which lets most tests
    // compare exact amounts. Only the AreaFalloff suite keeps the default.
    static AssetRef<game::AOEDamageConfig> Area(float radius, float maxDamage, bool falloff = true) {
        auto a = MakeAsset<game::AOEDamageConfig>();
        a->Radius = radius;
        a->MaxDamage = maxDamage;
        a->UseFalloff = falloff;
        a->TargetLayers = LayerMaskField::Everything();
        return a;
    }

    static HitCounter* Counter(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        // The small radius makes the target nearly a point, so whether a blast reaches it depends
        // on `at` to within 0.1 units.
        go->AddComponent<SphereCollider>()->SetRadius(0.1f);
        return go->AddComponent<HitCounter>();
    }

    // Creates the game controller before the helicopter and raises the load event by hand. The
    // returned transform lets a test hang further parts under the helicopter.
    Transform* LoadHelicopter(Vector3 at) {
        GameObject::Create("GameController")->AddComponent<game::GameController>();
        GameObject* heli = GameObject::Create("Helicopter");
        heli->transform()->SetPosition(at);
        auto* h = heli->AddComponent<game::Helicopter>();
        game::Helicopter::OnLoadHelicopter.Invoke(*h);
        return heli->transform();
    }
};

TEST_F(Damage, BuildingDiesOnTheHitThatTakesItToZeroAndOnlyOnce) {
    auto config = MakeAsset<game::BuildingConfig>();
    config->MaxHealth = 30.0f;
    auto* b = Building(config);
    Step();
    int destroyed = 0;
    game::DestructibleObject::OnObjectDestroyed.Add(
        Delegate<game::DestructibleObject&>::Closure(this, [&](game::DestructibleObject&) { ++destroyed; }));

    // Health goes from 30 to 20 to 10 on the first two hits, which are not kills; the third brings
    // it to 0.
    EXPECT_FALSE(b->ApplyDamage({WeaponTypes::MachineGun, 10.0f}));
    EXPECT_FALSE(b->ApplyDamage({WeaponTypes::MachineGun, 10.0f}));
    EXPECT_TRUE(b->ApplyDamage({WeaponTypes::MachineGun, 10.0f}));  // exactly 0 kills
    EXPECT_FALSE(b->IsAlive());
    EXPECT_FALSE(b->GetComponent<BoxCollider>()->enabled());
    // A dead building refuses further damage: the hit returns false and health stays at 0 instead
    // of turning negative. Kill on it raises no second event, so the count below stays at 1.
    EXPECT_FALSE(b->ApplyDamage({WeaponTypes::MachineGun, 10.0f}));
    EXPECT_FLOAT_EQ(b->CurrentHealth(), 0.0f);
    b->Kill();
    EXPECT_EQ(destroyed, 1);
}

// One row of the table: the weapons the building ignores, and whether a machine gun hit and then a
// blast should still lower its health.
struct IgnoreCase {
    const char* name;
    std::vector<WeaponTypes> ignored;
    bool machineGunHurts;
    bool areaHurts;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const IgnoreCase& c, std::ostream* os) { *os << c.name; }

class BuildingIgnores : public Damage, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(BuildingIgnores, IgnoredWeaponsLeaveHealthAndAreaDamageCountsAsAutoAimRocket) {
    auto config = MakeAsset<game::BuildingConfig>();
    config->IgnoredWeaponTypes = GetParam().ignored;
    auto* b = Building(config);
    Step();
    b->ApplyDamage({WeaponTypes::MachineGun, 10.0f});
    // MaxHealth is left at the config's default here, and 200 stands for that full health.
    // Changing the default means changing this number.
    EXPECT_EQ(b->CurrentHealth() < 200.0f, GetParam().machineGunHurts);
    const float before = b->CurrentHealth();
    // A blast carries no weapon of its own and arrives as AutoAimRocket. Ignoring only the machine
    // gun therefore still lets it through, and the third row needs both entries to stop it.
    game::AOEDamageUtility::Apply(Vec3::zero, Area(5.0f, 50.0f, false).Get(), nullptr);
    EXPECT_EQ(b->CurrentHealth() < before, GetParam().areaHurts);
}

INSTANTIATE_TEST_SUITE_P(Table, BuildingIgnores,
                         ::testing::Values(IgnoreCase{"Nothing", {}, true, true},
                                           IgnoreCase{"MachineGun", {WeaponTypes::MachineGun}, false, true},
                                           IgnoreCase{"MachineGunAndAutoAim",
                                                      {WeaponTypes::MachineGun, WeaponTypes::AutoAimRocket}, false,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Damage, BuildingBreaksIntoCellsThatFreezeAndGo) {
    auto config = MakeAsset<game::BuildingConfig>();
    config->MaxHealth = 1.0f;
    // Both delays count from the moment of breaking. After 66 frames (1.1 s) the cells are frozen
    // but still there; after 132 frames (2.2 s) they are gone, which would be too early if the 2 s
    // began only after the first delay.
    config->PhysicsDisableDelay = 1.0f;
    config->DestroyDelay = 2.0f;
    auto* b = Building(config);
    GameObject* intact = GameObject::Create("Intact", b->transform());
    GameObject* cells = GameObject::Create("Cells", b->transform());
    GameObject* cell = GameObject::Create("Cell", cells->transform());
    cell->AddComponent<BoxCollider>();
    auto* body = cell->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    // This child has neither a collider nor a Rigidbody, so it is not treated as a cell and must
    // outlive the clean-up, as must the container.
    GameObject* plain = GameObject::Create("Plain", cells->transform());
    heli::test::Set(*b, "_intactVisual", intact);
    heli::test::Set(*b, "_cellsContainer", cells);
    Step();
    // The building hides its cells when it starts; until it breaks only the intact visual shows.
    EXPECT_FALSE(cells->activeSelf());

    b->ApplyDamage({WeaponTypes::Rocket, 5.0f});
    EXPECT_FALSE(intact->activeSelf());
    EXPECT_TRUE(cells->activeSelf());
    EXPECT_FALSE(body->isKinematic());
    // The cell is about to be destroyed, and a raw pointer could not tell that afterwards. A Ref
    // tests false once its object is gone.
    Ref<GameObject> cellRef(cell), plainRef(plain);
    Step(66);  // 1.1 s
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(cell->GetComponent<BoxCollider>()->enabled());
    Step(66);
    EXPECT_FALSE(cellRef);
    EXPECT_TRUE(plainRef);
    EXPECT_TRUE(Ref<GameObject>(cells));
}

TEST_F(Damage, DestructionEffectsShakeTheCameraAndHitNeighboursButNotTheBuilding) {
    auto effects = MakeAsset<game::DestructionEffectsConfig>();
    effects->ShakeCamera = true;
    effects->ShakeIntensity = 2.5f;
    effects->DealAoeDamage = true;
    effects->AOEDamageConfig = Area(10.0f, 40.0f, false);
    auto config = MakeAsset<game::BuildingConfig>();
    config->MaxHealth = 1.0f;
    config->DestructionEffects = effects;
    auto* b = Building(config);
    auto* neighbour = Counter("Neighbour", {3, 0, 0});
    Step();
    std::vector<std::pair<float, float>> shakes;
    game::CameraShakeEvents::OnShakeFromImpact.Add(
        Delegate<float, float>::Closure(this, [&](float f, float d) { shakes.emplace_back(f, d); }));
    b->ApplyDamage({WeaponTypes::MachineGun, 1.0f});
    // The effects happen within ApplyDamage, with no frame in between. The first value is the
    // configured ShakeIntensity; the second is 1.0 although this test sets nothing for it.
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_FLOAT_EQ(shakes[0].first, 2.5f);
    EXPECT_FLOAT_EQ(shakes[0].second, 1.0f);
    EXPECT_EQ(neighbour->hits, std::vector<float>{40.0f});
}

TEST_F(Damage, ABlastSetOffByABlastLeavesTheFirstOneHittingTheRestOfItsList) {
    auto effects = MakeAsset<game::DestructionEffectsConfig>();
    effects->DealAoeDamage = true;
    effects->AOEDamageConfig = Area(2.0f, 40.0f, false);
    auto config = MakeAsset<game::BuildingConfig>();
    config->MaxHealth = 1.0f;
    config->DestructionEffects = effects;
    // The building's blast has radius 2 around x = 4. The inner counters lie 1.5 and 0.8 away from
    // it, a distance of 1.7, so it reaches them; from the origin they are about 5.56 away, outside
    // the outer radius of 5. InOuter is 3 from the origin but 7 from the building. Each counter is
    // thus in reach of exactly one blast.
    Building(config, {4, 0, 0});  // first in the outer blast's list: its death sets off the inner one
    auto* inOuter = Counter("InOuter", {-3, 0, 0});
    auto* inInner1 = Counter("InInner1", {5.5f, 0, 0.8f});
    auto* inInner2 = Counter("InInner2", {5.5f, 0, -0.8f});
    Step();
    game::AOEDamageUtility::Apply(Vec3::zero, Area(5.0f, 50.0f, false).Get(), nullptr);
    // The inner blast runs while the outer one is still going through its targets. If both shared
    // one result list, the inner search would overwrite the entries not yet visited, and InOuter
    // would miss its 50 or be hit twice.
    EXPECT_EQ(inOuter->hits, std::vector<float>{50.0f});
    EXPECT_EQ(inInner1->hits, std::vector<float>{40.0f});
    EXPECT_EQ(inInner2->hits, std::vector<float>{40.0f});
}

// An empty `hits` means that the target must not be hit at all, which is different from a hit with
// an amount of 0.
struct FalloffCase {
    const char* name;
    float distance;
    std::vector<float> hits;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const FalloffCase& c, std::ostream* os) { *os << c.name; }

class AreaFalloff : public Damage, public ::testing::WithParamInterface<FalloffCase> {};

TEST_P(AreaFalloff, DefaultCurveGivesFullAtTheCentreHalfAtHalfAndNothingAtTheRim) {
    auto* target = Counter("Target", {GetParam().distance, 0, 0});
    Step();
    game::AOEDamageUtility::Apply(Vec3::zero, Area(10.0f, 50.0f).Get(), nullptr);
    ASSERT_EQ(target->hits.size(), GetParam().hits.size());
    for (size_t i = 0; i < target->hits.size(); ++i) EXPECT_NEAR(target->hits[i], GetParam().hits[i], 1e-4f);
}

// At 10 units the target's collider spans 9.9 to 10.1 and so still touches the blast, yet no hit
// may arrive, because a target whose share has fallen to nothing is skipped. At 5 units the share
// is half of 50, measured to the centre of the target and not to its near side at 4.9.
INSTANTIATE_TEST_SUITE_P(Table, AreaFalloff,
                         ::testing::Values(FalloffCase{"Centre", 0.0f, {50.0f}}, FalloffCase{"Half", 5.0f, {25.0f}},
                                           FalloffCase{"Rim", 10.0f, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Damage, AreaDamageSkipsItsSourceAndTheHelicopterAndHitsOncePerCollider) {
    auto* source = Counter("Source", Vec3::zero);
    Transform* heli = LoadHelicopter({1, 0, 0});
    // The hull is a child with a collider and an IDamageable of its own, so the test shows that
    // the exception covers the parts below the helicopter and not just its root.
    GameObject* heliPart = GameObject::Create("Hull", heli);
    heliPart->AddComponent<SphereCollider>();
    auto* heliHealth = heliPart->AddComponent<HitCounter>();
    auto* twoColliders = Counter("Two", {2, 0, 0});
    twoColliders->gameObject()->AddComponent<BoxCollider>();
    Step();
    game::AOEDamageUtility::Apply(Vec3::zero, Area(5.0f, 10.0f, false).Get(), source->gameObject());
    EXPECT_TRUE(source->hits.empty());
    EXPECT_TRUE(heliHealth->hits.empty());
    // The target carries a sphere and a box, and each collider in reach brings its own hit of 10.
    // An object with more colliders therefore takes more from the same blast.
    EXPECT_EQ(twoColliders->hits, (std::vector<float>{10.0f, 10.0f}));
}

TEST_F(Damage, AreaDamageWithoutAConfigDoesNothing) {
    // The target stands at the centre of the blast, so distance cannot be the reason that it stays
    // unhurt.
    auto* target = Counter("Target", Vec3::zero);
    Step();
    game::AOEDamageUtility::Apply(Vec3::zero, nullptr, nullptr);
    EXPECT_TRUE(target->hits.empty());
}

class WreckPush : public Damage {
protected:
    game::DamageableWreckPush* Wreck(Vector3 at) {
        auto table = MakeAsset<game::DamageableWreckPushConfig>();
        // Each row holds a weapon, the push distance per hit in units, and the share of the angle
        // towards the push direction that the wreck turns. Row order matters, because the first
        // row also serves weapons that are not listed.
        table->Data = {{WeaponTypes::Rocket, 4.0f, 0.5f}, {WeaponTypes::MachineGun, 1.0f, 0.0f}};
        GameObject* go = GameObject::Create("Wreck");
        go->transform()->SetPosition(at);
        auto* w = go->AddComponent<game::DamageableWreckPush>();
        heli::test::Set(*w, "_pushConfig", table);
        return w;
    }
};

TEST_F(WreckPush, HitsPushAwayFromTheHelicopterUpTo30UnitsOnTheGround) {
    LoadHelicopter({0, 20, 0});
    auto* w = Wreck({5, 1, 0});
    Step();
    // Forty pushes of 1 unit would carry the wreck from x = 5 to 45, but it stops 30 units from
    // its start, at 35. The helicopter is 19 units higher, yet y stays at 1, so the push direction
    // is flattened to the ground. The amount of damage plays no part, and no hit counts as a kill.
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(w->ApplyDamage({WeaponTypes::MachineGun, 100.0f}));
    EXPECT_TRUE(NearlyEqual(w->transform()->position(), Vector3(35, 1, 0)));
    EXPECT_TRUE(w->IsAlive());
    EXPECT_FLOAT_EQ(w->CurrentHealth(), 100.0f);
    w->Kill();
    EXPECT_TRUE(w->IsAlive());
}

TEST_F(WreckPush, AnUnlistedWeaponUsesTheFirstRowAndTurnsTheWreck) {
    LoadHelicopter({0, 0, 0});
    auto* w = Wreck({0, 0, 5});  // facing +z, pushed along +z: no turn
    Step();
    // AutoAimRocket has no row, so the Rocket row applies and its 4 units move the wreck from z =
    // 5 to 9.
    w->ApplyDamage({WeaponTypes::AutoAimRocket, 1.0f});
    EXPECT_TRUE(NearlyEqual(w->transform()->position(), Vector3(0, 0, 9)));
    w->transform()->SetRotation(Euler(0, 90, 0));  // facing +x: the push along +z is 90 degrees left
    w->ApplyDamage({WeaponTypes::Rocket, 1.0f});
    // Half of the 90 degree difference is taken up by one hit, so the heading goes from 90 to 45.
    EXPECT_NEAR(w->transform()->eulerAngles().y, 90.0f - 45.0f, 1e-3f);
}

TEST_F(WreckPush, AHelicopterRightAboveOrMissingPushesNothing) {
    auto* alone = Wreck({3, 0, 0});
    Step();
    // No helicopter has been loaded yet, so there is nothing to push away from. This half must
    // come before LoadHelicopter below.
    alone->ApplyDamage({WeaponTypes::Rocket, 1.0f});
    EXPECT_TRUE(NearlyEqual(alone->transform()->position(), Vector3(3, 0, 0)));
    // On the ground the helicopter is only 0.01 units away, too little to give a direction, so the
    // hit moves nothing even though 30 units of height lie between them.
    LoadHelicopter({3.01f, 30, 0});
    alone->ApplyDamage({WeaponTypes::Rocket, 1.0f});
    EXPECT_TRUE(NearlyEqual(alone->transform()->position(), Vector3(3, 0, 0)));
}

// `file` is the JSON text of the asset, not a path; `field` is the name that the reported problem
// has to contain.
struct RefusedCase {
    const char* name;
    const char* file;
    const char* field;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedAssets : public heli::test::EngineTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAssets, LoadingNamesTheFileAndTheField) {
    heli::test::TempAssetRoot root("refused");
    root.Write("bad.json", GetParam().file);
    const auto result = AssetDatabase::LoadAsset("bad.json");
    EXPECT_FALSE(result.asset);
    // This must be fatal because the next line reads the first problem, the only one whose text is
    // checked.
    ASSERT_FALSE(result.problems.empty());
    const std::string text = result.problems.front().ToString();
    EXPECT_NE(text.find("bad.json"), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().field), std::string::npos) << text;
}

// A radius has to be above zero, so 0 is refused as well as -1. An empty push table is refused
// because an unlisted weapon falls back to the first row, which then would not exist.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedAssets,
    ::testing::Values(RefusedCase{"ZeroRadius", R"({"type": "AOEDamageConfig", "fields": {"Radius": 0}})", "Radius"},
                      RefusedCase{"NegativeRadius", R"({"type": "AOEDamageConfig", "fields": {"Radius": -1}})", "Radius"},
                      RefusedCase{"EmptyPushTable", R"({"type": "DamageableWreckPushConfig", "fields": {"Data": []}})",
                                  "Data"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
