// The weapon bar from assets over the helicopter's real weapons: every change of the active
// weapon passes through the buttons (the automatic change after a reload, taps routed from the
// pointer, unlocks), locks dim a button, and the buttons show magazines and reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/helicopter/Helicopter.h"
#include "game/interface/tutorial/TutorialStage.h"
#include "game/interface/weapons/WeaponListUI.h"
#include "game/interface/weapons/WeaponSlotUI.h"
#include "tests/game/weapons/WeaponsScene.h"
#include "tests/support/UiTap.h"

using namespace engine;
using game::WeaponTypes;

namespace {

// Every change that OnUpdateActiveWeapon announces is recorded here with its frame number. The
// event is static and outlives each test, so the destructor must take the closure off again, or a
// later change would call into a fixture that is gone.
class WeaponBarTest : public heli::test::WeaponsScene {
protected:
    WeaponBarTest() {
        game::WeaponListUI::OnUpdateActiveWeapon.Add(Delegate<WeaponTypes>::Closure(
            this, [this](WeaponTypes t) { choices.push_back({Time::frameCount(), t}); }));
    }
    ~WeaponBarTest() override { game::WeaponListUI::OnUpdateActiveWeapon.RemoveTarget(this); }

    // The bar and an event system, then the helicopter's weapons.
    void BuildWithBar() {
        // The weapons come last, so the bar is already awake and listening when they are built and
        // later loaded. Tests that alter weapon settings do so before calling this.
        GameObject* events = nullptr;
        {
            Runtime::ConstructionScope scope;
            events = GameObject::Create("EventSystem");
            events->AddComponent<EventSystem>();
        }
        rt().Awaken({events});
        const PrefabRef prefab = AssetDatabase::LoadPrefabRef("prefabs/ui/WeaponBar.json");
        ASSERT_TRUE(prefab);
        GameObject* root = Instantiate(prefab, Vector3(), QuaternionIdentity);
        ASSERT_NE(root, nullptr);
        bar = root->GetComponentInChildren<game::WeaponListUI>();
        ASSERT_NE(bar, nullptr);
        Build();
    }
    // A button is accepted only if both its object name and its Type() agree with the request.
    // GameObject::Find sees active objects only, so a hidden button gives null just as a missing
    // one does.
    game::WeaponSlotUI* Button(WeaponTypes type) const {
        for (const char* name : {"MachineGunButton", "RocketButton", "AutoAimRocketButton"}) {
            GameObject* go = GameObject::Find(name);
            if (!go) continue;
            auto* slot = go->GetComponent<game::WeaponSlotUI>();
            if (slot && slot->Type() == type) return slot;
        }
        return nullptr;
    }
    // These names are joined with suffixes such as "Magazine" to form object names in the prefab,
    // so they must match the asset. A type other than MachineGun and Rocket falls through to
    // AutoAimRocket.
    static std::string Prefix(WeaponTypes type) {
        return type == WeaponTypes::MachineGun ? "MachineGun" : type == WeaponTypes::Rocket ? "Rocket" : "AutoAimRocket";
    }
    template <class T>
    static T* Part(WeaponTypes type, const char* suffix) {
        // Gives null both when no active object has the name and when the object lacks a T.
        GameObject* go = GameObject::Find((Prefix(type) + suffix).c_str());
        return go ? go->GetComponent<T>() : nullptr;
    }
    // A finger down and up on the centre of `rect`, a frame each.
    void TapOn(const RectTransform* rect) {
        heli::test::TapAt(heli::test::ScreenCentre(*rect), [this] { Step(); });
    }
    // With no active weapon this also answers MachineGun, so tests that expect MachineGun pair it
    // with a check of the choices or the buttons.
    WeaponTypes ActiveType() const {
        game::Weapon* w = holder->GetActiveWeapon();
        return w ? w->Type() : WeaponTypes::MachineGun;
    }
    // Checks all three buttons, so it catches an old choice left lit as well as a new one missing.
    // The bar must be built first, because the buttons are used without a null check.
    void ExpectOnlyChosen(WeaponTypes type) const {
        for (WeaponTypes t : {WeaponTypes::MachineGun, WeaponTypes::Rocket, WeaponTypes::AutoAimRocket})
            EXPECT_EQ(Button(t)->IsChosen(), t == type) << Prefix(t);
    }

