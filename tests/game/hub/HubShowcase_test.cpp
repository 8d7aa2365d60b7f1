// The hub's stand: the first spawn, browsing, buying, choosing and upgrading helicopters and
// weapon models, payments that answer late, and missing templates.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Enum.h"
#include "game/interface/hub/HubHelicopterStatsPanel.h"
#include "game/interface/hub/HubHelicopterWindow.h"
#include "game/interface/hub/HubWeaponStatsPanel.h"
#include "game/interface/hub/HubWeaponUICell.h"
#include "game/interface/hub/HubWeaponsWindow.h"
#include "tests/game/hub/HubScene.h"

using namespace engine;
using game::HelicopterTypes;
using game::WeaponTypes;
using heli::test::HubTest;

namespace {

// Any type other than the first two falls through to the Apache's file, so a new helicopter needs
// its own branch. The loaded record is shared with the game: tests that edit it change what the
// hub sees.
AssetRef<game::HelicopterSetting> Config(HelicopterTypes type) {
    const char* file = type == HelicopterTypes::MH6_Little_Bird ? "MH6_Little_Bird"
                       : type == HelicopterTypes::UH_1B_Huey    ? "UH_1B_Huey"
                                                                : "AH_64D_Apache";
    return AssetDatabase::Load<game::HelicopterSetting>(std::string("configs/helicopters/") + file + ".json");
}

// The number at the end of the name is the model: buying MachineGun_1 opens model 1 in the record.
// As with Config, edits reach the shared record.
AssetRef<game::WeaponSettings> Weapon(const std::string& name) {
    return AssetDatabase::Load<game::WeaponSettings>("configs/weapons/" + name + ".json");
}

// The price of leaving `level` for the next one, so 0 asks for the first upgrade. The result is
// dereferenced, so the config must have a price for that level.
game::Price UpgradePrice(HelicopterTypes type, int level) { return *Config(type)->UpgradeConfig->GetUpgradePrice(level); }

}  // namespace

