// While the stage locks the active weapon, the autoplayer taps an unlocked weapon's button in
// the weapon bar, and it flies on with that one.
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/helicopter/Helicopter.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponsHolder.h"
#include "game/interface/weapons/WeaponSlotUI.h"
#include "tests/stageplay/StagePlayScene.h"

using namespace engine;
using game::TutorialActionTypes;
using game::WeaponTypes;

namespace {

using heli::test::Stage;

class LockedWeapon : public heli::test::StagePlayScene {
protected:
    LockedWeapon() {
        game::WeaponSlotUI::OnWeaponButtonClick.Add(
            Delegate<WeaponTypes>::Closure(this, [this](WeaponTypes type) { chosen.push_back(type); }));
    }
    ~LockedWeapon() override { game::WeaponSlotUI::OnWeaponButtonClick.RemoveTarget(this); }
    std::vector<WeaponTypes> chosen;
};

TEST_F(LockedWeapon, TheActiveWeaponLockedAnUnlockedOneIsTapped) {
    // A stage that only waits (a shot completes nothing), locking the machine gun it starts with.
    auto wait = Stage(TutorialActionTypes::Shoot, "Test_Locked");
    wait->LockedWeapons = {WeaponTypes::MachineGun};
    ASSERT_TRUE(Boot({wait}));
    game::Helicopter* helicopter = loaded.front().TryGet();
    ASSERT_NE(helicopter, nullptr);
    ASSERT_NE(helicopter->Weapons(), nullptr);
    ASSERT_EQ(helicopter->Weapons()->GetActiveWeapon()->Type(), WeaponTypes::MachineGun);
    chosen.clear();
    PlayStages(3.0);
    const game::Weapon* active = helicopter->Weapons()->GetActiveWeapon();
    ASSERT_NE(active, nullptr);
    EXPECT_NE(active->Type(), WeaponTypes::MachineGun);
    EXPECT_FALSE(active->IsLocked());
    ASSERT_FALSE(chosen.empty()) << "a weapon button was pressed";
    EXPECT_NE(chosen.front(), WeaponTypes::MachineGun);
}

}  // namespace