    // Set by BuildWithBar and null in tests that call Build alone.
    game::WeaponListUI* bar = nullptr;
    // Frame number and weapon of each change, in the order raised.
    std::vector<std::pair<int, WeaponTypes>> choices;
};

TEST_F(WeaponBarTest, TheAutomaticChangeAQuarterSecondAfterAReloadStartsPassesThroughTheButtons) {
    // Two shots empty this magazine. With 8 frames between shots and 16 more until the change, the
    // whole sequence fits in the 40 steps below and leaves the new weapon time to fire.
    gun->MagazineCapacity = {2, 2};
    BuildWithBar();
    int reloadFrame = -1;
    // Keeps the first machine gun reload only, since later ones would spoil the frame difference.
    // The closure holds a reference to a local, so it is removed before the first ASSERT that
    // could leave the test.
    game::Weapon::OnStartReloading.Add(Delegate<WeaponTypes>::Closure(this, [&](WeaponTypes t) {
        if (t == WeaponTypes::MachineGun && reloadFrame < 0) reloadFrame = Time::frameCount();
    }));
    LoadWeapons();
    Aim();
    Step(40);
    game::Weapon::OnStartReloading.RemoveTarget(this);
    ASSERT_GT(reloadFrame, 0);
    ASSERT_EQ(choices.size(), 1u) << "one choice, raised by the bar";
    EXPECT_EQ(choices[0].first - reloadFrame, 16);  // 0.25 s at 1/64 s
    EXPECT_NE(choices[0].second, WeaponTypes::MachineGun);
    EXPECT_EQ(ActiveType(), choices[0].second);
    ExpectOnlyChosen(choices[0].second);
    EXPECT_FALSE(ShotFrames(choices[0].second).empty()) << "the new weapon fires";
}

// The same magazine, aim and 40 steps as the test above, but with Build in place of BuildWithBar.
// The reload still starts, so the missing change shows that the bar is what makes it.
TEST_F(WeaponBarTest, WithoutTheBarNoAutomaticChangeHappens) {
    gun->MagazineCapacity = {2, 2};
    Build();
    LoadWeapons();
    Aim();
    Step(40);
    EXPECT_TRUE(choices.empty());
    EXPECT_EQ(ActiveType(), WeaponTypes::MachineGun);
}

TEST_F(WeaponBarTest, ATapRoutedFromThePointerChoosesOnlyWhileTheBarIsShown) {
    BuildWithBar();
    LoadWeapons();
    // Taken once and kept, because the same rectangle is tapped both before and after the bar
    // shows.
    auto* rocketRect = Button(WeaponTypes::Rocket)->GetComponent<RectTransform>();
    TapOn(rocketRect);
    EXPECT_TRUE(choices.empty()) << "the bar takes no input until it shows";
    bar->Show();
    // The bar fades in over several frames, and 0.3 s is enough for the alpha to reach 1.
    rt().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->GetComponent<CanvasGroup>()->alpha(), 1.0f);
    TapOn(rocketRect);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].second, WeaponTypes::Rocket);
    EXPECT_EQ(ActiveType(), WeaponTypes::Rocket);
    ExpectOnlyChosen(WeaponTypes::Rocket);
    // The chosen button grows gradually to 1.1 times its size, so the scale is read only after
    // time has passed, and with a small tolerance.
    rt().StepSeconds(0.3);
    EXPECT_NEAR(rocketRect->transform()->localScale().x, 1.1f, 1e-4f);
    bar->Hide();
    rt().StepSeconds(0.3);
    // This taps a button other than the active one, so a tap that got through would be a real
    // change of weapon and would raise the count to 2.
    TapOn(Button(WeaponTypes::MachineGun)->GetComponent<RectTransform>());
    EXPECT_EQ(choices.size(), 1u) << "hidden again: no input";
}

TEST_F(WeaponBarTest, ALockDimsTheButtonAndAPickupUnlocksAndChoosesIt) {
    BuildWithBar();
    LoadWeapons();
    game::TutorialStageConfig stage;
    stage.LockedWeapons = {WeaponTypes::Rocket};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    // A lock acts on two levels: the CanvasGroup dims and disables the whole slot, and the Button
    // component refuses clicks itself. Both are checked, along with a neighbour that must stay at
    // full alpha.
    auto* group = Button(WeaponTypes::Rocket)->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.35f);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(Button(WeaponTypes::Rocket)->GetComponent<engine::Button>()->interactable());
    EXPECT_FLOAT_EQ(Button(WeaponTypes::MachineGun)->GetComponent<CanvasGroup>()->alpha(), 1.0f);
    // Unlocking and choosing both happen inside this call, so no step is needed before the checks.
    holder->OnWeaponPickup(*rocket);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    // Only the last choice matters here; how many were raised on the way is left open.
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.back().second, WeaponTypes::Rocket);
    EXPECT_EQ(ActiveType(), WeaponTypes::Rocket);
    ExpectOnlyChosen(WeaponTypes::Rocket);
}