TEST_F(HubTest, WithTheApacheActiveTheFirstSpawnStillHappens) {
    WriteSave(HelicopterTypes::AH_64D_Apache, {HelicopterTypes::AH_64D_Apache}, 0);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    // One spawn, one event: a stand that spawned twice on entering would be caught here.
    ASSERT_EQ(showcased.size(), 1u);
    EXPECT_EQ(showcased[0].Helicopter->Type, HelicopterTypes::AH_64D_Apache);
    // The Apache closes the browsing order of Little Bird, Huey, Apache, so nothing lies to its
    // right.
    EXPECT_FALSE(showcased[0].IsFirst);
    EXPECT_TRUE(showcased[0].IsLast);
    ASSERT_NE(Stand(*holder), nullptr);
    EXPECT_EQ(Stand(*holder)->Type(), HelicopterTypes::AH_64D_Apache);
    EXPECT_EQ(Stand(*holder)->transform()->parent()->gameObject()->name(), "StandSpawnPoint");
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// `active` is the helicopter in the record, `offset` the distance browsed from it and `shown` what
// the stand must then hold.
struct BrowseRow {
    const char* name;
    HelicopterTypes active;
    int offset;
    HelicopterTypes shown;
};
void PrintTo(const BrowseRow& row, std::ostream* os) { *os << row.name; }

class Browse : public HubTest, public ::testing::WithParamInterface<BrowseRow> {};

TEST_P(Browse, TheOffsetCountsFromTheActiveHelicopterHeldToTheEndsAndHidingPutsTheActiveBack) {
    const BrowseRow& row = GetParam();
    WriteSave(row.active, {row.active}, 0);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    // The window's event is raised directly, so the holder is tested without tapping through the
    // interface.
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(row.offset);
    Step();
    EXPECT_EQ(holder->CurrentType(), row.shown);
    ASSERT_NE(Stand(*holder), nullptr);
    EXPECT_EQ(Stand(*holder)->Type(), row.shown);
    EXPECT_EQ(Record().Helicopters.ActiveHelicopter, row.active) << "browsing chooses nothing";
    // The tabs are told about the browsed helicopter too; back() skips the entry of the first
    // spawn.
    EXPECT_EQ(showcased.back().Helicopter->Type, row.shown);

    // Leaving the window undoes the browsing: the stand returns to the record's helicopter, which
    // never changed.
    game::HubHelicopterWindow::OnHideHelicoptersWindow.Invoke();
    Step();
    EXPECT_EQ(holder->CurrentType(), row.active);
    ASSERT_NE(Stand(*holder), nullptr);
    EXPECT_EQ(Stand(*holder)->Type(), row.active);
    // Counted after the Step, once the replaced model has had a frame to go.
    EXPECT_EQ(GameObject::Find("StandSpawnPoint")->transform()->childCount(), 1u) << "the old model is gone";
    EXPECT_EQ(Saves(), 0);
}

// With positions 0, 1 and 2 for Bird, Huey and Apache, Bird + 7 is held to 2 and Apache - 9 = -7
// is held to 0. The two Held rows step just one past an end and stay where they were.
INSTANTIATE_TEST_SUITE_P(
    Table, Browse,
    ::testing::Values(BrowseRow{"BirdRightOne", HelicopterTypes::MH6_Little_Bird, 1, HelicopterTypes::UH_1B_Huey},
                      BrowseRow{"BirdRightTwo", HelicopterTypes::MH6_Little_Bird, 2, HelicopterTypes::AH_64D_Apache},
                      BrowseRow{"BirdRightFar", HelicopterTypes::MH6_Little_Bird, 7, HelicopterTypes::AH_64D_Apache},
                      BrowseRow{"BirdLeftHeld", HelicopterTypes::MH6_Little_Bird, -1, HelicopterTypes::MH6_Little_Bird},
                      BrowseRow{"HueyLeft", HelicopterTypes::UH_1B_Huey, -1, HelicopterTypes::MH6_Little_Bird},
                      BrowseRow{"ApacheLeftFar", HelicopterTypes::AH_64D_Apache, -9, HelicopterTypes::MH6_Little_Bird},
                      BrowseRow{"ApacheRightHeld", HelicopterTypes::AH_64D_Apache, 1, HelicopterTypes::AH_64D_Apache}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared by the helicopter purchase and the helicopter upgrade tables; `paid` is the expected
// outcome, not an input.
struct PayRow {
    const char* name;
    int soft;
    bool tutorialsDone;
    bool paid;
    int saves;  // records written by the purchase
};
void PrintTo(const PayRow& row, std::ostream* os) { *os << row.name; }

class BuyHelicopter : public HubTest, public ::testing::WithParamInterface<PayRow> {};

TEST_P(BuyHelicopter, PaysOpensChoosesAndSavesOnlyOutsideTutorials) {
    const PayRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, row.soft, row.tutorialsDone);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(1);
    game::HubHelicopterWindow::OnBuyHelicopterClick.Invoke(Config(HelicopterTypes::UH_1B_Huey));
    Step();
    const int price = Config(HelicopterTypes::UH_1B_Huey)->UpgradeConfig->PurchasePrice.Amount;
    game::HelicoptersSaveData& helicopters = Record().Helicopters;
    if (row.paid) {
        EXPECT_EQ(Soft(), row.soft - price);
        EXPECT_TRUE(helicopters.GetHelicopterData(HelicopterTypes::UH_1B_Huey).IsOpen);
        EXPECT_EQ(helicopters.ActiveHelicopter, HelicopterTypes::UH_1B_Huey);
        EXPECT_EQ(bought, std::vector<HelicopterTypes>{HelicopterTypes::UH_1B_Huey});
        EXPECT_EQ(notEnough, 0);
        EXPECT_TRUE(log().Contains("OnBuyHelicopterResult True"));
        EXPECT_TRUE(log().Contains("Helicopters.Open"));
        EXPECT_EQ(showcased.back().Helicopter->Type, HelicopterTypes::UH_1B_Huey);
    } else {
        EXPECT_EQ(Soft(), row.soft);
        EXPECT_FALSE(helicopters.GetHelicopterData(HelicopterTypes::UH_1B_Huey).IsOpen);
        EXPECT_EQ(helicopters.ActiveHelicopter, HelicopterTypes::MH6_Little_Bird);
        EXPECT_TRUE(bought.empty());
        EXPECT_EQ(notEnough, 1);
    }
    EXPECT_EQ(Saves(), row.saves);
    // On disk: the purchase once both tutorials are done, else the record as it was.
    game::SaveData stored = Stored();
    const bool storedPurchase = row.paid && row.tutorialsDone;
    EXPECT_EQ(stored.Resources.SoftCurrency(), storedPurchase ? row.soft - price : row.soft);
    EXPECT_EQ(stored.Helicopters.GetHelicopterData(HelicopterTypes::UH_1B_Huey).IsOpen, storedPurchase);
    EXPECT_EQ(stored.Helicopters.ActiveHelicopter, storedPurchase ? HelicopterTypes::UH_1B_Huey : HelicopterTypes::MH6_Little_Bird);
    // Short outside a tutorial the Shop tab opens, and leaving the Helicopters tab puts the
    // active helicopter back on the stand.
    const bool shopOpened = !row.paid && row.tutorialsDone;
    EXPECT_EQ(holder->CurrentType(), shopOpened ? HelicopterTypes::MH6_Little_Bird : HelicopterTypes::UH_1B_Huey);
}

// The price of 14990 is tested from both sides: 14990 pays and leaves 0, 14989 does not pay. A
// purchase outside a tutorial writes two records; inside one the changes stay in the live record
// and nothing is written.
INSTANTIATE_TEST_SUITE_P(Table, BuyHelicopter,
                         ::testing::Values(PayRow{"Enough", 20000, true, true, 2}, PayRow{"Exactly", 14990, true, true, 2},
                                           PayRow{"EnoughInTutorial", 20000, false, true, 0},
                                           PayRow{"TooLittle", 14989, true, false, 0},
                                           PayRow{"TooLittleInTutorial", 0, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class UpgradeHelicopter : public HubTest, public ::testing::WithParamInterface<PayRow> {};

TEST_P(UpgradeHelicopter, ABrowsedOwnedHelicopterIsUpgradedAndBecomesActive) {
    const PayRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird, HelicopterTypes::AH_64D_Apache},
              row.soft, row.tutorialsDone);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(2);
    const game::Price price = UpgradePrice(HelicopterTypes::AH_64D_Apache, 0);
    game::HubHelicopterStatsPanel::OnUpgradeButtonClick.Invoke(price);
    Step();
    auto& apache = Record().Helicopters.GetHelicopterData(HelicopterTypes::AH_64D_Apache);
    if (row.paid) {
        EXPECT_EQ(Soft(), row.soft - price.Amount);
        EXPECT_EQ(apache.Upgrades.GetLevel(game::HelicopterUpgradeTypes::General), 1);
        EXPECT_EQ(Record().Helicopters.ActiveHelicopter, HelicopterTypes::AH_64D_Apache);
        ASSERT_EQ(upgraded.size(), 1u);
        EXPECT_EQ(upgraded[0], std::make_pair(HelicopterTypes::AH_64D_Apache, 1));
        EXPECT_EQ(tutorialUpgradeHelicopter, 1);
        EXPECT_EQ(notEnough, 0);
    } else {
        EXPECT_EQ(Soft(), row.soft);
        EXPECT_EQ(apache.Upgrades.GetLevel(game::HelicopterUpgradeTypes::General), 0);
        EXPECT_EQ(Record().Helicopters.ActiveHelicopter, HelicopterTypes::MH6_Little_Bird);
        EXPECT_TRUE(upgraded.empty());
        EXPECT_EQ(tutorialUpgradeHelicopter, 0);
        EXPECT_EQ(notEnough, 1);
    }
    EXPECT_EQ(Saves(), row.saves);
    game::SaveData stored = Stored();
    const bool storedUpgrade = row.paid && row.tutorialsDone;
    EXPECT_EQ(stored.Resources.SoftCurrency(), storedUpgrade ? row.soft - price.Amount : row.soft);
    EXPECT_EQ(stored.Helicopters.GetHelicopterData(HelicopterTypes::AH_64D_Apache).Upgrades.GetLevel(game::HelicopterUpgradeTypes::General),
              storedUpgrade ? 1 : 0);
    EXPECT_EQ(stored.Helicopters.ActiveHelicopter, storedUpgrade ? HelicopterTypes::AH_64D_Apache : HelicopterTypes::MH6_Little_Bird);
}

// 1189 has to stay below the Apache's first upgrade price and 5000 at or above it. As with buying,
// the paid row writes two records outside a tutorial and none inside.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeHelicopter,
                         ::testing::Values(PayRow{"Enough", 5000, true, true, 2},
                                           PayRow{"EnoughInTutorial", 5000, false, true, 0},
                                           PayRow{"TooLittle", 1189, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, AHelicopterWithoutAPriceForItsNextLevelCannotBeUpgraded) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100000);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    // A stale asset: its price list is shorter than its levels.
    Config(HelicopterTypes::MH6_Little_Bird)->UpgradeConfig->UpgradePrices.resize(1);
    auto& bird = Record().Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird);
    // The list now holds one price, for going from level 0 to 1. At level 1 the next price would
    // be the second entry, which is gone.
    bird.Upgrades.Upgrades[game::HelicopterUpgradeTypes::General] = 1;
    // The click brings a price of its own, and 100000 would cover it; the upgrade must still be
    // refused, because the config has none for this level.
    game::HubHelicopterStatsPanel::OnUpgradeButtonClick.Invoke(game::Price(290));
    Step();
    EXPECT_EQ(Soft(), 100000);
    EXPECT_EQ(bird.Upgrades.GetLevel(game::HelicopterUpgradeTypes::General), 1);
    EXPECT_TRUE(upgraded.empty());
    // A refusal for a missing price is not a shortage, so it must not be announced as one.
    EXPECT_EQ(notEnough, 0);
}

TEST_F(HubTest, ANotOwnedHelicopterOnTheStandCannotBeUpgraded) {
    // Plenty of currency, so that ownership is the one thing standing in the way.
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100000);
    ASSERT_NE(PlayIntoHub(), nullptr);
    // Shows the Huey, which the record does not own.
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(1);
    game::HubHelicopterStatsPanel::OnUpgradeButtonClick.Invoke(UpgradePrice(HelicopterTypes::UH_1B_Huey, 0));
    Step();
    EXPECT_EQ(Soft(), 100000);
    EXPECT_TRUE(upgraded.empty());
    // A refused upgrade must not make the browsed helicopter active, as a paid one does.
    EXPECT_EQ(Record().Helicopters.ActiveHelicopter, HelicopterTypes::MH6_Little_Bird);
}

