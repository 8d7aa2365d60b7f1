/*
 * Loads fixture files through AssetDatabase and Resources and checks what the caller gets back:
 * one shared object per file, code defaults for absent fields, and a null reference plus logged
 * errors when a load fails. The fixture points the database at the good tree, and tests of
 * failures switch the root to the broken one. The root, the loaded assets and the log are shared
 * state, so tables of cases clear the log before each load.
 */
#include <gtest/gtest.h>

#include "engine/core/AudioClipAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/MaterialAsset.h"
#include "engine/core/TextureAsset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Resources.h"
#include "tests/engine/data/DataTestTypes.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace datatest;

namespace {

class Assets : public heli::test::EngineTest {
protected:
    Assets() { AssetDatabase::SetRoot(Fixtures() / "good"); }
    // Assets stay cached in the database between loads, so without this a later test could receive
    // an object that an earlier one had changed.
    ~Assets() override { AssetDatabase::Clear(); }
};

TEST_F(Assets, OneFileIsLoadedOnceAndSharedByEveryReference) {
    auto a = AssetDatabase::Load<TestSettings>("configs/Fast.json");
    // The doubled slash and the absent extension must both resolve to the same file, or a second
    // object would be loaded and the comparison with a would fail.
    auto b = AssetDatabase::Load<TestSettings>("configs//Fast");  // another spelling of the path
    auto child = AssetDatabase::Load<TestSettings>("configs/Child.json");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(child->parent, a);
    a->title = "changed";
    EXPECT_EQ(b->title, "changed");
    EXPECT_EQ(child->parent->title, "changed");
    // OnEnable counts its own runs, so 1 shows that two loads and the reference from Child.json
    // enabled the asset once.
    EXPECT_EQ(a->enables, 1);
    EXPECT_EQ(a->path(), "configs/Fast.json");
    EXPECT_EQ(a->name(), "Fast");
    EXPECT_EQ(a->TypeName(), "TestSettings");
}

TEST_F(Assets, MissingFieldsKeepTheCodeDefaultsAndOnEnableBuildsCaches) {
    auto a = AssetDatabase::Load<TestSettings>("configs/Fast.json");
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->speed, 25.5f);
    EXPECT_EQ(a->count, 3);  // not in the file
    EXPECT_FALSE(a->parent);
    // The member starts at -1 and OnEnable sums the levels, so 6 is reached only if the hook runs
    // after the fields were read.
    EXPECT_EQ(a->levelSum, 6);
}

TEST_F(Assets, AReferenceHoldsItsAssetAfterTheDatabaseForgetsIt) {
    auto a = AssetDatabase::Load<TestSettings>("configs/Fast.json");
    AssetDatabase::Clear();
    EXPECT_FLOAT_EQ(a->speed, 25.5f);
    auto again = AssetDatabase::Load<TestSettings>("configs/Fast.json");
    // Holding a keeps the old asset alive during the second load, so the new one is a distinct
    // object and cannot reuse its address.
    EXPECT_NE(again, a);  // a fresh load after Clear
}

TEST_F(Assets, NullReferencesThrowOnAccess) {
    AssetRef<TestSettings> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.TryGet(), nullptr);
    EXPECT_THROW((void)none->speed, MissingReferenceException);
    auto made = MakeAsset<TestSettings>();
    AssetRef<DataAsset> base = made;
    EXPECT_EQ(base.As<TestSettings>(), made);
    // A conversion to a type the asset does not have gives an empty reference instead of throwing.
    EXPECT_FALSE(base.As<OtherSettings>());
}

