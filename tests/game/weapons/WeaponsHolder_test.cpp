// The holder: loading from the save record, empty slots, the automatic change after a reload
// starts, locks and pickups, the random ready weapon and the end of the mission.
#include <gtest/gtest.h>

#include <ostream>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/MissionController.h"
#include "game/foundation/WeaponsListSO.h"
#include "game/foundation/WeaponsOverallListSO.h"
#include "game/foundation/save/HelicopterSaveData.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "game/interface/weapons/WeaponListUI.h"
#include "tests/game/weapons/WeaponsScene.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using game::WeaponTypes;

namespace {

// Shared base for the holder tests. The slots, weapons, recorded shots and captured log come from
// WeaponsScene; what is added here is the loop in which a proposed weapon change is answered by a
// choice.
class HolderTest : public heli::test::WeaponsScene {
protected:
    // Stands in for the weapon buttons and the bar: a proposal comes back as the bar's choice.
    void AnswerProposals() {
        // The proposal is recorded before the choice is passed on, so the stored frame is the one
        // in which the holder raised it. Tests that want proposals answered must call this before
        // the reload they wait for.
        game::WeaponsHolder::OnAutoChangeWeapon.Add(Delegate<WeaponTypes>::Closure(this, [this](WeaponTypes t) {
            proposals.push_back({Time::frameCount(), t});
            game::WeaponListUI::OnUpdateActiveWeapon.Invoke(t);
        }));
    }
    // OnAutoChangeWeapon is static and outlives the fixture, while the closure holds this. Left
    // registered, it would run on a destroyed object in a later test.
    ~HolderTest() override { game::WeaponsHolder::OnAutoChangeWeapon.RemoveTarget(this); }
    // Frame number and proposed type, in order of arrival, so a test can check both the delay and
    // the choice.
    std::vector<std::pair<int, WeaponTypes>> proposals;
};

TEST_F(HolderTest, LoadsTheSelectedModelOfEachTypeAtItsLevelAndActivatesTheFirst) {
    auto overall = MakeAsset<game::WeaponsOverallListSO>();
    overall->MachineGuns = MakeAsset<game::WeaponsListSO>();
    overall->MachineGuns->Weapons = {gun};
    overall->Rockets = MakeAsset<game::WeaponsListSO>();
    overall->Rockets->Weapons = {rocket};
    overall->AutoAimRockets = MakeAsset<game::WeaponsListSO>();
    overall->AutoAimRockets->Weapons = {homing};
    Build();
    // The list has to be set before Load, because the record holds model numbers and levels while
    // the settings to build from come from this list.
    holder->SetList(overall);
    game::HelicopterSaveData record;
    record.GetWeaponData(WeaponTypes::MachineGun).Unlock(0);
    // Levels are kept per model: 3 is stored for model 0, and both the slot and the weapon built
    // from it must report that same 3.
    record.GetWeaponData(WeaponTypes::MachineGun).SetLevel(0, 3);
    record.GetWeaponData(WeaponTypes::Rocket).Unlock(0);
    record.GetWeaponData(WeaponTypes::AutoAimRocket).Unlock(0);
    holder->Load(record);
    ASSERT_NE(WeaponOf(0), nullptr);
    EXPECT_EQ(slots[0]->Level(), 3);
    EXPECT_EQ(WeaponOf(0)->Level(), 3);
    EXPECT_TRUE(WeaponOf(0)->IsActive());
    EXPECT_FALSE(WeaponOf(1)->IsActive());
    EXPECT_EQ(holder->GetActiveWeapon(), WeaponOf(0));
    EXPECT_FLOAT_EQ(holder->GetActiveRadius(), 30.0f);
}

TEST_F(HolderTest, SlotWithoutSettingsStaysEmptyAndIsSkipped) {
    Build();
    // The slots are loaded one by one, without the holder's own Load, so that a single slot can be
    // left without settings while its neighbours get theirs.
    slots[0]->Load(nullptr, 0);  // the machine gun's settings are missing
    slots[1]->Load(rocket, 0);
    slots[2]->Load(homing, 0);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "the slot stays empty"));
    EXPECT_TRUE(slots[0]->IsEmpty());
    EXPECT_EQ(holder->GetActiveWeapon(), WeaponOf(1));  // the first loaded one
    Aim();
    // Choosing the type of the empty slot still switches the rocket off, although no weapon is
    // there to take over.
    game::WeaponListUI::OnUpdateActiveWeapon.Invoke(WeaponTypes::MachineGun);
    EXPECT_FALSE(WeaponOf(1)->IsActive());
    game::TutorialStageConfig stage;
    // The lock list names the empty slot first. It has to be passed over without ending the walk,
    // or the rocket after it would stay unlocked.
    stage.LockedWeapons = {WeaponTypes::MachineGun, WeaponTypes::Rocket};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    EXPECT_TRUE(WeaponOf(1)->IsLocked());
    EXPECT_FLOAT_EQ(holder->GetActiveRadius(), 30.0f);
    // Landing and the frames after it walk over the empty slot again. Beyond the landing flag
    // there is nothing to compare: getting through the steps is the check.
    holder->StartLanding();
    EXPECT_TRUE(holder->IsLanding());
    Step(5);
}