TEST_F(HubTest, ChoosingAHelicopterMakesItActiveWithoutPaying) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird, HelicopterTypes::UH_1B_Huey}, 10);
    ASSERT_NE(PlayIntoHub(), nullptr);
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(1);
    game::HubHelicopterWindow::OnChooseHelicopterClick.Invoke(Config(HelicopterTypes::UH_1B_Huey));
    Step();
    EXPECT_EQ(Record().Helicopters.ActiveHelicopter, HelicopterTypes::UH_1B_Huey);
    EXPECT_EQ(Soft(), 10);
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(Stored().Helicopters.ActiveHelicopter, HelicopterTypes::UH_1B_Huey);
    EXPECT_EQ(Stored().Resources.SoftCurrency(), 10);
}

TEST_F(HubTest, BuyingAndChoosingWeaponsWriteToTheActiveHelicopterEvenWhileBrowsing) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 3000);
    ASSERT_NE(PlayIntoHub(), nullptr);
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(1);
    const auto gun = Weapon("MachineGun_1");
    game::HubWeaponUICell::OnBuyClick.Invoke(gun);
    Step();
    auto& birdGuns = Record().Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::MachineGun);
    auto& hueyGuns = Record().Helicopters.GetHelicopterData(HelicopterTypes::UH_1B_Huey).GetWeaponData(WeaponTypes::MachineGun);
    EXPECT_EQ(Soft(), 3000 - gun->OpenPrice.Amount);
    EXPECT_TRUE(birdGuns.IsOpen(1));
    EXPECT_EQ(birdGuns.SelectedModelId, 1);
    EXPECT_FALSE(hueyGuns.IsOpen(1));
    EXPECT_EQ(boughtWeapons, std::vector<AssetRef<game::WeaponSettings>>{gun});
    EXPECT_EQ(selectedWeapons, std::vector<AssetRef<game::WeaponSettings>>{gun});
    EXPECT_EQ(Saves(), 1);
    {
        game::SaveData stored = Stored();
        auto& storedGuns = stored.Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::MachineGun);
        EXPECT_TRUE(storedGuns.IsOpen(1));
        EXPECT_EQ(storedGuns.SelectedModelId, 1);
        EXPECT_FALSE(stored.Helicopters.GetHelicopterData(HelicopterTypes::UH_1B_Huey).GetWeaponData(WeaponTypes::MachineGun).IsOpen(1));
        EXPECT_EQ(stored.Resources.SoftCurrency(), 3000 - gun->OpenPrice.Amount);
    }

    game::HubWeaponUICell::OnChooseClick.Invoke(Weapon("MachineGun_0"));
    Step();
    EXPECT_EQ(birdGuns.SelectedModelId, 0);
    EXPECT_EQ(selectedWeapons.size(), 2u);
    EXPECT_EQ(Saves(), 2);
    EXPECT_EQ(Stored().Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::MachineGun).SelectedModelId, 0);

    game::HubWeaponUICell::OnBuyClick.Invoke(Weapon("Rocket_1"));
    Step();
    EXPECT_EQ(weaponNotEnough, 0);
    EXPECT_EQ(notEnough, 1) << "too little for the rocket";
    EXPECT_FALSE(Record().Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::Rocket).IsOpen(1));
    EXPECT_EQ(boughtWeapons.size(), 1u);
}

