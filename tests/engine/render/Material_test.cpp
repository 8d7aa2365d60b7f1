/*
 * Checks how materials are shared, copied and overridden by mesh renderers, and how their
 * properties and shaders read back. A renderer holds a shared material until material() or
 * materials() is called, which puts a private copy in the slot. From then on edits to the copy and
 * to the shared material no longer reach each other. Property blocks are the other way to vary one
 * renderer, and they make no copy. The error log separates reads of missing properties from reads
 * that have a quiet default.
 */
#include <gtest/gtest.h>

#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/MaterialAsset.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class MaterialTest : public heli::test::EngineTest {
protected:
    // Each call builds a new material, so two renderers share one only when they are given the
    // same returned pointer.
    std::shared_ptr<Material> Shared() {
        auto m = std::make_shared<Material>("Standard");
        m->SetName("Hull");
        m->SetFloat("_Glow", 0.25f);
        m->SetColor(Color::red());
        return m;
    }
    MeshRenderer* Renderer(const std::shared_ptr<Material>& m) {
        auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        return r;
    }
};

TEST_F(MaterialTest, InstanceIsACopyMadeOnFirstAccessAndLeavesTheSharedOneAlone) {
    auto shared = Shared();
    MeshRenderer* a = Renderer(shared);
    MeshRenderer* b = Renderer(shared);
    EXPECT_FALSE(a->HasInstance());

    // This getter changes the renderer: the first call copies the shared material and stores the
    // copy in the slot. Code that just wants to look should use sharedMaterial().
    auto instance = a->material();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(a->material(), instance);        // made once
    EXPECT_EQ(a->sharedMaterial(), instance);  // the instance takes the slot
    EXPECT_EQ(instance->name(), "Hull (Instance)");
    EXPECT_EQ(instance->GetFloat("_Glow"), 0.25f);

    // The copy began with the shared values, 0.25 and red. Writing to it must leave both the
    // shared material and the second renderer as they were.
    instance->SetFloat("_Glow", 1.0f);
    instance->SetColor(Color::blue());
    EXPECT_EQ(shared->GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(b->sharedMaterial(), shared);

    shared->SetFloat("_Glow", 0.5f);  // shared edits reach every renderer still sharing it
    EXPECT_EQ(b->sharedMaterial()->GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(a->material()->GetFloat("_Glow"), 1.0f);

    a->SetSharedMaterial(shared);  // a new shared material drops the instance
    EXPECT_FALSE(a->HasInstance());
    // The next access makes another copy. The old one is still held by the local pointer, so its
    // address can't be reused and the comparison is meaningful.
    EXPECT_NE(a->material(), instance);
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsAFreshDefaultInstance) {
    auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    // With an empty slot there is nothing to copy, so a default material is made and returned in
    // place of null.
    auto m = r->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "Default-Material (Instance)");
    r->SetSharedMaterials({Shared(), Shared()});
    // Asking for the whole list makes an instance in each of the two slots.
    auto all = r->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(r->HasInstance(0));
    EXPECT_TRUE(r->HasInstance(1));
}

TEST_F(MaterialTest, PropertiesReadBackByKind) {
    Material m("Unlit");
    m.SetFloat("_Alpha", 0.5f);
    m.SetInt("_Mode", 3);
    m.SetVector("_Offset", {1, 2, 3, 4});
    m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetTexture("_MainTex", "camo");
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.5f);
    EXPECT_EQ(m.GetInt("_Mode"), 3);
    EXPECT_EQ(m.GetVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetVector("_Tint"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));  // colours are vectors
    EXPECT_EQ(m.mainTexture(), "camo");
    for (const char* p : {"_Alpha", "_Mode", "_Offset", "_Tint", "_MainTex"}) EXPECT_TRUE(m.HasProperty(p)) << p;
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.color(), Color::white());  // the main colour reads white until set, silently
    EXPECT_EQ(log().Count(LogLevel::Error), 0);

    // Reading a property that was never set returns zero, for a colour with zero alpha too, and
    // logs one error per read, hence two in total.
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetColor("_Missing"), Color(0, 0, 0, 0));
    EXPECT_EQ(log().Count(LogLevel::Error), 2);
    EXPECT_TRUE(log().Contains("_Missing"));

    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, PropertyBlocksOverridePerRendererWithoutTouchingTheMaterial) {
    auto shared = Shared();
    MeshRenderer* r = Renderer(shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    r->SetPropertyBlock(block);
    MaterialPropertyBlock out;
    // The block is handed back by filling the caller's object, so the renderer's overrides are
    // read through out.
    r->GetPropertyBlock(out);
    EXPECT_EQ(out.GetColor("_Color"), Color::green());
    EXPECT_EQ(shared->color(), Color::red());
    // Neither setting nor reading the block made an instance, so the renderer still draws with the
    // shared material.
    EXPECT_FALSE(r->HasInstance());
}

TEST_F(MaterialTest, OneMaterialPerAssetIsSharedByEveryReference) {
    auto asset = MakeAsset<MaterialAsset>();
    asset->SetName("Smoke");
    auto a = Material::ForAsset(asset);
    // This is a second reference object to the same asset. Getting the same material back shows
    // that the lookup goes by the asset and not by the reference.
    auto b = Material::ForAsset(AssetRef<MaterialAsset>(asset.Shared()));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->name(), "Smoke");
    // An empty reference gives null and not a default material.
    EXPECT_EQ(Material::ForAsset(AssetRef<MaterialAsset>()), nullptr);
}

TEST_F(MaterialTest, ShadersAndGlobals) {
    auto s = Shader::Find("Hidden/Blur");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isSupported());
    EXPECT_EQ(Shader::Find("Hidden/Blur"), s);
    // Support is switched by name, and the handle found earlier sees the change because a second
    // Find returned that same shader.
    Shader::SetSupported("Hidden/Blur", false);
    EXPECT_FALSE(s->isSupported());
    EXPECT_EQ(Shader::Find(""), nullptr);

    // An unset global reads 0, as a material's missing float does.
    EXPECT_EQ(Shader::GetGlobalFloat("_WindStrength"), 0.0f);
    Shader::SetGlobalFloat("_WindStrength", 2.5f);
    Shader::SetGlobalColor("_FogColor", Color::yellow());
    Shader::SetGlobalVector("_Sun", {0, 1, 0, 0});
    EXPECT_EQ(Shader::GetGlobalFloat("_WindStrength"), 2.5f);
    EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Color::yellow());
    EXPECT_EQ(Shader::GetGlobalVector("_Sun"), Vector4(0, 1, 0, 0));

    // A material can be built from a shader handle as well as from a name, and it reports both the
    // handle and its name.
    Material m(s);
    EXPECT_EQ(m.shaderName(), "Hidden/Blur");
    EXPECT_EQ(m.shader(), s);
}

}  // namespace
