// The start-up scene with the real assets: boot order, the first scene, the save record and
// the language written on a fresh start, the analytics boot object, the agreement and loading
// screens, and the start-up services that outlive the start-up scene (the country check, the
// in-app update check).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneFiles.h"
#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"
#include "game/battle/MissionsProgressService.h"
#include "game/combat/helicopter/HelicopterSetting.h"
#include "game/foundation/scenes/GameController.h"
#include "game/foundation/scenes/GameSceneController.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/InternetConnectionSystem.h"
#include "game/foundation/analytics/AnalyticsSystem.h"
#include "game/foundation/payments/IRemoteConfigSeam.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/interface/AgreementUI.h"
#include "game/interface/InitUI.h"
#include "services/SimulatedServices.h"
#include "services/gameanalytics/FakeGameAnalyticsSdk.h"
#include "services/update/FakeInAppUpdateSdk.h"
#include "game/monetization/AdsSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

namespace {

// Points the engine's static services at this test's own device and folder and takes them back
// afterwards. Those statics outlive the fixture, so whatever the constructor or a test installs
// needs its counterpart in the destructor.
class StartupTest : public heli::test::EngineTest {
protected:
    StartupTest() {
        Device::Use(&device);
        const char* src = std::getenv("HELI_SOURCE_DIR");
        // ASSERT macros cannot be used in a constructor, so this records the failure and the lines
        // below fall back to the current directory when the variable is unset.
        EXPECT_TRUE(src && *src) << "HELI_SOURCE_DIR names the source tree";
        AssetDatabase::SetRoot(std::filesystem::path(src ? src : ".") / "assets");
        SceneFiles::Install();
        Localization::Clear();
        ClearRegistrations();
        // The closure is tied to this fixture so that RemoveTarget(this) can find it; left in
        // place, the next scene load would write into a destroyed loads vector.
        SceneManager::sceneLoaded.Add(Delegate<Scene&>::Closure(this, [this](Scene& s) { loads.push_back(s.name()); }));
    }
    ~StartupTest() override {
        SceneManager::sceneLoaded.RemoveTarget(this);
        // One test adds this handler with a reference to a local vector. Removing it here also
        // covers a test that leaves early on a failed assertion.
        game::AgreementUI::OnReadyToLoadGame.RemoveTarget(this);
        ClearRegistrations();
        services::GameAnalyticsSdk::Use(nullptr);
        SceneFiles::Uninstall();
        AssetDatabase::Clear();
        Localization::Clear();
        // The device is a member of this fixture, so the static pointer to it must be dropped
        // before the member is destroyed.
        Device::Use(nullptr);
    }

    // Forgets the boot singletons so that the next load of the start-up scene sets them up anew.
    // Tests that play the scene several times call it between rounds, not just the constructor and
    // destructor.
    static void ClearRegistrations() {
        game::MissionsProgressService::Reset();
        game::SaveSystem::ClearInstance();
        game::AdsSystem::ClearInstance();
        game::Initializer::ClearInstance();
        game::GameController::ClearInstance();
        game::AnalyticsSystem::ClearInstance();
        game::InternetConnectionSystem::ClearInstance();
    }

    // What `heli play --seconds N` does after its set-up.
    void Play(double seconds) {
        // A failed load returns from Play alone; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(SceneManager::LoadScene("Startup"));
        rt().StepSeconds(seconds);
    }

    // A file that cannot be opened is reported by path and gives a null value, rather than a parse
    // exception that would hide which file it was.
    nlohmann::json ReadJson(const std::filesystem::path& file) {
        std::ifstream in(file);
        EXPECT_TRUE(in.good()) << file;
        return in.good() ? nlohmann::json::parse(in) : nlohmann::json();
    }