// Shows a rocket model that is not owned and checks that the record stays as it was.
TEST_F(HubTest, APreviewChangesOnlyTheModelOnTheStand) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    // A stand-in model for the weapon's template.
    auto rocket = Weapon("Rocket_2");
    rocket->Prefab = AssetDatabase::LoadPrefabRef("prefabs/battle/effects/Impact.json");
    ASSERT_TRUE(rocket->Prefab);
    const auto& mounts = Stand(*holder)->Weapons()->Slots();
    ASSERT_EQ(mounts.size(), 3u);
    // Remembered to prove afterwards that this mount was left alone and not given a fresh copy of
    // the same model.
    engine::GameObject* machineGunModel = mounts[0]->Weapon();
    game::HubWeaponsWindow::OnCallToShowcaseWeapon.Invoke(rocket);
    Step();
    // Exactly one, because PlayIntoHub cleared the list after the hub's own previews.
    ASSERT_EQ(weaponShowcased.size(), 1u);
    EXPECT_EQ(weaponShowcased[0].Weapon, rocket);
    EXPECT_FALSE(weaponShowcased[0].Data.IsOpen);
    // Read again from the stand, so the checks look at the mounts as they are after the preview.
    const auto& slots = Stand(*holder)->Weapons()->Slots();
    ASSERT_EQ(slots.size(), 3u);
    // Mount 0 carries the machine gun and mount 1 the rocket.
    ASSERT_NE(slots[1]->Weapon(), nullptr);
    EXPECT_EQ(slots[1]->Weapon()->transform()->parent(), slots[1]->transform());
    EXPECT_EQ(slots[0]->Weapon(), machineGunModel) << "the machine-gun mount keeps its model";
    // The preview showed model 2, and the record must still select 0.
    EXPECT_EQ(Record().Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::Rocket).SelectedModelId, 0);
    EXPECT_EQ(Saves(), 0);
}