TEST_F(Assets, AFailedLoadIsNullAndLogsEveryProblemWithFileAndField) {
    // One load to try: logged lists text that the error log must contain, and an empty list means
    // that the load must succeed.
    struct Case {
        const char* root;
        const char* path;
        std::vector<const char*> logged;
    };
    const Case cases[] = {
        {"good", "configs/Fast.json", {}},
        {"good", "configs/Nowhere.json", {"configs/Nowhere.json: file not found"}},
        {"broken", "configs/Rejected.json", {"configs/Rejected.json: speed: must not be negative", "configs/Rejected.json: count: at most 100"}},
        {"broken", "configs/BadTypes.json",
         {"configs/BadTypes.json: speed: expected a number", "configs/BadTypes.json: count: expected a whole number",
          "configs/BadTypes.json: nope: unknown field 'nope' (TestSettings has no such field)"}},
        {"broken", "configs/Throws.json", {"configs/Throws.json: OnEnable rejected the asset: the title says so"}},
        {"broken", "configs/Unknown.json", {"configs/Unknown.json: type: unknown asset type 'NoSuchType'"}},
        {"broken", "configs/Malformed.json", {"configs/Malformed.json: line 3, column 25: malformed JSON"}},
    };
    for (const Case& c : cases) {
        AssetDatabase::SetRoot(Fixtures() / c.root);
        // The count below covers this case alone, so errors from the previous one have to go
        // first.
        log().Clear();
        auto a = AssetDatabase::Load<TestSettings>(c.path);
        EXPECT_EQ(static_cast<bool>(a), c.logged.empty()) << c.path;
        for (const char* text : c.logged) EXPECT_TRUE(log().Contains(LogLevel::Error, text)) << c.path << " should log " << text;
        // Contains finds the expected texts but would let extra errors pass. The exact count
        // closes that gap: BadTypes.json must log three errors, no more.
        EXPECT_EQ(log().Count(LogLevel::Error), static_cast<int>(c.logged.size())) << c.path;
    }
}

TEST_F(Assets, LoadingAsTheWrongTypeGivesNull) {
    auto wrong = AssetDatabase::Load<OtherSettings>("configs/Fast.json");
    EXPECT_FALSE(wrong);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "configs/Fast.json: is a TestSettings, not a OtherSettings"));
    EXPECT_TRUE(AssetDatabase::Load<TestSettings>("configs/Fast.json"));  // the asset itself is fine
}

TEST_F(Assets, ResourcesLoadByNameFromTheResourcesFolder) {
    // The path is relative to the resources folder and leaves out the extension.
    auto kit = Resources::Load<TestSettings>("Settings/Kit");
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->title, "kit");
    Prefab popup = Resources::Load<Prefab>("Popup");
    ASSERT_TRUE(popup);
    GameObject* go = Instantiate(popup);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Popup");
    EXPECT_NE(go->GetComponent<Tracer>(), nullptr);
    EXPECT_FALSE(Resources::Load<TestSettings>("Settings/Missing"));
}

TEST_F(Assets, ArtReferencesCarryTheirNameAndProperties) {
    auto clip = AssetDatabase::Load<AudioClipAsset>("art/audio/Explosion.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Explosion");
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    auto smoke = AssetDatabase::Load<MaterialAsset>("art/materials/Smoke");
    ASSERT_TRUE(smoke);
    // An asset's name may differ from its file: the path ends in Smoke, the name is SmokeMat.
    EXPECT_EQ(smoke->name(), "SmokeMat");
    EXPECT_EQ(smoke->shader(), "Particles/Additive");
    EXPECT_FLOAT_EQ(smoke->GetFloat("_Fade"), 0.25f);
    // The second argument is returned when the material lacks the property.
    EXPECT_FLOAT_EQ(smoke->GetFloat("_Missing", 7.0f), 7.0f);
    // A channel byte is divided by 255, so 128 reads as about 0.502 and not as 0.5.
    EXPECT_FLOAT_EQ(smoke->GetColor("_TintColor").g, 128 / 255.0f);
    EXPECT_TRUE(smoke->HasProperty("_TintColor"));
}

TEST_F(Assets, TextureAssetsCheckTheirSizeAgainstTheirTexels) {
    auto corners = AssetDatabase::Load<TextureAsset>("art/textures/Corners.json");
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->size(), Vector2Int(2, 1));
    // A size of 2 by 1 needs exactly two texels. ASSERT stops the test here if the count is off,
    // before the next line indexes the list.
    ASSERT_EQ(corners->pixels().size(), 2u);
    EXPECT_EQ(corners->pixels()[1], Color(1, 0.5f, 0, 1));

    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"art/textures/BadSize.json", "art/textures/BadSize.json: size: each side must be 1 to 4096 texels"},
        {"art/textures/WrongCount.json", "art/textures/WrongCount.json: pixels: lists 1 texels, the size needs 4"},
    };
    AssetDatabase::SetRoot(Fixtures() / "broken");
    for (const Case& c : cases) {
        log().Clear();
        EXPECT_FALSE(AssetDatabase::Load<TextureAsset>(c.path)) << c.path;
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.logged)) << c.path;
    }
}

}  // namespace