TEST_F(HolderTest, NoSlotsMeansNoRangeLimitAndNoCrash) {
    Build();
    holder->SetSlots({});
    game::HelicopterSaveData record;
    holder->Load(record);
    EXPECT_EQ(holder->GetActiveWeapon(), nullptr);
    // Without an active weapon the radius is infinite rather than zero, so a distance compared
    // with it is within range.
    EXPECT_TRUE(std::isinf(holder->GetActiveRadius()));
    // MachineGun is the answer when no ready weapon is found, so callers get a valid type even
    // from a holder without slots.
    EXPECT_EQ(holder->GetFirstReadyWeapon(), WeaponTypes::MachineGun);
}

TEST_F(HolderTest, ActiveReloadProposesAnotherWeaponAQuarterSecondLaterThroughTheBar) {
    // Equal ends pin the magazine to two shots, which brings the gun's reload well inside the 40
    // frames stepped below.
    gun->MagazineCapacity = {2, 2};
    Build();
    AnswerProposals();
    // Stays at -1 until the gun reloads. The test in the closure keeps the first reload, so a
    // second one within the 40 frames cannot shift the measured delay.
    int reloadFrame = -1;
    game::Weapon::OnStartReloading.Add(Delegate<WeaponTypes>::Closure(this, [&](WeaponTypes t) {
        if (t == WeaponTypes::MachineGun && reloadFrame < 0) reloadFrame = Time::frameCount();
    }));
    LoadWeapons();
    Aim();
    Step(40);
    ASSERT_GT(reloadFrame, 0);
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].first - reloadFrame, 16);  // 0.25 s at 1/64 s
    // Slots 1 and 2 are both ready here. A search from the front would meet the rocket in slot 1
    // first; from the back it meets the homing rocket in slot 2.
    EXPECT_EQ(proposals[0].second, WeaponTypes::AutoAimRocket) << "searched from the last slot";
    EXPECT_TRUE(WeaponOf(2)->IsActive());
    EXPECT_FALSE(WeaponOf(0)->IsActive());
    EXPECT_FALSE(ShotFrames(WeaponTypes::AutoAimRocket).empty());
    // The closure refers to the local reloadFrame, and the fixture's destructor clears a different
    // event, so this one is removed before the function returns.
    game::Weapon::OnStartReloading.RemoveTarget(this);
}

TEST_F(HolderTest, NoProposalWhenEveryOtherWeaponReloadsOrIsLocked) {
    // With one shot per magazine the gun goes into reload after its first shot. The rocket is then
    // reloading and the homing rocket locked, which leaves no candidate.
    gun->MagazineCapacity = {1, 1};
    Build();
    AnswerProposals();
    LoadWeapons();
    game::WeaponSlotUI::OnReloadClick.Invoke(WeaponTypes::Rocket);
    game::TutorialStageConfig stage;
    stage.LockedWeapons = {WeaponTypes::AutoAimRocket};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    Aim();
    Step(40);
    EXPECT_TRUE(proposals.empty());
}

TEST_F(HolderTest, NoProposalWhileTheActiveWeaponIsReady) {
    Build();
    AnswerProposals();
    LoadWeapons();
    game::WeaponSlotUI::OnReloadClick.Invoke(WeaponTypes::Rocket);  // an inactive one reloads
    // Twenty frames outlast the 16 after which a reload of the active weapon is answered, so the
    // empty list means that the rocket's reload started no change.
    Step(20);
    EXPECT_TRUE(proposals.empty());
}

TEST_F(HolderTest, LockedWeaponFreezesAndHidesUntilAPickup) {
    Build();
    std::vector<std::string> events;
    game::WeaponsHolder::OnLockWeapon.Add(
        Delegate<WeaponTypes>::Closure(this, [&](WeaponTypes t) { events.push_back("lock " + std::string(EnumName(t))); }));
    game::WeaponsHolder::OnUnlockWeapon.Add(Delegate<WeaponTypes>::Closure(
        this, [&](WeaponTypes t) { events.push_back("unlock " + std::string(EnumName(t))); }));
    LoadWeapons();
    Aim();
    game::TutorialStageConfig stage;
    stage.LockedWeapons = {WeaponTypes::MachineGun};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    EXPECT_TRUE(WeaponOf(0)->IsLocked());
    // The target is already aimed at, so it is the lock that holds the gun back for these 30
    // frames. Once it is lifted, shots must appear within 10.
    Step(30);
    EXPECT_TRUE(shots.empty());
    holder->OnWeaponPickup(*rocket);  // not locked: still announced
    holder->OnWeaponPickup(*gun);
    EXPECT_FALSE(WeaponOf(0)->IsLocked());
    Step(10);
    EXPECT_FALSE(shots.empty());
    // The rocket's unlock is listed although it was not locked: a pickup is announced whatever the
    // lock state, and in call order.
    const std::vector<std::string> expected = {"lock MachineGun", "unlock Rocket", "unlock MachineGun"};
    EXPECT_EQ(events, expected);
    game::WeaponsHolder::OnLockWeapon.RemoveTarget(this);
    game::WeaponsHolder::OnUnlockWeapon.RemoveTarget(this);
}

TEST_F(HolderTest, FirstReadyWeaponIsSearchedFromEitherEndAtRandom) {
    Build();
    LoadWeapons();
    std::set<WeaponTypes> seen;
    // With all three ready, a search from the front stops at slot 0 and one from the back at slot
    // 2, so the rocket in the middle cannot come up. The many draws make it very unlikely that one
    // end is missed.
    for (int i = 0; i < 200; ++i) seen.insert(holder->GetFirstReadyWeapon());
    EXPECT_EQ(seen, (std::set<WeaponTypes>{WeaponTypes::MachineGun, WeaponTypes::AutoAimRocket}));
    // Now every slot reloads and neither direction finds anything. The result is MachineGun
    // whichever end was drawn, so 20 draws must agree.
    for (int s = 0; s < 3; ++s) game::WeaponSlotUI::OnReloadClick.Invoke(slots[static_cast<size_t>(s)]->Type());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(holder->GetFirstReadyWeapon(), WeaponTypes::MachineGun);
}

enum class End { Won, Lost, Landed };
struct EndCase {
    const char* name;
    End end;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndTest : public HolderTest, public ::testing::WithParamInterface<EndCase> {
protected:
    // A won or lost mission reaches the holder through static events, a landing through a direct
    // call. All three must have the same effect on the weapons.
    void Finish() {
        switch (GetParam().end) {
            case End::Won: game::MissionController::OnMissionCompleted.Invoke(); break;
            case End::Lost: game::MissionController::OnMissionFailed.Invoke(game::LoseReasonTypes::EmptyFuel); break;
            case End::Landed: holder->StartLanding(); break;
        }
    }
};

TEST_P(EndTest, EveryWeaponStaysOffAfterTheEndWhateverIsChosenLater) {
    gun->MagazineCapacity = {2, 2};
    Build();
    AnswerProposals();
    LoadWeapons();
    Aim();
    // The gun's reload starts just before the end: its automatic change is answered after it.
    for (int i = 0; i < 40 && !WeaponOf(0)->IsReloading(); ++i) Step();
    // The loop above also ends after 40 frames without a reload. In that case no change would be
    // pending at the end of the mission and the checks below would prove nothing.
    ASSERT_TRUE(WeaponOf(0)->IsReloading());
    Finish();
    // Checked before another frame is stepped: the weapons go off within the ending call itself,
    // not at the next update.
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(WeaponOf(s)->IsActive());
    const size_t before = shots.size();
    Step(30);
    // The change that was pending at the end is still proposed, and the fixture answers it with a
    // choice. The holder has to ignore that choice; it does not hold the proposal back.
    EXPECT_EQ(proposals.size(), 1u);
    // A late tap or weapon pickup comes back through the bar too.
    game::WeaponListUI::OnUpdateActiveWeapon.Invoke(WeaponTypes::Rocket);
    holder->OnWeaponPickup(*homing);
    game::WeaponListUI::OnUpdateActiveWeapon.Invoke(WeaponTypes::AutoAimRocket);
    // At 64 frames a second this is about 1.4 s, time for a wrongly activated weapon to show
    // itself by firing.
    Step(90);
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(WeaponOf(s)->IsActive());
    EXPECT_EQ(shots.size(), before);
}

// The last argument turns the row's name into the test's suffix, as in
// Ends/EndTest.EveryWeaponStaysOffAfterTheEndWhateverIsChosenLater/Landed. Such names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Ends, EndTest,
                         ::testing::Values(EndCase{"MissionWon", End::Won}, EndCase{"MissionLost", End::Lost},
                                           EndCase{"Landed", End::Landed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HolderTest, TheBarsChoiceActivatesThatTypeOnly) {
    Build();
    LoadWeapons();
    std::vector<WeaponTypes> activated;
    // Subscribed after LoadWeapons, so an activation during loading does not enter the list.
    // Exactly one entry is expected afterwards: switching the gun off must not raise the event.
    game::Weapon::OnActivateWeapon.Add(Delegate<const game::WeaponSettings&>::Closure(
        this, [&](const game::WeaponSettings& s) { activated.push_back(s.Type); }));
    game::WeaponListUI::OnUpdateActiveWeapon.Invoke(WeaponTypes::Rocket);
    EXPECT_FALSE(WeaponOf(0)->IsActive());
    EXPECT_TRUE(WeaponOf(1)->IsActive());
    EXPECT_EQ(activated, std::vector<WeaponTypes>{WeaponTypes::Rocket});
    game::Weapon::OnActivateWeapon.RemoveTarget(this);
}

TEST(WeaponSettingsAsset, MagazineBelowOneIsRefusedAtLoad) {
    engine::LogCapture log;
    heli::test::TempAssetRoot root("heli-weapons");
    root.Write("Bad.json", R"({"type": "WeaponSettings", "fields": {"MagazineCapacity": {"Min": 0, "Max": 10}}})");
    root.Write("Good.json", R"({"type": "WeaponSettings", "fields": {"MagazineCapacity": {"Min": 1, "Max": 10}}})");
    std::vector<engine::AssetError> problems;
    // A minimum of 0 makes the whole load fail instead of being clamped, and the error names the
    // field, so a bad config can be found from its message. A minimum of 1 is the lowest accepted.
    EXPECT_FALSE(engine::AssetDatabase::Load<game::WeaponSettings>("Bad.json", problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].ToString().find("MagazineCapacity"), std::string::npos);
    problems.clear();
    EXPECT_TRUE(engine::AssetDatabase::Load<game::WeaponSettings>("Good.json", problems));
}

TEST(WeaponShotClipsCheck, ListsWeaponsWithoutShotClipsAndEmptyEntries) {
    heli::test::TempAssetRoot root("heli-weapon-clips");
    root.Write("configs/weapons/Silent.json", R"({"type": "WeaponSettings", "fields": {"ShotClips": []}})");
    root.Write("configs/weapons/Unset.json", R"({"type": "WeaponSettings", "fields": {"Model": 1}})");
    root.Write("configs/weapons/Gap.json",
               R"({"type": "WeaponSettings", "fields": {"ShotClips": ["art/a.json", "", null]}})");
    root.Write("configs/weapons/Loud.json", R"({"type": "WeaponSettings", "fields": {"ShotClips": ["art/a.json"]}})");
    // An asset of another type has no shot clips by nature and must not be reported.
    root.Write("configs/Other.json", R"({"type": "WeaponsListSO", "fields": {}})");
    std::vector<std::string> texts;
    for (const auto& p : game::CheckWeaponShotClips(root.path())) texts.push_back(p.ToString());
    // Reports come in path order, Gap before Silent before Unset, whatever the order of writing.
    // Entries are counted from 0, so the path at ShotClips[0] passes and the two after it are
    // named. A missing list reads the same as an empty one.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "configs/weapons/Gap.json: ShotClips[1]: empty entry: that shot is silent",
                         "configs/weapons/Gap.json: ShotClips[2]: empty entry: that shot is silent",
                         "configs/weapons/Silent.json: ShotClips: no shot clips: the weapon fires in silence",
                         "configs/weapons/Unset.json: ShotClips: no shot clips: the weapon fires in silence"}));
}

TEST(WeaponShotClipsCheck, EveryShippedWeaponHasItsShotClips) {
    const char* src = std::getenv("HELI_SOURCE_DIR");
    // A missing variable fails the test rather than skipping it, and stops it before a path is
    // built from a null pointer.
    ASSERT_TRUE(src && *src);
    EXPECT_TRUE(game::CheckWeaponShotClips(std::filesystem::path(src) / "assets").empty());
}

}  // namespace

namespace {

struct ModelCase {
    const char* name;
    int model;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

// Built on the plain scene and the project's own configs, so it covers the real templates that the
// in-memory settings of the other tests do not touch.
class RealWeaponsTest : public heli::test::WeaponsScene, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(RealWeaponsTest, EachModelsTemplateBuildsAWeaponWithMuzzleViewAndRangeIndicator) {
    const auto overall = AssetDatabase::Load<game::WeaponsOverallListSO>("configs/weapons/WeaponsOverallList.json");
    ASSERT_TRUE(overall);
    Build();
    holder->SetList(overall);
    game::HelicopterSaveData record;
    for (WeaponTypes t : {WeaponTypes::MachineGun, WeaponTypes::Rocket, WeaponTypes::AutoAimRocket})
        record.GetWeaponData(t).Unlock(GetParam().model);
    holder->Load(record);
    for (int s = 0; s < 3; ++s) {
        game::Weapon* w = WeaponOf(s);
        ASSERT_NE(w, nullptr) << s;
        EXPECT_EQ(w->Settings().Model, GetParam().model);
        EXPECT_EQ(w->Type(), slots[static_cast<size_t>(s)]->Type());
        EXPECT_NE(w->transform()->Find("MuzzlePoint"), nullptr);
        EXPECT_NE(w->transform()->Find("View"), nullptr);
        // The indicator lives in the world, sized to the range, shown only for the active weapon
        // (lookups by name see active objects only).
        const std::string indicator = w->gameObject()->name() + " Visual Range";
        GameObject* range = GameObject::Find(indicator);
        // After loading, slot 0 is the active one. The indicators of slots 1 and 2 are hidden, so
        // the lookup must return null and there is nothing further to measure.
        if (s != 0) {
            EXPECT_EQ(range, nullptr) << indicator;
            continue;
        }
        ASSERT_NE(range, nullptr) << indicator;
        EXPECT_EQ(range->transform()->parent(), nullptr);
        // Scale is a diameter and the range a radius: a range of 30 gives a scale of 60. Level 0
        // is used because the record sets no level. Without a parent, the local scale is also the
        // size in the world.
        EXPECT_FLOAT_EQ(range->transform()->localScale().x, 2.0f * w->Settings().GetShootRange(0));
    }
    EXPECT_FALSE(log().Contains(LogLevel::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(Models, RealWeaponsTest,
                         ::testing::Values(ModelCase{"Model0", 0}, ModelCase{"Model1", 1}, ModelCase{"Model2", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