    heli::test::TempDataFolder folder{"heli-startup"};
    FakeDevice device;
    // Scene names in the order they were loaded, so comparing the whole list also catches an extra
    // or repeated load.
    std::vector<std::string> loads;
};

TEST_F(StartupTest, AFreshStartLoadsTheFirstTutorialAndWritesTheFreshRecord) {
    Play(3.0);
    // The full list is compared, so a detour through another scene fails even if the tutorial is
    // reached in the end.
    EXPECT_EQ(loads, (std::vector<std::string>{"Startup", "Tutorial_01"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Tutorial_01");
    ASSERT_NE(game::GameController::Instance(), nullptr);
    EXPECT_EQ(game::GameController::Instance()->Scene(), game::SceneNames::Tutorial_01);
    EXPECT_NE(game::GameSceneController::Instance(), nullptr) << "the controller survived the start-up scene";
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);

    const nlohmann::json save = ReadJson(folder / "saves" / "Helicopter.tarnwick.json");
    const nlohmann::json& littleBird = save["Helicopters"]["Helicopters"]["MH6_Little_Bird"];
    EXPECT_EQ(littleBird["IsOpen"], true);
    EXPECT_EQ(save["Tutorial"]["IsBattleTutorialCompleted"], false);

    // The expected weapons are read from the same config the game ships, so a change of default
    // model there does not break this test.
    auto setting = AssetDatabase::Load<game::HelicopterSetting>("configs/helicopters/MH6_Little_Bird.json");
    ASSERT_TRUE(setting);
    // These names serve twice, as enum names and as keys in the save file, so they must match
    // both.
    for (const char* type : {"MachineGun", "Rocket", "AutoAimRocket"}) {
        SCOPED_TRACE(type);
        const auto weaponType = *EnumFromName<game::WeaponTypes>(type);
        const auto& def = setting->GetDefaultWeapon(weaponType);
        ASSERT_TRUE(def);
        const nlohmann::json& slot = littleBird["Weapons"][type];
        EXPECT_EQ(slot["SelectedModelId"], def->Model);
        // JSON object keys are strings, so the model number is converted: model 3 would be found
        // under "3".
        EXPECT_EQ(slot["Models"][std::to_string(def->Model)]["IsOpen"], true);
    }
}

TEST_F(StartupTest, TheAnalyticsBootObjectCountsTheStartAndStartsTheServiceWithTheShippedKeys) {
    auto gameAnalytics = std::make_shared<services::FakeGameAnalyticsSdk>();
    // Must be in place before Play, because the service is started during the first half second of
    // the scene.
    services::GameAnalyticsSdk::Use(gameAnalytics);
    Play(0.5);
    ASSERT_NE(game::SaveSystem::Instance(), nullptr);
    EXPECT_EQ(game::SaveSystem::Instance()->Data().Analytics.SessionCount, 1)
        << "the analytics object is enabled before the save system announces the record";
    ASSERT_EQ(gameAnalytics->configs.size(), 1u) << "started once, 0.1 s after the scene";
    EXPECT_EQ(gameAnalytics->configs[0].GameKey, "PLACEHOLDER-GAME-KEY-ANDROID");
    EXPECT_EQ(gameAnalytics->configs[0].Build, device.appVersion);

    // The game's remote values come from that service, once it has them.
    ASSERT_EQ(game::IRemoteConfigSeam::Current(), game::AnalyticsSystem::Instance());
    EXPECT_FALSE(game::IRemoteConfigSeam::IsReady());
    // Changed on the fake without running a frame, so the seam has to ask the service at the
    // moment of the call and not keep an earlier answer.
    gameAnalytics->remoteConfigsReady = true;
    gameAnalytics->remoteConfigs["Yookassa"] = "0";
    EXPECT_TRUE(game::IRemoteConfigSeam::IsReady());
    // The default "1" differs from the stored "0", so the result shows that the value came from
    // the service.
    EXPECT_EQ(game::IRemoteConfigSeam::Current()->GetRemoteConfigValue("Yookassa", "1"), "0");
}

TEST_F(StartupTest, TheAdPlacementsServeTheScreensFromTheBootObjectAcrossSceneLoads) {
    Play(3.0);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Tutorial_01");
    game::AdsSystem* ads = game::AdsSystem::Instance();
    ASSERT_NE(ads, nullptr) << "kept across the scene load";
    // Compared with the surviving instance itself, so a seam left pointing at nothing or at
    // another object after the scene change fails here.
    EXPECT_EQ(game::IInterstitialAdsSeam::Current(), ads);
    EXPECT_EQ(game::IRewardedAdsSeam::Current(), ads);
    EXPECT_FALSE(game::IInterstitialAdsSeam::Request(game::InterstitialPlacementTypes::OnGoToHub, 0.0f))
        << "no interstitial while the battle tutorial runs";
    EXPECT_FALSE(ads->IsReadyToShowRewarded());
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// The language the device reports and the one expected in the preferences and in Localization.
struct LanguageCase {
    const char* device;
    const char* stored;
};

TEST_F(StartupTest, TheLanguageFollowsTheDevice) {
    // Ukrainian maps to Russian, and German, standing for a language without its own row of texts
    // here, falls to English.
    const LanguageCase cases[] = {{"Russian", "Russian"}, {"Ukrainian", "Russian"}, {"German", "English"}, {"English", "English"}};
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.device);
        ClearRegistrations();
        // The stored language must go before each round. The first two cases both expect Russian,
        // so a value left from the first would let the second pass without any choice being made.
        folder.prefs().DeleteAll();
        device.language = c.device;
        Play(0.5);
        EXPECT_EQ(ReadJson(folder / PreferenceStore::FileName)["Language"]["string"], c.stored);
        EXPECT_EQ(Localization::CurrentLanguage(), c.stored);
    }
}

TEST_F(StartupTest, ACompletedBattleTutorialLoadsTheHub) {
    game::SaveData data;
    data.Tutorial.IsBattleTutorialCompleted = true;
    // Written before Play under the game's own file name, so that start-up finds it as an existing
    // record.
    ASSERT_TRUE(SaveStore(folder).Save(game::SaveSystem::FileName, data));
    Play(3.0);
    EXPECT_EQ(loads, (std::vector<std::string>{"Startup", "Hub"}));
    EXPECT_EQ(game::GameController::Instance(), nullptr) << "the hub has no game controller";
}

TEST_F(StartupTest, TheAgreementSignalsOnUnscaledTimeAndTheLoadingScreenShowsTwoTips) {
    // Runs once at normal speed and once with game time stopped; the signal must come after the
    // same real delay in both.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        ClearRegistrations();
        loads.clear();
        std::vector<double> readyAt;
        // The handler from the previous round refers to that round's readyAt, which no longer
        // exists, so it has to go before a new one is added.
        game::AgreementUI::OnReadyToLoadGame.RemoveTarget(this);
        game::AgreementUI::OnReadyToLoadGame.Add(
            Delegate<>::Closure(this, [&] { readyAt.push_back(Time::unscaledTimeAsDouble()); }));
        const double before = Time::unscaledTimeAsDouble();
        ASSERT_TRUE(SceneManager::LoadScene("Startup"));
        Time::SetTimeScale(scale);
        const double gameTime = Time::timeAsDouble();
        rt().StepSeconds(0.4);

        ASSERT_EQ(readyAt.size(), 1u);
        // The screen starts in the first frame after the load.
        const double started = before + rt().FrameDelta();
        // Time moves in whole frames, so the signal may come up to one frame late: with a frame of
        // 0.02 s the window is 0.20 to 0.22 s. The 1e-6 absorbs rounding in the summed times.
        EXPECT_GE(readyAt[0] - started, 0.2 - 1e-6);
        EXPECT_LE(readyAt[0] - started, 0.2 + rt().FrameDelta() + 1e-6);
        if (scale == 0.0f) {
            EXPECT_EQ(Time::timeAsDouble(), gameTime) << "game time stood still";
        }

        GameObject* loading = GameObject::Find("LoadingScreen");
        ASSERT_NE(loading, nullptr);
        auto* init = loading->GetComponent<game::InitUI>();
        EXPECT_NE(init->tip1(), init->tip2());
        // rfind with position 0 matches at the start of the string alone, which makes it a
        // starts-with test for the key prefix.
        EXPECT_FALSE(init->tip1().rfind("Init_Loading_Tip_", 0) == 0) << "the tip is a text, not its key";
        EXPECT_FALSE(init->tip2().rfind("Init_Loading_Tip_", 0) == 0);
        // The scale is global state, so it is put back before the next round loads the scene and
        // before later tests run.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(StartupTest, TheUpdateCheckRunsAfterTheFirstSceneChange) {
    auto sdk = std::make_shared<services::FakeInAppUpdateSdk>();
    services::InAppUpdateSdk::Use(sdk);
    // Stops shortly before the check is due: the scene has already changed but no call has been
    // made. The next 0.2 s must bring it, which places the check between 3.9 and 4.1 s.
    Play(3.9);
    EXPECT_EQ(loads, (std::vector<std::string>{"Startup", "Tutorial_01"}));
    EXPECT_TRUE(sdk->calls.empty());
    rt().StepSeconds(0.2);
    // Taken out before the last checks; the test's own shared pointer keeps the fake alive, so its
    // recorded calls can still be read.
    services::InAppUpdateSdk::Use(nullptr);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"GetAppUpdateInfo"}));
    EXPECT_NE(game::InternetConnectionSystem::Instance(), nullptr) << "the boot object survived the start-up scene";
}

// The start-up scene's geo-IP address is the one the simulated internet answers.
TEST_F(StartupTest, TheCountryCheckAsksTheSimulatedGeoIpService) {
    const auto simulated = services::SimulatedServices::Start(
        {AssetDatabase::FullPath(services::SimulatedServices::SettingsPath), folder.path(), false, false}, rt());
    ASSERT_TRUE(simulated->Problems().empty());
    // This is a copy, so the new country code takes effect only when SetGeoIp hands it back.
    services::SimulatedInternet::GeoIp geoIp = simulated->Internet()->GeoIpService();
    geoIp.countryCode = "DE";
    simulated->Internet()->SetGeoIp(geoIp);
    // Set against the service's "DE" on purpose: IsRussia is true while the device region decides
    // and turns false once the service's answer is used.
    device.region = "RU";
    // Ends before the answer is in; the further 1.5 s must bring it, so the switch falls between
    // 9.5 and 11 s.
    Play(9.5);
    const game::InternetConnectionSystem* system = game::InternetConnectionSystem::Instance();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->IsRussia()) << "the region decides until the first launch's check";
    rt().StepSeconds(1.5);
    EXPECT_FALSE(system->IsRussia());
    EXPECT_TRUE(system->IsOnline());
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace
