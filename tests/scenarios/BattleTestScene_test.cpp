// The shipped Battle_Test_Scene, played into from the start-up scene: its enemies register,
// show on the radar, start clear of each other and of the arena, are heard when they fire and
// die, lose their health bars when they go, and the boats bob their models; the helicopter's
// crash takes its weapons along and is heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Enum.h"
#include "engine/data/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/damage/DestructibleObject.h"
#include "game/battle/enemies/Enemy.h"
#include "game/battle/enemies/EnemyRegistry.h"
#include "game/battle/enemies/healthbars/EnemyHealthBarCanvas.h"
#include "game/combat/health/HelicopterDeathHandler.h"
#include "game/combat/health/HelicopterHealth.h"
#include "game/combat/health/HelicopterHealthImpactConfig.h"
#include "game/combat/radar/RadarMarker.h"
#include "game/combat/radar/RadarSystem.h"
#include "game/combat/radar/RadarView.h"
#include "game/combat/weapons/WeaponSlot.h"
#include "game/interface/windows/AdPause.h"
#include "game/monetization/AdsSystem.h"
#include "tests/game/helicopter/HelicopterScene.h"
#include "tests/support/UiTap.h"

using namespace engine;
using heli::test::InScene;

namespace {

// Has to agree with heli::test::Dt, which SetUp installs as the frame delta; if the two differ,
// Seconds and the frame loops below cover another span than they say.
constexpr int FramesPerSecond = 60;

// Plays from the start-up scene into the shipped battle scene for each test, so the tests see the
// enemies, canvases and radar as the scene files place them rather than ones built by hand.
class BattleTestScene : public heli::test::HelicopterTest {
protected:
    // A fatal failure here makes gtest skip the test body, which is why the tests use helicopter
    // without checking it again.
    void SetUp() override {
        rt().SetFrameDelta(heli::test::Dt);
        helicopter = PlayInto("Battle_Test_Scene");
        ASSERT_NE(helicopter, nullptr);
        // Comes after PlayInto so that sounds from loading and entering the scene are not counted
        // by Heard.
        AudioRecorder::Clear();
    }

    // Adding 0.5 before the cast rounds to the nearest frame, so a float product just under a
    // whole number does not lose one: 0.6 s gives 36 frames, 0.25 s gives 15.
    void Seconds(float s) { Step(static_cast<int>(s * FramesPerSecond + 0.5f)); }

    // Returns a copy, so a test can kill enemies while walking the list even though the registry
    // changes underneath. References whose enemy is gone are dropped by TryGet.
    static std::vector<game::Enemy*> Alive() {
        std::vector<game::Enemy*> enemies;
        for (const auto& ref : game::EnemyRegistry::AliveEnemies())
            if (game::Enemy* e = ref.TryGet()) enemies.push_back(e);
        return enemies;
    }

    // Gives the first match in registry order and null when no such enemy is alive, so callers
    // assert on the result before using it.
    static game::Enemy* OfType(game::EnemyTypes type) {
        for (game::Enemy* e : Alive())
            if (e->Config()->Type == type) return e;
        return nullptr;
    }

    // Counts by clip name since the last Clear, so clips that share a name are counted together. A
    // null clip counts as zero, which lets callers sum over lists with empty entries.
    static int Heard(const AudioClipRef& clip) { return clip ? AudioRecorder::Count(clip->name()) : 0; }

