// The helicopter's combat prefab from assets: the targeting finds a dummy target and the loaded
// machine gun fires at it; a button tap, passed on by the bar, changes the weapon that fires.
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/foundation/save/HelicopterSaveData.h"
#include "game/interface/weapons/WeaponListUI.h"
#include "tests/game/weapons/WeaponsScene.h"

using namespace engine;
using game::WeaponTypes;

namespace {

class CombatPrefabTest : public heli::test::WeaponsScene {};

TEST_F(CombatPrefabTest, TargetingFeedsTheLoadedWeaponsWhichFireAtTheTarget) {
    const PrefabRef combat = AssetDatabase::LoadPrefabRef("prefabs/combat/HelicopterCombat.json");
    ASSERT_TRUE(combat);
    GameObject* targetObject = nullptr;
    GameObject* bar = nullptr;
    {
        Runtime::ConstructionScope scope;
        targetObject = GameObject::Create("Target");
        targetObject->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        targetObject->AddComponent<SphereCollider>();
        targetObject->AddComponent<heli::test::Dummy>();
        // The bar passes the buttons' choice on to the weapons.
        bar = GameObject::Create("WeaponBar");
        bar->AddComponent<game::WeaponListUI>();
    }
    rt().Awaken({targetObject, bar});
    GameObject* root = Instantiate(combat, Vector3(0.0f, 10.0f, 0.0f), QuaternionIdentity);
    ASSERT_NE(root, nullptr);
    auto* weapons = root->GetComponent<game::WeaponsHolder>();
    auto* targeting = root->GetComponent<game::TargetingController>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(targeting, nullptr);
    ASSERT_EQ(weapons->Slots().size(), 3u);

    game::HelicopterSaveData record;
    for (WeaponTypes t : {WeaponTypes::MachineGun, WeaponTypes::Rocket, WeaponTypes::AutoAimRocket})
        record.GetWeaponData(t).Unlock(0);
    weapons->Load(record);
    while (Time::time() <= 1.0f) Step();  // past the manual-aim window that counts from 0
    targeting->SetActive(true);
    Step(64);
    ASSERT_TRUE(targeting->CurrentAimPoint());
    EXPECT_EQ(targeting->CurrentAimPoint()->Transform()->gameObject(), targetObject);
    EXPECT_FALSE(ShotFrames(WeaponTypes::MachineGun).empty());
    EXPECT_TRUE(ShotFrames(WeaponTypes::Rocket).empty());

    game::WeaponSlotUI::OnWeaponButtonClick.Invoke(WeaponTypes::Rocket);
    const size_t gunShots = ShotFrames(WeaponTypes::MachineGun).size();
    Step(64);
    EXPECT_EQ(ShotFrames(WeaponTypes::MachineGun).size(), gunShots);
    EXPECT_FALSE(ShotFrames(WeaponTypes::Rocket).empty());
}

}  // namespace
