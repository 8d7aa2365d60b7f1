// What a prefab file's root carries, read without building it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/PrefabRoot.h"
#include "tests/engine/data/DataTestTypes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;
using namespace datatest;

namespace {

struct RootCase {
    const char* name;
    const char* path;
    bool damageable;
};
// Test listings print the case by its name.
[[maybe_unused]] static void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class PrefabRoot : public heli::test::EngineTest, public ::testing::WithParamInterface<RootCase> {
protected:
    PrefabRoot() {
        root.Write("prefabs/Armoured.json", R"({"root": {"name": "Armoured",
            "components": [{"type": "Tracer"}, {"type": "Health", "fields": {"_hp": 5}}]}})");
        root.Write("prefabs/Plain.json", R"({"root": {"name": "Plain", "components": [{"type": "Tracer"}],
            "children": [{"name": "Below", "components": [{"type": "Health"}]}]}})");
        root.Write("prefabs/Variant.json", R"({"root": {"prefab": "prefabs/Armoured.json", "name": "Variant"}})");
        root.Write("prefabs/Added.json", R"({"root": {"prefab": "prefabs/Plain.json", "components": [{"type": "Health"}]}})");
    }
    heli::test::TempAssetRoot root{"heli-prefab-root"};
};

TEST_P(PrefabRoot, FindsTheRootsComponentByWhatItIs) {
    const PrefabRef prefab = AssetDatabase::LoadPrefabRef(GetParam().path);
    ASSERT_TRUE(prefab);
    EXPECT_EQ(PrefabRootHas<IDamageable>(prefab), GetParam().damageable);
    EXPECT_TRUE(PrefabRootHas<Tracer>(prefab));
}

INSTANTIATE_TEST_SUITE_P(Table, PrefabRoot,
                         ::testing::Values(RootCase{"OnTheRoot", "prefabs/Armoured.json", true},
                                           RootCase{"OnlyOnAChild", "prefabs/Plain.json", false},
                                           RootCase{"ThroughTheInstancedRoot", "prefabs/Variant.json", true},
                                           RootCase{"AddedToTheInstancedRoot", "prefabs/Added.json", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefabRoot, AnEmptyReferenceOrAPrefabMadeInCodeHasNothingToRead) {
    EXPECT_FALSE(PrefabRootHas<Tracer>(PrefabRef()));
    const PrefabRef made("made", Prefab("Made", [] {
                             GameObject* go = GameObject::Create("Made");
                             go->AddComponent<Tracer>();
                             return go;
                         }));
    EXPECT_FALSE(PrefabRootHas<Tracer>(made));
}

}  // namespace