    game::Helicopter* helicopter = nullptr;
};

TEST_F(BattleTestScene, EveryEnemyRegistersAndShowsOnTheRadarWithItsMarker) {
    // Gives the scene 36 frames to register its enemies and build the radar icons before they are
    // looked up.
    Seconds(0.6f);
    EXPECT_EQ(game::EnemyRegistry::StartingEnemyCount(), 10);
    std::map<std::string, int> kinds;
    for (game::Enemy* e : Alive()) ++kinds[std::string(EnumName(e->Config()->Type))];
    // Ten enemies in nine kinds with two soldiers means one enemy of each other kind: 8 + 2 = 10.
    // The size is checked before the lookup below because operator[] would add a missing "Soldier"
    // with count zero.
    EXPECT_EQ(kinds.size(), 9u);
    EXPECT_EQ(kinds["Soldier"], 2);

    const auto views = InScene<game::RadarView>();
    ASSERT_EQ(views.size(), 1u);
    const auto& listed = game::RadarSystem::Markers();
    for (game::Enemy* e : Alive()) {
        // Follows the marker through the whole chain: the enemy holds it, it is active and valid,
        // the radar system lists it, and the view has made an icon for it. A break at one link
        // fails its own line with the enemy's name.
        game::RadarMarker* marker = e->Marker();
        ASSERT_NE(marker, nullptr) << e->name();
        EXPECT_TRUE(marker->gameObject()->activeInHierarchy()) << e->name();
        EXPECT_TRUE(marker->IsValid()) << e->name();
        EXPECT_EQ(marker->MarkerType(), game::RadarMarkerType::Enemy) << e->name();
        EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const auto& m) { return m.Is(marker); })) << e->name();
        EXPECT_NE(views.front()->ViewOf(marker), nullptr) << e->name() << " has no icon";
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(BattleTestScene, TheAdBreakNoticeShowsOverTheMissionAndItsContinueTakesItAway) {
    Seconds(1.0f);
    const auto notices = InScene<game::AdPause>();
    ASSERT_EQ(notices.size(), 1u) << "the mission scene carries the notice";
    game::AdPause& notice = *notices.front();
    // Raises the request directly instead of waiting for whatever normally triggers it. No frame
    // runs before the next check, so the notice has to open within the call itself.
    game::AdsSystem::OnNeedToShowAdPause.Invoke();
    ASSERT_TRUE(notice.IsActive());
    EXPECT_TRUE(notice.GetComponent<Canvas>()->enabled());
    // 72 frames, by which time the canvas group must have reached full opacity.
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(notice.GetComponent<CanvasGroup>()->alpha(), 1.0f);
    // Compared with the localized text, not a literal, so the test does not depend on the language
    // in use.
    EXPECT_EQ(GameObject::Find("AdPauseHeader")->GetComponent<Text>()->text(), Localization::Get("AdPause_Header"));
    const auto* button = GameObject::Find("AdPauseContinueButton")->GetComponent<RectTransform>();
    // Taps at a screen position rather than calling the button's handler, so the input route to
    // the button is tested too. The lambda lets the helper advance frames during the tap.
    heli::test::TapAt(heli::test::ScreenCentre(*button), [this] { Step(); });
    EXPECT_FALSE(notice.IsActive()) << "the tap reached the notice's button";
    EXPECT_FALSE(notice.GetComponent<Canvas>()->enabled());
}

// One row of the table: the prefab to spawn and the marker type it must carry. The name also
// becomes the test's suffix, so it must be unique and made of letters and digits.
struct RadarItemCase {
    const char* name;
    const char* prefab;
    game::RadarMarkerType type;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const RadarItemCase& c, std::ostream* os) { *os << c.name; }

// BattleTestScene already brings in the gtest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring that base in a second time.
class RadarItems : public BattleTestScene, public ::testing::WithParamInterface<RadarItemCase> {};

