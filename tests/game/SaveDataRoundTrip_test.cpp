// The whole save record through the save store and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/store/SaveStore.h"
#include "game/foundation/save/SaveData.h"
#include "game/foundation/save/SaveSystem.h"
#include "tests/support/TempDir.h"

using namespace game;

namespace {

class SaveDataRoundTrip : public testing::Test {
protected:
    // Gives the sub-records values that differ from their defaults, so a member lost on the way to
    // the file or back makes the final comparison fail. Shop is left at its default.
    static SaveData Populated() {
        SaveData data;
        data.Tutorial.IsBattleTutorialCompleted = true;
        // Refers to the record stored inside data, so the Upgrade call below, made through
        // Helicopters, changes this same record.
        HelicopterSaveData& apache = data.Helicopters.GetHelicopterData(HelicopterTypes::AH_64D_Apache);
        apache.IsOpen = true;
        data.Helicopters.Upgrade(HelicopterTypes::AH_64D_Apache);
        const int rockets[] = {0, 1, 2};
        // Lists three rocket models with 1 as the default. The slot is new, so model 1 becomes
        // owned and selected, which the round trip checks again after loading.
        apache.SetupWeaponType(WeaponTypes::Rocket, rockets, 1);
        // The level is refused for a negative model, but the lookup has already created the slot,
        // so the file also has to carry a slot without models.
        apache.GetWeaponData(WeaponTypes::AutoAimRocket).SetLevel(-1, 0);  // ignored
        // Nothing is selected yet, so the lookup creates a record under -1. It makes the file
        // carry a negative number as a key.
        apache.GetWeaponData(WeaponTypes::MachineGun).GetSelectedSaveData();  // an entry under -1
        data.Helicopters.Choose(HelicopterTypes::AH_64D_Apache);
        data.Resources.Resources[CurrencyType::Soft] = 1234;
        data.Resources.Resources[CurrencyType::Hard] = 7;
        data.Missions.Missions.emplace_back("Mission_1");  // best time stays the largest float
        // Taken after the last insertion into this vector, since a further one could move the
        // elements and leave the reference dangling.
        MissionProgressSaveData& played = data.Missions.Missions.emplace_back("Mission_2");
        played.CompletedOnce = true;
        played.TimesCompleted = 2;
        played.BestCompletionTime = 61.25f;
        // Has no exact binary form, so it compares equal after loading only if enough digits were
        // written.
        played.BestHealthNormalized = 0.1f;
        data.Missions.LoseCounter = 1;
        data.Ads.IsAdsEnabled = false;
        data.IAP.SpecialOffers[3] = 2;
        data.IAP.LastShowedStarterOffers = {StarterOfferType::Money2, StarterOfferType::BloodAndArmor};
        data.IAP.SmartOfferResult = SmartOfferShowResult(SmartOfferType::Smart_Offer_Base_2, true);
        data.IAP.Type = PlayerPayingBehaviourTypes::Whale;
        // The kind is given as UTC here and for the session below, so the stored times do not
        // depend on the time zone of the machine.
        data.IAP.LastSubsctiptionBonusDate = engine::DateTime(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
        data.Settings.Music = false;
        data.Settings.MusicVolume = 3;
        data.Analytics.SessionCount = 5;
        data.Analytics.AddIAP(ShopProductNames::Helicopter_1);
        data.Analytics.AddRewarded(RewardedPlacementTypes::FreeMoney);
        data.Analytics.AddInterstitial(InterstitialPlacementTypes::OnRestart);
        data.Analytics.TryToRegisterTutorialEvent("tutorial_01");
        data.Analytics.AddMissionData("Mission_2", 61, 300);
        data.Sessions.Sessions.push_back({engine::DateTime(2026, 1, 1, 10, 0, 0, engine::DateTimeKind::Utc), 12.5f});
        data.SkipAds.SkipAdsAmount = 3;
        data.SkipAds.BuyedSkipAds = {SkipAdsTypes::Small, SkipAdsTypes::Infinite};
        return data;
    }

    heli::test::TempDir folder{"heli-save"};
};

TEST_F(SaveDataRoundTrip, APopulatedRecordComesBackEqual) {
    engine::SaveStore store(folder);
    const SaveData original = Populated();
    ASSERT_TRUE(store.Save(SaveSystem::FileName, original));

    auto loaded = store.Load<SaveData>(SaveSystem::FileName);
    // Stops the test before the value is dereferenced, as a failed load may not have one.
    ASSERT_TRUE(loaded.Loaded()) << loaded.message;
    EXPECT_EQ(*loaded.value, original);
    // The largest finite float has to come back unchanged, because it stands for a mission without
    // a best time.
    EXPECT_EQ(loaded.value->Missions.Missions.at(0).BestCompletionTime, std::numeric_limits<float>::max());
    EXPECT_EQ(loaded.value->Helicopters.GetActiveHelicopterData().GetWeaponData(WeaponTypes::Rocket).SelectedModelId, 1);
}

TEST_F(SaveDataRoundTrip, TheFileNamesMembersAndEnumKeysByName) {
    engine::SaveStore store(folder);
    ASSERT_TRUE(store.Save(SaveSystem::FileName, Populated()));
    std::ifstream in(store.PathFor(SaveSystem::FileName));
    // The ordered type keeps the members as they stand in the file, so the comparison below checks
    // their order as well as their names.
    const auto json = engine::OrderedJson::parse(std::string(std::istreambuf_iterator<char>(in), {}));

    std::vector<std::string> members;
    for (auto it = json.begin(); it != json.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"Tutorial", "Helicopters", "Resources", "Missions", "Shop", "Ads",
                                                 "IAP", "Settings", "Analytics", "Sessions", "SkipAds"}));
    // Keys and values of enum type are written by name, which keeps a file readable when the
    // numbers behind the names change.
    EXPECT_TRUE(json["Helicopters"]["Helicopters"].contains("AH_64D_Apache"));
    EXPECT_EQ(json["Helicopters"]["ActiveHelicopter"], "AH_64D_Apache");
    EXPECT_TRUE(json["Helicopters"]["Helicopters"]["AH_64D_Apache"]["Weapons"].contains("Rocket"));
    EXPECT_TRUE(json["Helicopters"]["Helicopters"]["AH_64D_Apache"]["Upgrades"]["Upgrades"].contains("General"));
    EXPECT_EQ(json["Resources"]["Resources"]["Soft"], 1234);
    EXPECT_TRUE(json["Analytics"]["Purchases"].contains("Helicopter_1"));
    EXPECT_TRUE(json["Analytics"]["Rewarded"].contains("FreeMoney"));
    EXPECT_TRUE(json["Analytics"]["Interstitials"].contains("OnRestart"));
    EXPECT_EQ(json["IAP"]["Type"], "Whale");
    EXPECT_EQ(json["IAP"]["SmartOfferResult"]["ShowedType"], "Smart_Offer_Base_2");
    // JSON has no way to write infinity as a number, so the starting best time must be finite to
    // be stored as one.
    EXPECT_TRUE(json["Missions"]["Missions"][0]["BestCompletionTime"].is_number());
    EXPECT_TRUE(json["Sessions"].contains("Sessions"));
    // This member is working state of the running game and must stay out of the file.
    EXPECT_FALSE(json["Sessions"].contains("_enterNumber"));
}