TEST_F(HubTest, TheStandShowsTheSelectedWeaponsOnTheirMounts) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    // A model must hang under its own mount, not merely exist, or it would not follow that mount.
    for (const auto& slot : Stand(*holder)->Weapons()->Slots()) {
        ASSERT_NE(slot->Weapon(), nullptr);
        EXPECT_EQ(slot->Weapon()->transform()->parent(), slot->transform());
    }
}

TEST_F(HubTest, AWeaponWithoutATemplateLeavesItsMountEmptyAndIsNamed) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    // The shipped records are shared: take the machine gun's template away for this run.
    auto machineGun = Weapon("MachineGun_0");
    // Done before the hub is entered, because the first spawn is what puts the weapons on their
    // mounts.
    machineGun->Prefab = engine::PrefabRef();
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    const auto& slots = Stand(*holder)->Weapons()->Slots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0]->Weapon(), nullptr);
    EXPECT_NE(slots[1]->Weapon(), nullptr) << "the other mounts keep their models";
    // The warning names the config file, so whoever reads the log knows which record lacks its
    // template.
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "configs/weapons/MachineGun_0.json"));
}

// `owned` picks which model the click is for, `paid` is the expected outcome.
struct WeaponUpgradeRow {
    const char* name;
    int soft;
    bool owned;
    bool paid;
};
void PrintTo(const WeaponUpgradeRow& row, std::ostream* os) { *os << row.name; }

class UpgradeWeapon : public HubTest, public ::testing::WithParamInterface<WeaponUpgradeRow> {};

TEST_P(UpgradeWeapon, AnOwnedModelOfTheStandsHelicopterGainsALevel) {
    const WeaponUpgradeRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, row.soft);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    const auto gun = Weapon(row.owned ? "MachineGun_0" : "MachineGun_1");
    const game::Price price = *gun->GetUpgradePrice(0);
    game::HubWeaponStatsPanel::OnUpgradeButtonClick.Invoke(gun, price);
    Step();
    auto& slot = Record().Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::MachineGun);
    if (row.paid) {
        EXPECT_EQ(Soft(), row.soft - price.Amount);
        EXPECT_EQ(slot.GetLevel(gun->Model), 1);
        ASSERT_EQ(upgradedWeapons.size(), 1u);
        EXPECT_EQ(upgradedWeapons[0].second, 1);
        ASSERT_EQ(weaponShowcased.size(), 1u);
        EXPECT_EQ(weaponShowcased[0].Data.Level, 1);
        EXPECT_EQ(tutorialUpgradeWeapon, 1);
        EXPECT_EQ(Saves(), 1);
        game::SaveData stored = Stored();
        EXPECT_EQ(stored.Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::MachineGun).GetLevel(gun->Model), 1);
        EXPECT_EQ(stored.Resources.SoftCurrency(), row.soft - price.Amount);
        EXPECT_TRUE(Stand(*holder)->Weapons()->Slots()[0]->GetComponentInChildren<engine::ParticleSystem>()->isPlaying());
    } else {
        EXPECT_EQ(Soft(), row.soft);
        EXPECT_EQ(slot.GetLevel(gun->Model), 0);
        EXPECT_TRUE(upgradedWeapons.empty());
        EXPECT_EQ(tutorialUpgradeWeapon, 0);
        EXPECT_EQ(Saves(), 0);
    }
    EXPECT_EQ(weaponNotEnough, row.owned && !row.paid ? 1 : 0);
    EXPECT_EQ(notEnough, 0);
}

