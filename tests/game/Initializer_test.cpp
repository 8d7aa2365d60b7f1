// The boot object: language choice, start-up values that outlive it, and the reset tool.
#include "game/foundation/Initializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/Localization.h"
#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/TweenSettings.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/save/SaveSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;
using game::BuildTypes;
using game::Initializer;
using game::Languages;

namespace {

class InitializerTest : public heli::test::EngineTest {
protected:
    // The constructor body runs after the members are built, so the fake device is ready when it's
    // handed over. The instance is static and outlives its object; one left by an earlier test
    // would make a new boot object remove itself.
    InitializerTest() {
        Device::Use(&device);
        Initializer::ClearInstance();
    }
    // This body runs before the members are destroyed, so the engine lets go of the fake device
    // while it still exists.
    ~InitializerTest() override {
        Initializer::ClearInstance();
        Device::Use(nullptr);
    }

    // Builds the boot object as a scene would: editor fields first, then its hooks.
    GameObject* MakeInitializer(const std::string& fieldsJson) {
        GameObject* g = nullptr;
        {
            // The scope closes before Awaken(), so the start-up hooks run once the fields have
            // been read.
            Runtime::ConstructionScope scope;
            g = GameObject::Create("Initializer");
            auto* init = g->AddComponent<Initializer>();
            std::vector<AssetError> errors;
            JsonFieldReader reader("boot.json", errors);
            reader.Read(Json::parse(fieldsJson), "", "Initializer", [&](FieldVisitor& v) { init->Fields(v); });
            // Catches a mistake in a test's JSON that would otherwise leave a field at its
            // default.
            EXPECT_TRUE(errors.empty());
        }
        rt().Awaken({g});
        return g;
    }

    heli::test::TempDataFolder folder{"heli-init"};
    FakeDevice device;
};

struct LanguageCase {
    const char* device;
    const char* storedBefore;  // nullptr: the key is missing
    const char* current;
    const char* storedAfter;
    Languages language;
};

// Russian, Ukrainian and Belarusian devices get Russian; the others in the table get English. The
// stored key doesn't win over the device: an English device with Russian stored ends up with
// English, in the key as well.
TEST_F(InitializerTest, LanguageFollowsTheDeviceRule) {
    const LanguageCase cases[] = {
        {"Ukrainian", nullptr, "Russian", "Russian", Languages::Russian},
        {"Ukrainian", "Russian", "Russian", "Russian", Languages::Russian},  // every later start
        {"Belarusian", nullptr, "Russian", "Russian", Languages::Russian},
        {"Russian", nullptr, "Russian", "Russian", Languages::Russian},
        {"Russian", "Russian", "Russian", "Russian", Languages::Russian},
        {"German", nullptr, "English", "English", Languages::English},
        {"German", "English", "English", "English", Languages::English},
        {"English", "English", "English", "English", Languages::English},
        {"English", "Russian", "English", "English", Languages::English},  // the device changed
        {"Japanese", nullptr, "English", "English", Languages::English},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " / " + (c.storedBefore ? c.storedBefore : "(none)"));
        // The instance kept from the previous row has to go first, or this row's boot object would
        // remove itself and the old values would be checked.
        Initializer::ClearInstance();
        folder.prefs().DeleteAll();
        if (c.storedBefore) folder.prefs().SetString("Language", c.storedBefore);
        device.language = c.device;
        // No row expects Korean, so a start that sets no language fails.
        Localization::SetLanguage("Korean");

        GameObject* g = MakeInitializer(R"({"_buildType": "Release"})");

        EXPECT_EQ(Localization::CurrentLanguage(), c.current);
        // A second store opened on the folder reads what was written to disk, not the first
        // store's memory.
        EXPECT_EQ(PreferenceStore(folder).GetString("Language"), c.storedAfter);  // on disk
        EXPECT_EQ(g->GetComponent<Initializer>()->Language(), c.language);
        ASSERT_NE(Initializer::Instance(), nullptr);
        EXPECT_EQ(Initializer::Instance()->Language(), c.language);
        Object::DestroyImmediate(g);
    }
}