TEST_P(RadarItems, ShowOnTheRadarAsTheirKind) {
    const PrefabRef prefab = AssetDatabase::LoadPrefabRef(GetParam().prefab);
    ASSERT_TRUE(prefab);
    GameObject* item = Instantiate(prefab, Vector3(10.0f, 0.0f, -10.0f), QuaternionIdentity);
    // The marker and its icon are expected within two frames of spawning.
    Step(2);
    const auto markers = item->GetComponentsInChildren<game::RadarMarker>();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers.front()->MarkerType(), GetParam().type);
    const auto views = InScene<game::RadarView>();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NE(views.front()->ViewOf(markers.front()), nullptr) << "no icon";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RadarItems,
    ::testing::Values(RadarItemCase{"Fuel", "prefabs/pickups/FuelPickup.json", game::RadarMarkerType::Fuel},
                      RadarItemCase{"Medkit", "prefabs/pickups/HealthPickup.json", game::RadarMarkerType::Medkit},
                      RadarItemCase{"Weapon", "prefabs/pickups/WeaponPickup.json", game::RadarMarkerType::Weapon},
                      RadarItemCase{"FinishBase", "prefabs/mission/FinishBase.json",
                                    game::RadarMarkerType::FinishBase}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs no frames after SetUp, so it judges the positions the enemies have on entering the scene,
// before they move further.
TEST_F(BattleTestScene, NoEnemyStartsInsideAnotherCollider) {
    // Triggers are left out because they are meant to be entered, and inactive or disabled
    // colliders because they block nothing.
    std::vector<Collider*> solid;
    for (Collider* c : InScene<Collider>())
        if (c->gameObject()->activeInHierarchy() && c->enabled() && !c->isTrigger()) solid.push_back(c);
    std::vector<std::string> overlaps;
    for (game::Enemy* e : Alive()) {
        for (Collider* own : e->GetComponents<Collider>()) {
            for (Collider* other : solid) {
                // The enemy's own colliders are in the solid list as well; without this skip the
                // parts of one enemy would be reported against each other.
                if (other->transform()->IsChildOf(e->transform())) continue;
                Vector3 direction;
                float distance = 0.0f;
                const Transform& a = *own->transform();
                const Transform& b = *other->transform();
                // Resting on the ground is touching, not overlapping.
                if (Physics::ComputePenetration(*own, a.position(), a.rotation(), *other, b.position(), b.rotation(),
                                                direction, distance) &&
                    distance > 0.05f)
                    overlaps.push_back(e->name() + " in " + other->name());
            }
        }
    }
    // Comparing with an empty list makes a failure print the offending pairs. Two enemies that
    // overlap can appear twice, once from each side.
    EXPECT_EQ(overlaps, std::vector<std::string>{});
}

TEST_F(BattleTestScene, ShotsDeathsHitsAndCollapsesAreHeard) {
    Seconds(3.0f);
    // A sum over enemies, not a number of shots: a clip shared by two enemies is added twice. That
    // does no harm, as the check below asks just for more than zero.
    int shots = 0;
    for (game::Enemy* e : Alive())
        for (const AudioClipRef& clip : e->Config()->ShotClips) shots += Heard(clip);
    EXPECT_GT(shots, 0) << "the enemies in range fired silently";

    game::HelicopterHealth* health = helicopter->Health();
    ASSERT_NE(health, nullptr);
    const auto feedback =
        AssetDatabase::Load<game::HelicopterHealthImpactConfig>("configs/helicopters/HelicopterHealthImpact.json");
    ASSERT_TRUE(feedback);
    int hits = 0;
    health->ApplyDamage({game::WeaponTypes::MachineGun, 1.0f});
    for (const AudioClipRef& clip : feedback->HitClips) hits += Heard(clip);
    EXPECT_GT(hits, 0) << "a hit on the helicopter was silent";

    // One at a time, so no death hides behind the repeat guard of another with the same sound.
    for (game::Enemy* e : Alive()) {
        // The list was taken before the loop, and frames run between kills, so an enemy may have
        // died in the meantime and would make no new death sound.
        if (!e->IsAlive()) continue;
        const AudioClipRef death = e->Config()->DeathSound;
        ASSERT_TRUE(death) << e->name() << " has no death sound";
        // Enemies can share a death clip, so the count must grow from its value just before the
        // blow; a plain test for more than zero would pass on an earlier death.
        const int before = Heard(death);
        e->ApplyDamage({game::WeaponTypes::Rocket, 100000.0f});
        EXPECT_GT(Heard(death), before) << e->name() << " died silently";
        Seconds(0.25f);
    }
    for (game::DestructibleObject* building : InScene<game::DestructibleObject>()) {
        // No particular clip is expected, so any new entry counts. The number is read again right
        // after the damage, with no frame between, which keeps sounds from later updates out of
        // it.
        const int before = AudioRecorder::Entries().size();
        building->ApplyDamage({game::WeaponTypes::Rocket, 100000.0f});
        EXPECT_GT(static_cast<int>(AudioRecorder::Entries().size()), before) << building->name() << " fell silently";
        Seconds(0.25f);
    }
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(BattleTestScene, AnEnemyDestroyedWithoutDyingTakesItsBarAlong) {
    const auto canvases = InScene<game::EnemyHealthBarCanvas>();
    ASSERT_EQ(canvases.size(), 1u);
    game::EnemyHealthBarCanvas& canvas = *canvases.front();
    game::Enemy* soldier = OfType(game::EnemyTypes::Soldier);
    ASSERT_NE(soldier, nullptr);
    // A light hit, enough to bring up the health bar without relying on the death path.
    soldier->ApplyDamage({game::WeaponTypes::MachineGun, 1.0f});
    game::EnemyInfoView* bar = canvas.BarOf(*soldier);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShown());
    const size_t bars = canvas.BarCount();
    // Keeps a reference that can be asked whether the object still exists; the raw bar pointer
    // must not be used once the soldier has been destroyed.
    const Ref<GameObject> barObject(bar->gameObject());

    // Removes the object without lethal damage, so the bar has to notice the loss of its owner by
    // itself. Two frames are allowed for that.
    Object::Destroy(soldier->gameObject());
    Step(2);
    EXPECT_EQ(canvas.BarCount(), bars - 1);
    EXPECT_FALSE(barObject) << "the bar stayed on screen";
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(BattleTestScene, BoatsAndShipsFloatTheirModelsAndARoutedBoatBobsThem) {
    for (game::EnemyTypes type : {game::EnemyTypes::Boat, game::EnemyTypes::Ship}) {
        game::Enemy* boat = OfType(type);
        ASSERT_NE(boat, nullptr);
        Transform* body = boat->transform()->Find("FloatingBody");
        ASSERT_NE(body, nullptr);
        // The aim transform has to sit below FloatingBody, or the model would bob while the turret
        // stayed level.
        EXPECT_TRUE(boat->AimTransform()->IsChildOf(body)) << EnumName(type) << "'s turret does not float";
    }
    // The ship stands (no route), and a boat without a route does no per-frame work.
    game::Enemy* boat = OfType(game::EnemyTypes::Boat);
    Transform* turret = boat->AimTransform();
    // Both start beyond any real height, so the first frame sets low and high alike.
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 2 * FramesPerSecond; ++frame) {
        Step();
        // Measured against the boat's root, so a rise of the whole boat does not pass for bobbing.
        // Heights between 1.00 and 1.15 would give 0.15 and pass the 0.1 limit.
        const float height = turret->position().y - boat->transform()->position().y;
        low = std::min(low, height);
        high = std::max(high, height);
    }
    EXPECT_GT(high - low, 0.1f) << "the boat's model does not bob";
}

TEST_F(BattleTestScene, TheCrashTakesTheWeaponsAlongAndTheWreckIsHeard) {
    auto* handler = helicopter->GetComponent<game::HelicopterDeathHandler>();
    ASSERT_NE(handler, nullptr);
    // The argument true includes inactive slots, so weapons that are not in use must go down with
    // the wreck too. They are collected before the crash, while they still belong to the intact
    // helicopter.
    const std::vector<game::WeaponSlot*> slots = helicopter->GetComponentsInChildren<game::WeaponSlot>(true);
    ASSERT_EQ(slots.size(), 3u);
    Rigidbody* body = helicopter->GetComponentInChildren<Rigidbody>();
    ASSERT_NE(body, nullptr);
    Transform* shadow = helicopter->transform()->Find("ShadowBlob");
    ASSERT_NE(shadow, nullptr);

    // Death is handled inside this call: the dead state and the slots' new parent are checked
    // before another frame runs.
    helicopter->Health()->ApplyDamage({game::WeaponTypes::MachineGun, 100000.0f});
    ASSERT_TRUE(handler->IsDead());
    for (game::WeaponSlot* slot : slots) EXPECT_EQ(slot->transform()->parent(), body->transform()) << slot->name();
    // Capped at 600 frames, so a wreck that never reaches the ground fails the assertion below
    // instead of hanging the run.
    for (int frame = 0; frame < 10 * FramesPerSecond && !handler->IsExplodeOnGround(); ++frame) Step();
    ASSERT_TRUE(handler->IsExplodeOnGround());
    // One more frame lets the shadow catch up with the body's final position.
    Step();
    EXPECT_LT(Distance(shadow->position(), body->transform()->position()), 1e-3f) << "the shadow stayed behind";
    // Exactly one, so a crash sound that repeats on further contacts fails as well as a missing
    // one.
    EXPECT_EQ(AudioRecorder::Count("HelicopterCrash"), 1);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

}  // namespace