// NotOwned has 100000 soft, so a refusal there cannot be blamed on the balance.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeWeapon,
                         ::testing::Values(WeaponUpgradeRow{"Enough", 1000, true, true},
                                           WeaponUpgradeRow{"TooLittle", 10, true, false},
                                           WeaponUpgradeRow{"NotOwned", 100000, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cuts a list field down to `size` entries, as a shorter list in the prefab file would.
class ShrinkList final : public FieldVisitor {
public:
    ShrinkList(std::string_view name, size_t size) : _name(name), _size(size) {}
    // Changes the list field itself and skips lists that are elements of another list, even if
    // they come under the same name.
    void VisitList(const FieldKey& key, ListAccess& list) override {
        if (!key.IsElement() && key.name == _name) list.Resize(_size);
    }

private:
    // A view, not a copy: the text given to the constructor must outlive the visitor, as a string
    // literal does.
    std::string_view _name;
    size_t _size;
};

// The effect is decoration: without one for the weapon, the upgrade must still be paid for,
// recorded and announced.
TEST_F(HubTest, AnUpgradeEffectPastItsArrayIsSkipped) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100000);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    // Leaves only entry 0, so the auto-aim rocket's place in the array no longer exists.
    ShrinkList shrink("_upgradeFxs", 1);
    // Fields hands the component's fields to the visitor, which shortens the list on the living
    // stand, after it was spawned.
    Stand(*holder)->Weapons()->Fields(shrink);
    const auto rocket = Weapon("AutoAimRocket_0");
    game::HubWeaponStatsPanel::OnUpgradeButtonClick.Invoke(rocket, *rocket->GetUpgradePrice(0));
    Step();
    EXPECT_EQ(Record().Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::AutoAimRocket).GetLevel(0), 1);
    EXPECT_EQ(upgradedWeapons.size(), 1u);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// Covers the four kinds of payment started from the hub, each answered with success after its
// receiver is destroyed.
TEST_F(HubTest, APaymentAnsweringAfterTheHubIsGoneTouchesNothing) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100000);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    // Installed before the clicks, so that none of them is answered at once.
    heli::test::DeferredPriceService& payments = UseDeferredPayments();
    game::HubHelicopterWindow::OnBuyHelicopterClick.Invoke(Config(HelicopterTypes::UH_1B_Huey));
    game::HubHelicopterStatsPanel::OnUpgradeButtonClick.Invoke(UpgradePrice(HelicopterTypes::MH6_Little_Bird, 0));
    game::HubWeaponUICell::OnBuyClick.Invoke(Weapon("MachineGun_1"));
    game::HubWeaponStatsPanel::OnUpgradeButtonClick.Invoke(Weapon("MachineGun_0"), game::Price(290));
    // Checked without a Step, as the payments are asked for while the events are being raised. It
    // also proves that the answers below are not an empty loop.
    ASSERT_EQ(payments.pending.size(), 4u);

    // Destroys the stand alone and keeps the scene, then steps so the destruction is complete
    // before any answer arrives.
    Object::Destroy(GameObject::Find("HelicopterStand"));
    Step();
    ASSERT_EQ(GameObject::Find("HelicopterStand"), nullptr);
    for (auto& payment : payments.pending) payment.callback(game::PriceResult::Success(payment.price));
    Step();
    EXPECT_TRUE(bought.empty());
    EXPECT_TRUE(upgraded.empty());
    EXPECT_TRUE(boughtWeapons.empty());
    EXPECT_TRUE(upgradedWeapons.empty());
    // Unlike a currency pack, which is credited even when its panel is gone, a purchase from the
    // stand is dropped together with it.
    EXPECT_FALSE(Record().Helicopters.GetHelicopterData(HelicopterTypes::UH_1B_Huey).IsOpen);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(HubTest, AFailedLatePaymentChangesNothing) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100000);
    ASSERT_NE(PlayIntoHub(), nullptr);
    heli::test::DeferredPriceService& payments = UseDeferredPayments();
    game::HubHelicopterWindow::OnBuyHelicopterClick.Invoke(Config(HelicopterTypes::UH_1B_Huey));
    ASSERT_EQ(payments.pending.size(), 1u);
    // The answer is handled inside the callback, so the results can be checked without stepping a
    // frame.
    payments.pending[0].callback(game::PriceResult::Fail(game::PriceResultType::PurchaseCanceled, payments.pending[0].price));
    // The answer is logged in both outcomes, while the "Helicopters.Open" line belongs to a
    // successful purchase and must be absent.
    EXPECT_TRUE(log().Contains("OnBuyHelicopterResult False"));
    EXPECT_FALSE(log().Contains("Helicopters.Open"));
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(Record().Helicopters.ActiveHelicopter, HelicopterTypes::MH6_Little_Bird);
}