TEST_F(InitializerTest, OverrideForcesTheLanguageForThisRunAndLeavesTheKey) {
    device.language = "German";
    GameObject* g = MakeInitializer(R"({"_isOverrideLanguage": true, "_predefinedLanguage": "French"})");
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    // The key still gets the device rule's answer, English for a German device; the override
    // changes only the language in use.
    EXPECT_EQ(folder.prefs().GetString("Language"), "English");
    EXPECT_EQ(g->GetComponent<Initializer>()->Language(), Languages::French);
    EXPECT_TRUE(Initializer::Instance()->IsOverrideLanguage());
    EXPECT_EQ(Initializer::Instance()->Language(), Languages::French);
}

TEST_F(InitializerTest, StartUpPreparesServicesFrameRateLoggingAndTweens) {
    // These settings start at something other than the expected values, so the checks can't pass
    // on leftovers.
    Log::SetEnabled(false);
    Application::SetTargetFrameRate(30);
    TweenSettings::Init(false, false, LogBehaviour::Verbose);
    MakeInitializer("{}");
    EXPECT_TRUE(Log::Enabled());
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_NE(game::GameServices::PriceService(), nullptr);
    EXPECT_TRUE(TweenSettings::recycleAllByDefault());
    EXPECT_TRUE(TweenSettings::useSafeMode());
    EXPECT_EQ(TweenSettings::logBehaviour(), LogBehaviour::Default);
}

TEST_F(InitializerTest, BootObjectStaysWhereItIsAndItsValuesOutliveIt) {
    // The parent is there to expose a detached boot object: a move to the root would change
    // transform()->parent().
    GameObject* parent = GameObject::Create("Boot");
    GameObject* g = nullptr;
    {
        Runtime::ConstructionScope scope;
        g = GameObject::Create("Initializer", parent->transform());
        g->AddComponent<Initializer>();
        std::vector<AssetError> errors;
        JsonFieldReader reader("boot.json", errors);
        reader.Read(Json::parse(R"({"_buildType": "Creative"})"), "", "Initializer",
                    [&](FieldVisitor& v) { g->GetComponent<Initializer>()->Fields(v); });
    }
    // Waking the parent wakes the Initializer below it too.
    rt().Awaken({parent});
    EXPECT_EQ(g->transform()->parent(), parent->transform());  // not detached

    Object::Destroy(parent);
    Step();  // destroyed at the end of the frame, as when the start-up scene is replaced
    // Instance() has to answer from storage that outlives the component, which is gone by now.
    ASSERT_NE(Initializer::Instance(), nullptr);
    EXPECT_EQ(Initializer::Instance()->BuildType(), BuildTypes::Creative);

    // The registration is kept, so a later boot object removes itself.
    const Ref<GameObject> second = MakeInitializer(R"({"_buildType": "Test"})");
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Initializer::Instance()->BuildType(), BuildTypes::Creative);

    Initializer::ClearInstance();
    EXPECT_EQ(Initializer::Instance(), nullptr);
}

TEST_F(InitializerTest, DeleteSaveFileClearsPrefsAndSaveButKeepsMovedAsideCopies) {
    folder.prefs().SetString("Language", "Russian");
    folder.prefs().SetInt("AcceptAds", 1);
    SaveStore store(folder);
    ASSERT_TRUE(store.Save(game::SaveSystem::FileName, game::SaveData{}));
    const std::filesystem::path saveFile = store.PathFor(game::SaveSystem::FileName);
    const std::filesystem::path corrupt = saveFile.string() + ".corrupt-20240101-000000";
    // The unnamed stream closes at the end of the statement, so the file is on disk before the
    // delete. Its name starts with the full save path, so deleting by prefix would take it too.
    std::ofstream(corrupt) << "not json";

    // This is a static call and works with no boot object in the scene.
    EXPECT_TRUE(Initializer::DeleteSaveFile());

    EXPECT_FALSE(std::filesystem::exists(saveFile));
    EXPECT_TRUE(std::filesystem::exists(corrupt));
    EXPECT_FALSE(folder.prefs().HasKey("Language"));
    EXPECT_FALSE(PreferenceStore(folder).HasKey("AcceptAds"));  // on disk too
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Очищено!"));
}

}  // namespace