TEST_F(WeaponBarTest, MagazineAndReloadShowOnTheirOwnButtonOnly) {
    gun->MagazineCapacity = {2, 2};
    BuildWithBar();
    LoadWeapons();
    auto* magazine = Part<Text>(WeaponTypes::MachineGun, "Magazine");
    // The gauge background is inactive at the start, so GameObject::Find would miss it. Searching
    // by path from the button's transform reaches inactive children too.
    Transform* fillObject = Button(WeaponTypes::MachineGun)->transform()->Find("MachineGunReloadBg/MachineGunReloadFill");
    ASSERT_NE(fillObject, nullptr);
    auto* fill = fillObject->gameObject()->GetComponent<Image>();
    ASSERT_NE(magazine, nullptr);
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f) << "an empty gauge at the start";
    EXPECT_EQ(GameObject::Find("MachineGunReloadBg"), nullptr);
    EXPECT_EQ(magazine->text(), "2/2");
    EXPECT_EQ(Part<Text>(WeaponTypes::Rocket, "Magazine")->text(), "4/4");
    // The events are raised by hand and nothing is aimed, so the texts and gauges can only follow
    // the event arguments. One bullet of two shows the reload button, while the full rocket keeps
    // its own hidden.
    game::Weapon::OnUpdateMagazine.Invoke(WeaponTypes::MachineGun, 1, 2);
    EXPECT_EQ(magazine->text(), "1/2");
    EXPECT_NE(GameObject::Find("MachineGunReload"), nullptr) << "the reload button shows";
    EXPECT_EQ(GameObject::Find("RocketReload"), nullptr);
    // The gauge shows what is left of the reload: progress 0.25 gives a fill of 1 - 0.25 = 0.75,
    // and progress 1 gives 0.
    game::Weapon::OnUpdateReloadProgress.Invoke(WeaponTypes::MachineGun, 0.25f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    EXPECT_NE(GameObject::Find("MachineGunReloadBg"), nullptr);
    EXPECT_EQ(GameObject::Find("MachineGunReload"), nullptr) << "hidden while reloading";
    game::Weapon::OnUpdateReloadProgress.Invoke(WeaponTypes::MachineGun, 1.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_EQ(GameObject::Find("MachineGunReloadBg"), nullptr) << "an empty gauge hides its background";
}

TEST_F(WeaponBarTest, AReloadTapOnAFullMagazineReloadsAndHidesTheButton) {
    BuildWithBar();
    LoadWeapons();
    // A full magazine keeps the reload button hidden, so it is found through its parent and
    // switched on by hand. Invoking onClick directly skips the pointer, which is why the bar need
    // not be shown.
    Transform* reload = Button(WeaponTypes::Rocket)->transform()->Find("RocketReload");
    ASSERT_NE(reload, nullptr);
    reload->gameObject()->SetActive(true);
    reload->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    Step();
    EXPECT_TRUE(WeaponOf(1)->IsReloading());
    EXPECT_EQ(GameObject::Find("RocketReload"), nullptr);
    EXPECT_FALSE(WeaponOf(0)->IsReloading());
}

TEST_F(WeaponBarTest, TheLoadedHelicopterShowsTheBarWithTheMachineGunChosenWhateverWasActive) {
    BuildWithBar();
    LoadWeapons(false);
    // Activating the weapon directly bypasses the buttons and records no choice, so the single
    // choice counted below must come from the helicopter's event.
    WeaponOf(1)->Activate();
    GameObject* heli = nullptr;
    {
        Runtime::ConstructionScope scope;
        heli = GameObject::Create("LoadedHelicopter");
    }
    // This helicopter serves only as the event's argument; the weapons being checked are the
    // fixture's own.
    auto* helicopter = heli->AddComponent<game::Helicopter>();
    game::Helicopter::OnLoadHelicopter.Invoke(*helicopter);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].second, WeaponTypes::MachineGun);
    EXPECT_EQ(ActiveType(), WeaponTypes::MachineGun);
    ExpectOnlyChosen(WeaponTypes::MachineGun);
    // The choice is made at once, but the bar's alpha needs time to rise.
    rt().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(bar->GetComponent<CanvasGroup>()->alpha(), 1.0f);
    EXPECT_TRUE(bar->GetComponent<CanvasGroup>()->blocksRaycasts());
}

TEST_F(WeaponBarTest, ASwitchRequestMayChooseALockedWeaponWhichThenDoesNotFire) {
    BuildWithBar();
    LoadWeapons();
    game::TutorialStageConfig stage;
    stage.LockedWeapons = {WeaponTypes::Rocket};
    game::TutorialStage::OnLaunchTutorialStage.Invoke(stage);
    Aim();
    game::WeaponSlotUI::OnWeaponButtonClick.Invoke(WeaponTypes::Rocket);  // as the input router asks
    // Being chosen and being allowed to fire are separate: the lock does not stop the button or
    // the holder from switching, but it holds back the shots during the next 64 frames, one
    // second.
    ExpectOnlyChosen(WeaponTypes::Rocket);
    EXPECT_EQ(ActiveType(), WeaponTypes::Rocket);
    Step(64);
    EXPECT_TRUE(ShotFrames(WeaponTypes::Rocket).empty());
}

}  // namespace