TEST_F(HubTest, AHelicopterWithoutAHubModelIsNamedAndTheTabsStillHearOfIt) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    // Done after the hub is entered: the Little Bird on the stand is not affected, and the Huey is
    // first needed by the browse below.
    Config(HelicopterTypes::UH_1B_Huey)->HubPrefab.Reset();
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(1);
    Step();
    // The current type moves on although no model could be made, so type and model can disagree
    // and callers must allow for a null Helicopter().
    EXPECT_EQ(holder->CurrentType(), HelicopterTypes::UH_1B_Huey);
    EXPECT_EQ(holder->Helicopter(), nullptr);
    // The Little Bird's model is removed too, so the stand is empty and does not show the wrong
    // helicopter.
    EXPECT_EQ(GameObject::Find("StandSpawnPoint")->transform()->childCount(), 0u);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "configs/helicopters/UH_1B_Huey.json"));
    EXPECT_EQ(showcased.back().Helicopter->Type, HelicopterTypes::UH_1B_Huey);
    // Counted from the active Little Bird, so 2 means the Apache. One missing model must not stop
    // further browsing.
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(2);
    Step();
    ASSERT_NE(holder->Helicopter(), nullptr);
    EXPECT_EQ(holder->Helicopter()->Type(), HelicopterTypes::AH_64D_Apache);
}

TEST_F(HubTest, AModelMadeForAnotherTypeDressesAndUpgradesTheRecordOfTheTypeOnTheStand) {
    WriteSave(HelicopterTypes::UH_1B_Huey, {HelicopterTypes::MH6_Little_Bird, HelicopterTypes::UH_1B_Huey}, 100000);
    // A content slip: the Huey's hub model is the Little Bird's.
    Config(HelicopterTypes::UH_1B_Huey)->HubPrefab = Config(HelicopterTypes::MH6_Little_Bird)->HubPrefab;
    game::HubHelicopterHolder* holder = PlayIntoHub();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(Stand(*holder), nullptr);
    const auto gun = Weapon("MachineGun_0");
    game::HubWeaponStatsPanel::OnUpgradeButtonClick.Invoke(gun, *gun->GetUpgradePrice(0));
    Step();
    // In memory and on disk alike.
    for (game::SaveData record : {Record(), Stored()}) {
        game::HelicoptersSaveData& helicopters = record.Helicopters;
        EXPECT_EQ(helicopters.GetHelicopterData(HelicopterTypes::UH_1B_Huey).GetWeaponData(WeaponTypes::MachineGun).GetLevel(gun->Model), 1);
        EXPECT_EQ(helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::MachineGun).GetLevel(gun->Model), 0);
    }
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "MH6_Little_Bird"));
}

struct OwnedRow {
    const char* name;
    bool helicopter;  // else the machine gun every helicopter starts with
};
void PrintTo(const OwnedRow& row, std::ostream* os) { *os << row.name; }

class BuyOwned : public HubTest, public ::testing::WithParamInterface<OwnedRow> {};

TEST_P(BuyOwned, PaysNothingAndChangesNothing) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird, HelicopterTypes::UH_1B_Huey}, 100000);
    ASSERT_NE(PlayIntoHub(), nullptr);
    const game::HelicoptersSaveData before = Stored().Helicopters;
    if (GetParam().helicopter) game::HubHelicopterWindow::OnBuyHelicopterClick.Invoke(Config(HelicopterTypes::UH_1B_Huey));
    else game::HubWeaponUICell::OnBuyClick.Invoke(Weapon("MachineGun_0"));
    Step();
    EXPECT_EQ(Soft(), 100000);
    EXPECT_TRUE(bought.empty());
    EXPECT_TRUE(boughtWeapons.empty());
    EXPECT_TRUE(selectedWeapons.empty());
    EXPECT_EQ(Record().Helicopters.ActiveHelicopter, HelicopterTypes::MH6_Little_Bird);
    EXPECT_EQ(Saves(), 0);
    EXPECT_EQ(Stored().Helicopters, before);
}

INSTANTIATE_TEST_SUITE_P(Table, BuyOwned, ::testing::Values(OwnedRow{"Helicopter", true}, OwnedRow{"Weapon", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, OnlyOwnedHelicoptersAndWeaponModelsCanBeChosen) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 0);
    ASSERT_NE(PlayIntoHub(), nullptr);
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(1);
    game::HubHelicopterWindow::OnChooseHelicopterClick.Invoke(Config(HelicopterTypes::UH_1B_Huey));
    game::HubWeaponUICell::OnChooseClick.Invoke(Weapon("MachineGun_1"));
    Step();
    for (game::SaveData record : {Record(), Stored()}) {
        EXPECT_EQ(record.Helicopters.ActiveHelicopter, HelicopterTypes::MH6_Little_Bird);
        EXPECT_EQ(record.Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::MachineGun).SelectedModelId, 0);
    }
    EXPECT_TRUE(selectedWeapons.empty());
    EXPECT_EQ(Saves(), 0);
}