TEST_F(SaveDataRoundTrip, AFreshRecordAndAnOlderFileWithMissingMembers) {
    engine::SaveStore store(folder);
    ASSERT_TRUE(store.Save(SaveSystem::FileName, SaveData{}));
    auto fresh = store.Load<SaveData>(SaveSystem::FileName);
    ASSERT_TRUE(fresh.Loaded());
    // An empty optional has to come back empty, not as a default-built offer result.
    EXPECT_EQ(fresh.value->IAP.SmartOfferResult, std::nullopt);

    // An older file that lacks whole members and keys.
    ASSERT_TRUE(store.SaveDocument(SaveSystem::FileName,
                                   engine::OrderedJson::parse(R"({"Resources": {"Resources": {"Hard": 2}},
                                                                  "IAP": {"SpecialOffers": [1, 2]}})")));
    // Members absent from the file keep what a new SaveData gives them, such as enabled ads and a
    // volume of 10. A map or list that is present replaces the default whole: Soft has no entry
    // and reads 0, and the two stored offers are not padded.
    auto older = store.Load<SaveData>(SaveSystem::FileName);
    ASSERT_TRUE(older.Loaded()) << older.message;
    EXPECT_EQ(older.value->Resources.SoftCurrency(), 0);
    EXPECT_EQ(older.value->Resources.HardCurrency(), 2);
    EXPECT_TRUE(older.value->Ads.IsAdsEnabled);
    EXPECT_EQ(older.value->IAP.SpecialOffers, (std::vector<int>{1, 2}));  // keeps its stored size
    EXPECT_EQ(older.value->Settings.MusicVolume, 10);
}

}  // namespace