// A request of the stand whose price answers later, and the event that tells its success.
enum class Told { Bought, Upgraded, BoughtWeapons, UpgradedWeapons };
struct LateRow {
    const char* name;
    std::function<void()> tap;
    Told told;
    bool again;  // a further tap pays again once the answer has come (upgrades)
};
void PrintTo(const LateRow& row, std::ostream* os) { *os << row.name; }

class LatePayment : public HubTest, public ::testing::WithParamInterface<LateRow> {
protected:
    size_t Count(Told told) const {
        switch (told) {
            case Told::Bought: return bought.size();
            case Told::Upgraded: return upgraded.size();
            case Told::BoughtWeapons: return boughtWeapons.size();
            case Told::UpgradedWeapons: return upgradedWeapons.size();
        }
        return 0;
    }
};

TEST_P(LatePayment, TwoTapsStartOnePaymentAndTheItemIsFreeAgainOnceAnsweredOrDropped) {
    const LateRow& row = GetParam();
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird}, 100000);
    ASSERT_NE(PlayIntoHub(), nullptr);
    heli::test::DeferredPriceService& payments = UseDeferredPayments();
    row.tap();
    row.tap();
    ASSERT_EQ(payments.pending.size(), 1u) << "the second tap waits for the first payment";

    payments.pending.clear();  // the player closed the ad early: no answer ever comes
    row.tap();
    ASSERT_EQ(payments.pending.size(), 1u) << "an unanswered payment holds nothing";

    const auto answer = payments.pending[0];
    answer.callback(game::PriceResult::Success(answer.price));
    Step();
    EXPECT_EQ(Count(row.told), 1u);
    row.tap();
    EXPECT_EQ(payments.pending.size(), row.again ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LatePayment,
    ::testing::Values(
        LateRow{"BuyHelicopter", [] { game::HubHelicopterWindow::OnBuyHelicopterClick.Invoke(Config(HelicopterTypes::UH_1B_Huey)); },
                Told::Bought, false},
        LateRow{"UpgradeHelicopter",
                [] { game::HubHelicopterStatsPanel::OnUpgradeButtonClick.Invoke(UpgradePrice(HelicopterTypes::MH6_Little_Bird, 0)); },
                Told::Upgraded, true},
        LateRow{"BuyWeapon", [] { game::HubWeaponUICell::OnBuyClick.Invoke(Weapon("MachineGun_1")); }, Told::BoughtWeapons, false},
        LateRow{"UpgradeWeapon",
                [] { game::HubWeaponStatsPanel::OnUpgradeButtonClick.Invoke(Weapon("MachineGun_0"), game::Price(290)); },
                Told::UpgradedWeapons, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, AModelSwappedOffTheStandAnswersNeitherAPreviewNorAnUpgradeInItsLastFrame) {
    WriteSave(HelicopterTypes::MH6_Little_Bird, {HelicopterTypes::MH6_Little_Bird, HelicopterTypes::UH_1B_Huey}, 100000);
    ASSERT_NE(PlayIntoHub(), nullptr);
    const auto gun = Weapon("MachineGun_0");
    auto& birdGuns = Record().Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::MachineGun);
    birdGuns.SetLevel(gun->Model, 2);
    game::HubHelicopterWindow::OnChangeHelicopter.Invoke(1);  // the Little Bird's model goes at the end of this frame
    weaponShowcased.clear();

    game::HubWeaponsWindow::OnCallToShowcaseWeapon.Invoke(gun);
    ASSERT_FALSE(weaponShowcased.empty());
    EXPECT_EQ(weaponShowcased.size(), 1u);
    EXPECT_EQ(weaponShowcased.front().Data.Level, 0) << "the Huey's machine gun";

    const game::Price price = *gun->GetUpgradePrice(0);
    game::HubWeaponStatsPanel::OnUpgradeButtonClick.Invoke(gun, price);
    Step();
    EXPECT_EQ(Soft(), 100000 - price.Amount);
    ASSERT_EQ(upgradedWeapons.size(), 1u);
    EXPECT_EQ(birdGuns.GetLevel(gun->Model), 2);
    game::SaveData stored = Stored();
    EXPECT_EQ(stored.Helicopters.GetHelicopterData(HelicopterTypes::UH_1B_Huey).GetWeaponData(WeaponTypes::MachineGun).GetLevel(gun->Model), 1);
    EXPECT_EQ(stored.Helicopters.GetHelicopterData(HelicopterTypes::MH6_Little_Bird).GetWeaponData(WeaponTypes::MachineGun).GetLevel(gun->Model), 2);
}
