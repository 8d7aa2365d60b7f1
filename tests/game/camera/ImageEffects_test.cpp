// The camera's image effects on small images: what each does to a picture, each one's
// "cannot run" path (the image passes unchanged), the guards on odd parameters, and the
// effects the shipped mission camera carries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderLog.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture2D.h"
#include "game/combat/camera/effects/BrightContrastEffect.h"
#include "game/combat/camera/effects/ChromaticAberrationMobile.h"
#include "game/combat/camera/effects/MobileBloom.h"
#include "game/combat/camera/effects/MobileSSAO.h"
#include "game/combat/camera/effects/MobileTextureVignette.h"
#include "game/combat/camera/effects/SimplePostProcessBuiltIn.h"
#include "game/combat/camera/effects/shaders/BrightnessContrastShader.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace game;

namespace {

// Runs the camera's image effects on tiny generated pictures and compares the resulting bytes with
// expected values. Most tests add an effect to the fixture's camera and call it directly through
// Run, while a few render the whole camera to cover effect order and the shipped prefab. The
// render log shows which blits ran, and a Step before a run empties it, so tests that count blits
// step first. Shader support and device abilities are shared static state, which must be put back
// before another effect is tried. Many tests also check that no temporary texture is left in use.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class ImageEffectsTest : public heli::test::EngineTest {
protected:
    ImageEffectsTest() {
        cameraObject = GameObject::Create("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
        // A camera render in these tests is therefore 16 by 16, the size that the expected image
        // and the 16-texel mask further down rely on.
        camera->SetPixelSize(16, 16);
    }

    // A texture filled texel by texel.
    static std::unique_ptr<RenderTexture> Image(int w, int h, const std::function<Color(int, int)>& texel) {
        auto t = std::make_unique<RenderTexture>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->SetPixel(x, y, texel(x, y));
        return t;
    }
    // At the default size, red and green climb 17 byte steps per texel (255 / 15), which gives
    // whole numbers to reason with. Texel (3, 3) has red 51 and green 51, while blue cycles
    // through five levels.
    static std::unique_ptr<RenderTexture> Colourful(int w = 16, int h = 16) {
        return Image(w, h, [](int x, int y) { return Color(x / 15.0f, y / 15.0f, ((x + y) % 5) / 4.0f, 1.0f); });
    }
    static std::vector<uint8_t> Bytes(const Texture& t) { return {t.data(), t.data() + t.byteCount()}; }
    // Rows are taken as packed without padding. In a 16-wide image with four channels, red of (2,
    // 1) is at (1 * 16 + 2) * 4 = 72.
    static int Byte(const Texture& t, int x, int y, int channel) {
        return t.data()[(static_cast<size_t>(y) * t.width() + x) * t.channels() + channel];
    }
    // Runs the effect over `source` into a fresh texture of the same size.
    static std::unique_ptr<RenderTexture> Run(IImageEffect& effect, RenderTexture& source) {
        // The effect is called directly, with no camera render around it, so whatever a render
        // would prepare, such as the depth-and-normals texture, has to be set by the test. The
        // caller owns the returned texture.
        auto out = std::make_unique<RenderTexture>(source.width(), source.height());
        effect.OnRenderImage(&source, out.get());
        return out;
    }

    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

// Two kinds of refusal are covered: an effect that switches itself off when it cannot run, and one
// that stays enabled but passes the picture through. `staysEnabled` tells them apart, and the
// copied bytes must be the same for both.
TEST_F(ImageEffectsTest, AnEffectThatCannotRunCopiesTheSourceUnchanged) {
    struct Case {
        const char* what;
        std::function<void()> device;                  // before the effect is enabled
        std::function<IImageEffect*(GameObject&)> add;  // adds (and maybe adjusts) the effect
        bool staysEnabled;
    };
    const auto chromatic = [](GameObject& go) -> IImageEffect* { return go.AddComponent<ChromaticAberrationMobile>(); };
    const auto bloom = [](GameObject& go) -> IImageEffect* { return go.AddComponent<MobileBloom>(); };
    const auto ssao = [](GameObject& go) -> IImageEffect* { return go.AddComponent<MobileSSAO>(); };
    const auto vignette = [](GameObject& go) -> IImageEffect* { return go.AddComponent<MobileTextureVignette>(); };
    const auto grade = [](GameObject& go) -> IImageEffect* { return go.AddComponent<SimplePostProcessBuiltIn>(); };
    // Returns a deferred action, so the shared shader state changes when the case runs and not
    // while the table is built. The view does not own its characters, which is fine for the
    // ShaderName constants passed here.
    const auto unsupported = [](std::string_view name) { return [name] { Shader::SetSupported(name, false); }; };
    const auto missing = [](std::string_view name) { return [name] { Shader::SetMissing(name, true); }; };
    const Case cases[] = {
        {"chromatic: unsupported shader", unsupported(ChromaticAberrationMobile::ShaderName), chromatic, false},
        {"chromatic: no shader", missing(ChromaticAberrationMobile::ShaderName), chromatic, false},
        {"chromatic: shader level below 20", [] { SystemInfo::SetGraphicsShaderLevel(19); }, chromatic, false},
        {"bloom: unsupported shader", unsupported(MobileBloom::ShaderName), bloom, false},
        {"bloom: no shader", missing(MobileBloom::ShaderName), bloom, false},
        {"occlusion: unsupported shader", unsupported(MobileSSAO::ShaderName), ssao, true},
        {"occlusion: no shader", missing(MobileSSAO::ShaderName), ssao, true},
        {"occlusion: no camera",
         [] {},
         [](GameObject&) -> IImageEffect* { return GameObject::Create("Loose")->AddComponent<MobileSSAO>(); }, true},
        {"occlusion: camera no longer asked for depth and normals", [] {},
         [](GameObject& go) -> IImageEffect* {
             auto* e = go.AddComponent<MobileSSAO>();
             // Adding the effect is what asks the camera for depth and normals, so the mode has to
             // be cleared after AddComponent to take the request away.
             go.GetComponent<Camera>()->SetDepthTextureMode(DepthTextureMode::None);
             return e;
         },
         true},
        {"occlusion: no depth-and-normals texture outside a render", [] {}, ssao, true},
        {"texture vignette: unsupported shader", unsupported(MobileTextureVignette::ShaderName), vignette, false},
        {"texture vignette: no shader", missing(MobileTextureVignette::ShaderName), vignette, false},
        {"grade: device without image effects", [] { SystemInfo::SetSupportsImageEffects(false); }, grade, true},
        {"grade: colour shader unsupported", unsupported(SimplePostProcessBuiltIn::ColorShaderName), grade, true},
        {"grade: vignette shader missing", missing(SimplePostProcessBuiltIn::VignetteShaderName), grade, true},
        {"brightness/contrast: off", [] {},
         [](GameObject& go) -> IImageEffect* {
             // The `on` switch is left at its default. With a material and a brightness of 100 in
             // place, that switch alone keeps the picture unchanged.
             auto* e = go.AddComponent<BrightContrastEffect>();
             e->SetMaterial(std::make_shared<Material>(Shader::Find(BrightnessContrastShaderName)));
             e->brightness = 100;
             return e;
         },
         true},
        {"brightness/contrast: no material", [] {},
         [](GameObject& go) -> IImageEffect* {
             // The reverse of the case before: switched on with a visible brightness, but with no
             // material to draw with.
             auto* e = go.AddComponent<BrightContrastEffect>();
             e->on = true;
             e->brightness = 100;
             return e;
         },
         true},
    };
    auto source = Colourful();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the effect is added, because adding it enables it and that is when
        // several effects test the shader and device.
        c.device();
        IImageEffect* effect = c.add(*cameraObject);
        // Also empties the render log, so that the blit counted below is the one made by Run.
        Step();
        // The interface has no enabled state, so the cast crosses over to the component base of
        // the same object.
        EXPECT_EQ(dynamic_cast<Behaviour*>(effect)->enabled(), c.staysEnabled);
        EXPECT_EQ(Bytes(*Run(*effect, *source)), Bytes(*source));
        // ASSERT rather than EXPECT, because the next line indexes the first entry.
        ASSERT_EQ(RenderLog::Blits().size(), 1u);  // a plain copy, nothing drawn on the way
        EXPECT_EQ(RenderLog::Blits()[0].material, "");
        EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
        // The next case adds its own effect to the same camera object, so this one must be gone
        // first.
        Object::DestroyImmediate(dynamic_cast<Component*>(effect));
        // Restores the whole list whichever shader the case touched, which keeps the table free of
        // undo steps. A new case that disables another shader needs its name added here.
        for (std::string_view name : {ChromaticAberrationMobile::ShaderName, MobileBloom::ShaderName, MobileSSAO::ShaderName,
                                      MobileTextureVignette::ShaderName, SimplePostProcessBuiltIn::ColorShaderName,
                                      SimplePostProcessBuiltIn::VignetteShaderName}) {
            Shader::SetMissing(name, false);
            Shader::SetSupported(name, true);
        }
        SystemInfo::SetGraphicsShaderLevel(45);
        SystemInfo::SetSupportsImageEffects(true);
        // The occlusion effect turns depth and normals on for the shared camera, so the mode is
        // cleared before the next case.
        camera->SetDepthTextureMode(DepthTextureMode::None);
    }
}

TEST_F(ImageEffectsTest, DisablingAndEnablingAgainMakesAFreshHiddenMaterial) {
    struct Case {
        const char* what;
        std::function<Behaviour*(GameObject&)> add;
        std::function<std::shared_ptr<Material>(Behaviour&)> material;
    };
    // The grade owns two materials and is listed twice, once for each accessor.
    const Case cases[] = {
        {"chromatic", [](GameObject& go) -> Behaviour* { return go.AddComponent<ChromaticAberrationMobile>(); },
         [](Behaviour& b) { return dynamic_cast<ChromaticAberrationMobile&>(b).material(); }},
        {"occlusion", [](GameObject& go) -> Behaviour* { return go.AddComponent<MobileSSAO>(); },
         [](Behaviour& b) { return dynamic_cast<MobileSSAO&>(b).material(); }},
        {"texture vignette", [](GameObject& go) -> Behaviour* { return go.AddComponent<MobileTextureVignette>(); },
         [](Behaviour& b) { return dynamic_cast<MobileTextureVignette&>(b).material(); }},
        {"grade: colour", [](GameObject& go) -> Behaviour* { return go.AddComponent<SimplePostProcessBuiltIn>(); },
         [](Behaviour& b) { return dynamic_cast<SimplePostProcessBuiltIn&>(b).colorMaterial(); }},
        {"grade: vignette", [](GameObject& go) -> Behaviour* { return go.AddComponent<SimplePostProcessBuiltIn>(); },
         [](Behaviour& b) { return dynamic_cast<SimplePostProcessBuiltIn&>(b).vignetteMaterial(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Behaviour* effect = c.add(*cameraObject);
        // Holding a shared pointer keeps the first material alive after the effect drops it. Its
        // address then cannot be reused, so the comparison with the later material really shows a
        // new object.
        const std::shared_ptr<Material> first = c.material(*effect);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->hideFlags(), HideFlags::HideAndDontSave);
        effect->SetEnabled(false);
        // Disabling must let go of the material at once, with no frame stepped in between.
        EXPECT_EQ(c.material(*effect), nullptr);
        effect->SetEnabled(true);
        ASSERT_NE(c.material(*effect), nullptr);
        EXPECT_NE(c.material(*effect), first);
        Object::DestroyImmediate(effect);
    }
}

TEST_F(ImageEffectsTest, ChromaticAberrationSplitsRedAndBlueAtTheEdgesAndLeavesTheMiddle) {
    auto* effect = cameraObject->AddComponent<ChromaticAberrationMobile>();
    // With these settings the shift reaches its limit near the edge: 5 * 0.02 = 0.1 of the
    // distance from the centre.
    effect->intensity = 5.0f;
    effect->edgeStrength = 4.0f;
    // A white dot in the middle and a white bar near the right edge, on black.
    auto source = Image(32, 32, [](int x, int y) {
        const bool dot = x == 16 && y == 16, bar = x >= 24 && x <= 27 && y >= 14 && y <= 17;
        return dot || bar ? Color::white() : Color::black();
    });
    auto out = Run(*effect, *source);
    EXPECT_EQ(out->GetPixel(16, 16), Color::white());
    // Just outside the bar: red reaches out past its edge away from the centre, blue
    // toward it; green stays put.
    EXPECT_GT(Byte(*out, 28, 15, 0), 50);
    EXPECT_EQ(Byte(*out, 28, 15, 2), 0);
    EXPECT_EQ(Byte(*out, 28, 15, 1), 0);
    // Column 23 is 7.5 texels out and shifts by only a third of a texel. Blue, read outward, takes
    // about a third of the white column 24, or roughly 84, which clears the limit of 50.
    EXPECT_GT(Byte(*out, 23, 15, 2), 50);
    EXPECT_EQ(Byte(*out, 23, 15, 0), 0);
    EXPECT_EQ(Byte(*out, 2, 30, 0), 0);  // black stays black

    // The editor's reset finds the shader again.
    effect->shader().Assign(nullptr);
    effect->Reset();
    ASSERT_NE(effect->shader().shader(), nullptr);
    EXPECT_EQ(effect->shader().shader()->name(), ChromaticAberrationMobile::ShaderName);
}

TEST_F(ImageEffectsTest, BloomSpreadsABrightDotAndKeepsDarkPixelsDark) {
    auto* bloom = cameraObject->AddComponent<MobileBloom>();
    // The mode is set while the effect is already enabled, so it takes the switch off and on to
    // show that the effect clears it to None.
    camera->SetDepthTextureMode(DepthTextureMode::Depth);
    bloom->SetEnabled(false);
    bloom->SetEnabled(true);
    EXPECT_EQ(camera->depthTextureMode(), DepthTextureMode::None);
    // The background of 0.05 is far below the threshold and the white dot well above it, so the
    // dot is the only source of glow.
    bloom->threshold = 0.5f;
    bloom->intensity = 10.0f;
    auto source = Image(64, 64, [](int x, int y) {
        // The two by two dot starts on an even coordinate, so halving the image makes it exactly
        // one white texel instead of spreading it over several.
        return (x == 32 || x == 33) && (y == 32 || y == 33) ? Color::white() : Color(0.05f, 0.05f, 0.05f, 1.0f);
    });
    auto out = Run(*bloom, *source);
    EXPECT_EQ(out->GetPixel(32, 32), Color::white());
    // Column 37 is four texels beyond the dot, which ends at column 33. The margin of 8 keeps
    // rounding from passing as a glow.
    EXPECT_GT(Byte(*out, 37, 32, 0), Byte(*source, 37, 32, 0) + 8);  // the glow reaches out
    EXPECT_GT(Byte(*out, 32, 27, 1), Byte(*source, 32, 27, 1) + 8);  // both ways
    EXPECT_GT(Byte(*out, 37, 32, 0), Byte(*out, 46, 32, 0));          // and fades
    EXPECT_EQ(Byte(*out, 2, 2, 0), Byte(*source, 2, 2, 0));           // far away, dark stays dark
    EXPECT_EQ(Byte(*out, 62, 61, 2), Byte(*source, 62, 61, 2));
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
}

TEST_F(ImageEffectsTest, BloomGuardsOddParameters) {
    struct Case {
        const char* what;
        int downsample;
        int iterations;
        float threshold, softKnee, blurSpread;
        const char* brightSize;  // of the bright-pass texture
        int blurBlits;
    };
    // The source is 8 by 6, so a downsample of 2 gives 4x3, while 50 would round to nothing and is
    // held at 1x1. Each blur iteration costs two blits, so two iterations give 4 and a negative
    // count gives 0.
    const Case cases[] = {
        {"defaults", 2, 2, 1.0f, 0.5f, 1.0f, "4x3", 4},
        {"downsample larger than the source", 50, 1, 1.0f, 0.5f, 1.0f, "1x1", 2},
        {"downsample 0 keeps the size", 0, 1, 1.0f, 0.5f, 1.0f, "8x6", 2},
        {"negative downsample keeps the size", -3, 1, 1.0f, 0.5f, 1.0f, "8x6", 2},
        {"negative iterations blur nothing", 2, -4, 1.0f, 0.5f, 1.0f, "4x3", 0},
        {"a huge iteration count is capped", 2, 1000000000, 1.0f, 0.5f, 1.0f, "4x3", 2 * MobileBloom::MaxIterations},
        {"a knee of exactly zero", 2, 1, -0.00002f, 0.5f, 1.0f, "4x3", 2},
        {"NaN threshold", 2, 1, kNaN, 0.5f, 1.0f, "4x3", 2},
        {"NaN spread", 2, 1, 1.0f, 0.5f, kNaN, "4x3", 2},
    };
    auto* bloom = cameraObject->AddComponent<MobileBloom>();
    auto source = Colourful(8, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One component serves all the cases, and each case writes all five fields, so no value
        // carries over from the row before.
        bloom->downsample = c.downsample;
        bloom->iterations = c.iterations;
        bloom->threshold = c.threshold;
        bloom->softKnee = c.softKnee;
        bloom->blurSpread = c.blurSpread;
        Step();  // a fresh render log
        auto out = Run(*bloom, *source);
        const auto blits = RenderLog::Blits();
        // The two extra blits are the bright pass at the start and the combine at the end, which
        // run even when nothing is blurred.
        ASSERT_EQ(blits.size(), static_cast<size_t>(c.blurBlits) + 2);
        const std::string bright = blits.front().destination;
        // The logged destination ends in a space and the size, so the text after the last space is
        // the size alone.
        EXPECT_EQ(bright.substr(bright.rfind(' ') + 1), c.brightSize);
        EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
        const Vector4 curve = bloom->bloomMaterial()->GetVector("_Curve");
        // The curve is built from the threshold, so a NaN there may show up in it. That case
        // checks only that the run completes with the right blits and releases its temporaries.
        if (!std::isnan(c.threshold)) {
            for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(curve[i])) << i;
        }
    }
}

TEST_F(ImageEffectsTest, OcclusionDarkensWhatLiesBesideANearerSurface) {
    auto* ssao = cameraObject->AddComponent<MobileSSAO>();
    EXPECT_TRUE(HasFlag(camera->depthTextureMode(), DepthTextureMode::DepthNormals));
    // Keeps the occlusion at the size of the picture, so the columns checked below line up with
    // the depth step.
    ssao->downsample = false;
    ssao->radius = 2.0f;  // reaches 0.2 of the image
    ssao->sampleCount = 8;
    // The left half is nearer the camera than the right half.
    auto depth = Image(16, 16, [](int x, int) { return Color(0.5f, 0.5f, 1.0f, x < 8 ? 0.4f : 0.9f); });
    // Put in the global slot by hand, since Run does not go through the camera render that would
    // fill it.
    Shader::SetGlobalTexture(Camera::DepthNormalsTextureProperty, depth.get());
    auto white = Image(16, 16, [](int, int) { return Color::white(); });

    auto out = Run(*ssao, *white);
    // A reach of 0.2 is 3.2 texels here. Column 8 touches the nearer half and darkens, while
    // column 15 is eight texels from column 7 and stays clear.
    EXPECT_LT(Byte(*out, 8, 8, 0), 200);          // beside the step, on the far side
    EXPECT_EQ(Byte(*out, 15, 8, 0), 255);         // far from it
    EXPECT_EQ(Byte(*out, 2, 8, 0), 255);          // the nearer surface itself
    EXPECT_EQ(Byte(*out, 8, 8, 3), 255);          // alpha kept
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);

    ssao->debugAOOnly = true;
    // A red source shows whether any picture colour leaks through: the unoccluded texel has to
    // come out white, not red.
    auto red = Image(16, 16, [](int, int) { return Color::red(); });
    auto only = Run(*ssao, *red);
    EXPECT_EQ(only->GetPixel(15, 8), Color::white());  // the occlusion alone, in grey
    EXPECT_EQ(Byte(*only, 8, 8, 0), Byte(*only, 8, 8, 2));
    EXPECT_LT(Byte(*only, 8, 8, 1), 200);
    // The slot was given a raw pointer to a texture this test owns, so it is emptied before the
    // texture goes away. The cast gives the null a texture pointer type for the call.
    Shader::SetGlobalTexture(Camera::DepthNormalsTextureProperty, static_cast<const Texture*>(nullptr));

    // In a camera render the headless camera's depth is flat: nothing is occluded.
    ssao->debugAOOnly = false;
    Step();  // a fresh render log
    camera->SetTargetTexture("View");
    // These channels are whole byte values (51, 153, 102), so the result can be compared byte for
    // byte.
    camera->SetBackgroundColor(Color(0.2f, 0.6f, 0.4f, 1.0f));
    camera->Render();
    auto expected = Image(16, 16, [](int, int) { return Color(0.2f, 0.6f, 0.4f, 1.0f); });
    EXPECT_EQ(Bytes(*camera->targetRenderTexture()), Bytes(*expected));
    EXPECT_EQ(RenderLog::Blits().size(), 4u);  // it ran: occlusion, two blurs, composite
}

// The values of the picture are not checked. What matters is that zero, negative and huge sample
// counts, together with NaN sizes, still let the pass finish and hand back its temporaries.
TEST_F(ImageEffectsTest, OcclusionCountsAreBoundedAndNaNIsHarmless) {
    auto* ssao = cameraObject->AddComponent<MobileSSAO>();
    auto depth = Image(8, 8, [](int x, int) { return Color(0.5f, 0.5f, 1.0f, x < 4 ? 0.4f : 0.9f); });
    Shader::SetGlobalTexture(Camera::DepthNormalsTextureProperty, depth.get());
    auto source = Colourful(8, 8);
    // A billion samples per texel would never finish in a test, so simply getting past that entry
    // shows the count is capped.
    for (int count : {0, -5, 1000000000}) {
        SCOPED_TRACE(count);
        ssao->sampleCount = count;
        ssao->blurSize = kNaN;
        ssao->radius = kNaN;
        Run(*ssao, *source);
        EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
    }
}

TEST_F(ImageEffectsTest, TextureVignetteDarkensByItsTexture) {
    auto* vignette = cameraObject->AddComponent<MobileTextureVignette>();
    // Dark corners, white elsewhere.
    auto mask = std::make_shared<Texture2D>(3, 3);
    // A texel is black only when it is off both the middle row and the middle column, which leaves
    // a white cross between four black corners.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) mask->SetPixel(x, y, (x != 1 && y != 1) ? Color::black() : Color::white());
    auto white = Image(9, 9, [](int, int) { return Color::white(); });

    auto plain = Run(*vignette, *white);  // no texture: nothing to darken by
    EXPECT_EQ(Bytes(*plain), Bytes(*white));

    vignette->SetVignetteTexture(mask);
    auto out = Run(*vignette, *white);
    EXPECT_EQ(out->GetPixel(4, 4), Color::white());
    // The corner pixel's centre falls at a sixth of a mask texel, outside the first texel's
    // centre, so it reads pure black. That leaves 1 - 0.75 = 0.25 of white, or 63.75, rounded to
    // 64.
    EXPECT_EQ(Byte(*out, 0, 0, 0), 64);  // 1 - intensity 0.75 at the darkest
    EXPECT_EQ(Byte(*out, 8, 8, 2), 64);
    // At zero influence the mask no longer counts, so the image must be untouched even though the
    // intensity is still 0.75.
    vignette->textureInfluence = 0.0f;
    EXPECT_EQ(Bytes(*Run(*vignette, *white)), Bytes(*white));
}

TEST_F(ImageEffectsTest, GradeBothStagesOffPassesTheImageThroughByteForByte) {
    auto* grade = cameraObject->AddComponent<SimplePostProcessBuiltIn>();
    // Strong settings on purpose: if the switched-off colour stage ran anyway, the picture would
    // turn grey and about 77 steps brighter.
    grade->brightness = 0.3f;
    grade->saturation = 0.0f;
    grade->enableColorAdjust = false;
    grade->enableVignette = false;
    auto source = Colourful();
    Step();
    EXPECT_EQ(Bytes(*Run(*grade, *source)), Bytes(*source));
    EXPECT_EQ(RenderLog::Blits().size(), 1u);  // one plain copy
    EXPECT_EQ(RenderLog::Blits()[0].material, "");
}

TEST_F(ImageEffectsTest, GradeVignetteDarkensTheCornersAndKeepsTheCentre) {
    auto* grade = cameraObject->AddComponent<SimplePostProcessBuiltIn>();
    grade->enableColorAdjust = false;
    // 0.6 is byte 153, so the limit of 140 below asks for a visible darkening and still leaves
    // room to brighten in the tinted run.
    auto grey = Image(16, 16, [](int, int) { return Color(0.6f, 0.6f, 0.6f, 1.0f); });
    auto out = Run(*grade, *grey);
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) EXPECT_LT(Byte(*out, x, y, 0), 140) << x << "," << y;
    // Measured so that the very corner of the image is 1, texel (7, 8) is 0.06 from the centre and
    // (0, 0) is 0.94, so the first lies well inside the clear area.
    EXPECT_EQ(Byte(*out, 7, 8, 0), Byte(*grey, 7, 8, 0));
    EXPECT_EQ(Byte(*out, 0, 0, 3), 255);
    // Row 4 on the same edge is at a distance of 0.73 against 0.94 for the corner, so it must be
    // lighter.
    EXPECT_LT(Byte(*out, 0, 0, 0), Byte(*out, 0, 4, 0));  // deeper toward the corner

    // Blending toward pure red raises the red channel above 153 while green falls. A vignette that
    // only multiplied the picture down could not raise any channel.
    grade->vignetteColor = Color(1, 0, 0, 1);  // toward the colour, not just darker
    auto tinted = Run(*grade, *grey);
    EXPECT_GT(Byte(*tinted, 0, 0, 0), Byte(*grey, 0, 0, 0));
    EXPECT_LT(Byte(*tinted, 0, 0, 1), Byte(*grey, 0, 0, 1));
}

TEST_F(ImageEffectsTest, GradeColourStageAdjustsBrightnessContrastAndSaturation) {
    struct Case {
        const char* what;
        float brightness, contrast, saturation;
        std::function<void(const Texture& in, const Texture& out)> check;
    };
    const Case cases[] = {
        {"saturation 0 is grey", 0.0f, 1.0f, 0.0f,
         [](const Texture&, const Texture& out) {
             // Along row 5 red climbs from 0 to 255 while green stays at 85, so the channels
             // differ clearly before the grade. The tolerance of one allows for rounding.
             for (int x = 0; x < 16; ++x) {
                 EXPECT_NEAR(Byte(out, x, 5, 0), Byte(out, x, 5, 1), 1) << x;
                 EXPECT_NEAR(Byte(out, x, 5, 1), Byte(out, x, 5, 2), 1) << x;
             }
         }},
        {"brightness lifts every channel", 0.2f, 1.0f, 1.0f,
         [](const Texture& in, const Texture& out) {
             // A brightness of 0.2 is 51 byte steps, so a red of 51 at this texel becomes 102.
             EXPECT_NEAR(Byte(out, 3, 3, 0), Byte(in, 3, 3, 0) + 51, 1);
             EXPECT_NEAR(Byte(out, 3, 3, 1), Byte(in, 3, 3, 1) + 51, 1);
         }},
        {"contrast 2 spreads the ramp about mid grey", 0.0f, 2.0f, 1.0f,
         [](const Texture& in, const Texture& out) {
             EXPECT_EQ(Byte(out, 1, 0, 0), 0);                                   // 17 -> below 0
             EXPECT_NEAR(Byte(out, 6, 0, 0), 2 * Byte(in, 6, 0, 0) - 128, 1);    // 102 -> 76
             EXPECT_NEAR(Byte(out, 9, 0, 0), 2 * Byte(in, 9, 0, 0) - 128, 1);    // 153 -> 178
             // 14 * 17 = 238 would become 348 and is held at 255.
             EXPECT_EQ(Byte(out, 14, 0, 0), 255);
         }},
        {"neutral settings keep the image", 0.0f, 1.0f, 1.0f,
         [](const Texture& in, const Texture& out) { EXPECT_EQ(Bytes(out), Bytes(in)); }},
    };
    auto* grade = cameraObject->AddComponent<SimplePostProcessBuiltIn>();
    // With the vignette off, any change in the picture comes from the colour stage alone.
    grade->enableVignette = false;
    auto source = Colourful();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grade->brightness = c.brightness;
        grade->contrast = c.contrast;
        grade->saturation = c.saturation;
        // The temporary texture from Run lives until the end of the full expression, so the check
        // may use the reference but must not keep it.
        c.check(*source, *Run(*grade, *source));
        EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
    }
}

TEST_F(ImageEffectsTest, BrightnessAndContrastInWholeStepsOnARamp) {
    struct Case {
        int brightness, contrast;
        int at64, at192;  // what 64 and 192 become
    };
    // Contrast scales the distance from 128 by 259 * (c + 255) / (255 * (259 - c)), and brightness
    // adds whole byte steps. A brightness of -70 takes 64 to -6, held at 0, and 192 to 122. The
    // formula divides by zero at a contrast of 259, so the value has to be held at 255 before it
    // gets there.
    const Case cases[] = {
        {0, 0, 64, 192},
        {20, 0, 84, 212},
        {-70, 0, 0, 122},
        {0, 100, 0, 255},     // factor 2.27: 64 -> -17, 192 -> 273
        {0, 50, 33, 223},     // factor 1.48
        {0, -255, 128, 128},  // no contrast left: mid grey
        {0, 400, 0, 255},     // held at the end of the range, no division by zero
    };
    auto* effect = cameraObject->AddComponent<BrightContrastEffect>();
    effect->SetMaterial(std::make_shared<Material>(Shader::Find(BrightnessContrastShaderName)));
    effect->on = true;
    auto ramp = Image(2, 1, [](int x, int) {
        // The two texels sit 64 steps either side of 128, so contrast moves them apart by equal
        // amounts until one is clipped.
        const float v = (x == 0 ? 64 : 192) / 255.0f;
        return Color(v, v, v, 1.0f);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.brightness) + "/" + std::to_string(c.contrast));
        effect->brightness = c.brightness;
        effect->contrast = c.contrast;
        Step();  // the values reach the material each frame while on
        // Reads the material directly, which separates a value that never arrived from a shader
        // that computed it wrongly.
        EXPECT_EQ(effect->material()->GetInt("_Brightness"), c.brightness);
        // Must follow the Step above, or the pass would draw with the numbers of the previous
        // case.
        auto out = Run(*effect, *ramp);
        EXPECT_NEAR(Byte(*out, 0, 0, 0), c.at64, 1);
        EXPECT_NEAR(Byte(*out, 1, 0, 2), c.at192, 1);
    }
}

TEST_F(ImageEffectsTest, ACameraRenderRunsItsEffectsInComponentOrder) {
    // A grade that brightens and greys the image, then a vignette texture that blacks the
    // left column: the second reads the first one's output (the other way round the left
    // column would come out grey).
    auto* grade = cameraObject->AddComponent<SimplePostProcessBuiltIn>();
    // Added to the red background this gives (1.5, 0.5, 0.5), and the grey is taken from those
    // values before any clamping. Clamping red to 1 first would give about 155 instead of 182.
    grade->brightness = 0.5f;
    grade->saturation = 0.0f;
    grade->enableVignette = false;
    auto* vignette = cameraObject->AddComponent<MobileTextureVignette>();
    // At full intensity a black mask texel removes all light, so column 0 must be exactly black if
    // the vignette runs last. Run first, the grade would lift that black to 0.5.
    vignette->intensity = 1.0f;
    // One mask texel per column of the 16-wide view, so the black texel does not bleed into its
    // neighbours.
    auto mask = std::make_shared<Texture2D>(16, 1);
    mask->Fill(Color::white());
    mask->SetPixel(0, 0, Color::black());
    vignette->SetVignetteTexture(mask);
    camera->SetBackgroundColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    camera->SetTargetTexture("View");
    camera->Render();
    const RenderTexture& view = *camera->targetRenderTexture();
    EXPECT_EQ(view.GetPixel(0, 3), Color::black());
    EXPECT_NEAR(Byte(view, 8, 3, 0), 182, 1);  // the luminance of (1.5, 0.5, 0.5)
    EXPECT_EQ(Byte(view, 8, 3, 0), Byte(view, 8, 3, 1));
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
}

// The passes draw like-sized RGBA images straight on their bytes in fixed point: each texel
// stays within a step of the float arithmetic the pass describes, written out here.
TEST_F(ImageEffectsTest, PassesOnLikeImagesStayWithinAStepOfTheirArithmetic) {
    // Smooth, so that reads between texels in fixed point stay within a step too.
    const auto smooth = [](int w, int h) {
        return Image(w, h, [](int x, int y) {
            // The steps are small and the largest values, 216, 224, 212 and 236 at 37 by 29, stay
            // below 255. The source itself is never clipped, so clipping in a result comes from
            // the pass.
            return Color(x * 6 / 255.0f, y * 8 / 255.0f, ((x + y) * 3 + 20) / 255.0f, (200 + x) / 255.0f);
        });
    };
    auto mask = Image(9, 7, [](int x, int y) { return Color((40 + x * 20 + y * 5) / 255.0f, 0, 0, 1); });
    auto glow = Image(18, 14, [](int x, int y) { return Color(x * 9 / 255.0f, y * 11 / 255.0f, 0.4f, 1.0f); });
    auto occlusion = std::make_unique<RenderTexture>(16, 12, 0, RenderTextureFormat::R8);
    // One byte per texel in this format, so the row is written directly. The darkest texel is 255
    // - 90 - 44 = 121.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) occlusion->Row(y)[x] = static_cast<uint8_t>(255 - x * 6 - y * 4);
    const auto uv = [](int x, int y, const Texture& t) {
        // Half a texel is added to sample at texel centres: column 0 of a 37-wide image is at 0.5
        // / 37, not at 0.
        return Vector2((x + 0.5f) / t.width(), (y + 0.5f) / t.height());
    };
    using Texel = std::function<Vector4(const Texture& in, const Texture& out, int x, int y)>;
    // `set` fills the material before the draw, and `want` returns the float colour expected at
    // one texel, not yet clamped. The source and output sizes are separate because the bright pass
    // shrinks the picture.
    struct Case {
        const char* what;
        std::string_view shader;
        int pass;
        int sourceWidth, sourceHeight, width, height;
        std::function<void(Material&)> set;
        Texel want;
    };
    // Reads alpha at the output's own coordinates, so it suits only passes whose source and output
    // have the same size.
    const auto keepAlpha = [](const Texture& in, int x, int y, Vector3 rgb) { return Vector4(rgb, in.Load(x, y).w); };
    const auto bright = [](Material& m) {
        m.SetFloat("_Threshold", 0.4f);
        // For a threshold of 0.4 and a knee of 0.2 the curve holds the threshold, 0.4 - 0.2, 2 *
        // 0.2 and 0.25 / 0.2.
        m.SetVector("_Curve", Vector4(0.4f, 0.2f, 0.4f, 1.25f));
    };
    // The mean of the source texels under the texel, weighted by the soft knee.
    const Texel brightWant = [](const Texture& in, const Texture& out, int x, int y) {
        // Integer division splits the source into blocks without gaps or overlaps. From 37 to 18
        // columns each block is two wide except the last, which covers columns 34 to 36.
        const int x0 = x * in.width() / out.width(), x1 = (x + 1) * in.width() / out.width();
        const int y0 = y * in.height() / out.height(), y1 = (y + 1) * in.height() / out.height();
        Vector3 mean(0.0f);
        for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx) mean += Vector3(in.Load(sx, sy));
        mean /= static_cast<float>((x1 - x0) * (y1 - y0));
        const float b = std::max(mean.x, std::max(mean.y, mean.z));
        // Below a brightness of 0.2 nothing passes. At 0.4 the soft part gives 0.2 * 0.2 * 1.25 =
        // 0.05, and at 0.6 it gives 0.2, equal to b - 0.4, so the curve joins the straight line
        // without a jump.
        const float soft = std::max(0.0f, std::min(b - 0.2f, 0.4f));
        // The small floor on the divisor keeps a black block from dividing by zero.
        return Vector4(mean * (std::max(soft * soft * 1.25f, b - 0.4f) / std::max(b, 0.00001f)), 1.0f);
    };
    // The source plus the glow read bilinearly, times the intensity.
    const auto combineSet = [&](float intensity) {
        // The intensity is captured by value because the parameter is gone once combineSet
        // returns. The glow texture is a local of the test and outlives the table, so a reference
        // is enough.
        return [&, intensity](Material& m) {
            m.SetTexture("_BloomTex", glow.get());
            m.SetFloat("_Intensity", intensity);
        };
    };
    const auto combineWant = [&](float intensity) -> Texel {
        return [&, intensity](const Texture& in, const Texture& out, int x, int y) {
            const Vector2 at = uv(x, y, out);
            // The glow is 18 by 14 and is stretched over the output by position. The sum may pass
            // 1 and is clipped only when it is turned into a byte.
            return keepAlpha(in, x, y, Vector3(in.Load(x, y)) + Vector3(glow->SampleBilinear(at.x, at.y)) * intensity);
        };
    };
    const Case cases[] = {
        {"brightness and contrast", BrightnessContrastShaderName, 0, 37, 29, 37, 29,
         [](Material& m) {
             m.SetInt("_Brightness", 12);
             m.SetInt("_Contrast", 40);
         },
         [&](const Texture& in, const Texture&, int x, int y) {
             // With contrast 40 the factor is about 1.37 and the offset about -35 steps. A mid
             // grey of 128 becomes 175 - 35 = 140, which is just the brightness of 12 added.
             const float f = 259.0f * (40 + 255.0f) / (255.0f * (259.0f - 40)), o = (128.0f - 128.0f * f + 12) / 255.0f;
             return keepAlpha(in, x, y, Vector3(in.Load(x, y)) * f + Vector3(o));
         }},
        {"colour adjustment", SimplePostProcessBuiltIn::ColorShaderName, 0, 37, 29, 37, 29,
         [](Material& m) {
             m.SetFloat("_Brightness", 0.05f);
             m.SetFloat("_Contrast", 1.3f);
             m.SetFloat("_Saturation", 0.6f);
         },
         [&](const Texture& in, const Texture&, int x, int y) {
             // Brightness goes in before the contrast about 0.5, so it is scaled too: 0.5 becomes
             // 0.05 * 1.3 + 0.5 = 0.565. The result is not clamped before the luminance is taken.
             const Vector3 c = (Vector3(in.Load(x, y)) + Vector3(0.05f - 0.5f)) * 1.3f + Vector3(0.5f);
             const float luma = 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
             return keepAlpha(in, x, y, Vector3(luma) + (c - Vector3(luma)) * 0.6f);
         }},
        {"vignette", SimplePostProcessBuiltIn::VignetteShaderName, 0, 37, 29, 37, 29,
         [](Material& m) {
             m.SetFloat("_Intensity", 0.8f);
             m.SetFloat("_Smoothness", 0.5f);
             m.SetColor("_VignetteColor", Color(0.1f, 0.3f, 0.6f, 1.0f));
         },
         [&](const Texture& in, const Texture& out, int x, int y) {
             const Vector2 d = uv(x, y, out) - Vector2(0.5f);
             // Doubling the squared distance makes the image corner exactly 1. The darkening
             // starts at 0.5, and a distance of 0.75 gives t = 0.5 and a blend of 0.8 * 0.5 = 0.4.
             const float t = std::clamp((std::sqrt(glm::dot(d, d) * 2.0f) - 0.5f) / 0.5f, 0.0f, 1.0f);
             const float k = 0.8f * t * t * (3.0f - 2.0f * t);
             const Vector3 p(in.Load(x, y));
             return keepAlpha(in, x, y, p + (Vector3(0.1f, 0.3f, 0.6f) - p) * k);
         }},
        {"texture vignette", MobileTextureVignette::ShaderName, 0, 37, 29, 37, 29,
         [&](Material& m) {
             m.SetTexture("_VignetteTex", mask.get());
             m.SetFloat("_Intensity", 0.75f);
             m.SetFloat("_TextureInfluence", 0.9f);
         },
         [&](const Texture& in, const Texture& out, int x, int y) {
             const Vector2 at = uv(x, y, out);
             // Only the mask's red channel counts. Its darkest texel, 40 of 255, gives a factor of
             // 0.24, and the intensity of 0.75 then softens that to about 0.43.
             const float factor = 1.0f + (mask->SampleBilinear(at.x, at.y).x - 1.0f) * 0.9f;
             return keepAlpha(in, x, y, Vector3(in.Load(x, y)) * (1.0f + (factor - 1.0f) * 0.75f));
         }},
        {"chromatic aberration", ChromaticAberrationMobile::ShaderName, 0, 37, 29, 37, 29,
         [](Material& m) {
             m.SetFloat("_Intensity", 0.9f);
             m.SetFloat("_EdgeStrength", 1.5f);
             m.SetFloat("_SampleScale", 1.0f);
         },
         [&](const Texture& in, const Texture& out, int x, int y) {
             const Vector2 at = uv(x, y, out), d = at - Vector2(0.5f);
             // The strength grows with the squared distance and is capped. In the corner it is 0.9
             // * 0.02 = 0.018 of the offset, about a third of a texel across a 37-wide image.
             const float s = 0.9f * 0.02f * std::clamp(glm::dot(d, d) * 2.0f * 1.5f, 0.0f, 1.0f);
             const Vector4 p = in.Load(x, y);
             // Red is read nearer the centre and blue farther out, while green and alpha come from
             // the texel itself.
             return Vector4(in.SampleChannel(at.x - d.x * s, at.y - d.y * s, 0), p.y,
                            in.SampleChannel(at.x + d.x * s, at.y + d.y * s, 2), p.w);
         }},
        {"bloom bright pass, halving", MobileBloom::ShaderName, MobileBloom::BrightPass, 36, 28, 18, 14, bright, brightWant},
        {"bloom bright pass, two or three texels a side", MobileBloom::ShaderName, MobileBloom::BrightPass, 37, 29, 18, 14,
         bright, brightWant},
        {"bloom combine, doubling", MobileBloom::ShaderName, MobileBloom::CombinePass, 36, 28, 36, 28, combineSet(0.8f),
         combineWant(0.8f)},
        {"bloom combine beyond one", MobileBloom::ShaderName, MobileBloom::CombinePass, 37, 29, 37, 29, combineSet(2.5f),
         combineWant(2.5f)},
        {"occlusion composite", MobileSSAO::ShaderName, MobileSSAO::CompositePass, 37, 29, 37, 29,
         [&](Material& m) {
             m.SetTexture("_AOTex", occlusion.get());
             // Zero multiplies the picture by the occlusion. The debug view, which shows the
             // occlusion alone, is not covered by this case.
             m.SetFloat("_AOOnly", 0.0f);
         },
         [&](const Texture& in, const Texture& out, int x, int y) {
             const Vector2 at = uv(x, y, out);
             return keepAlpha(in, x, y, Vector3(in.Load(x, y)) * occlusion->SampleBilinear(at.x, at.y).x);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto source = smooth(c.sourceWidth, c.sourceHeight);
        Material material(Shader::Find(c.shader));
        c.set(material);
        RenderTexture out(c.width, c.height);
        // Draws the one pass directly with no component in between, so a mismatch points at the
        // shader arithmetic and not at how an effect sets up its material.
        Graphics::Blit(source.get(), &out, &material, c.pass);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const Vector4 want = c.want(*source, out, x, y);
                // ASSERT ends the test at the first texel that is off by more than one step, so a
                // broken pass does not print a failure for every texel.
                for (int ch = 0; ch < 4; ++ch)
                    ASSERT_NEAR(Byte(out, x, y, ch), Texture::ToByte(want[ch]), 1) << x << "," << y << " channel " << ch;
            }
    }
}

TEST_F(ImageEffectsTest, TheMissionCameraGradesAndVignettesWhatItRenders) {
    AssetDatabase::SetRoot(AssetDatabase::DefaultRoot());
    auto prefab = AssetDatabase::LoadPrefab("prefabs/camera/MissionCameraRig.json");
    // Reports each load problem as its own failure and carries on, so a broken prefab shows its
    // whole list before the assert below stops the test.
    for (const auto& p : prefab.problems) ADD_FAILURE() << p.ToString();
    ASSERT_TRUE(prefab.prefab);
    // Leaves the prefab's camera as the one to be found as main. The fixture's `cameraObject` and
    // `camera` pointers are dead from here on and must not be used.
    Object::DestroyImmediate(cameraObject);
    Instantiate(prefab.prefab);
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    auto* grade = main->GetComponent<SimplePostProcessBuiltIn>();
    ASSERT_NE(grade, nullptr);
    // Checks the component itself first, so an effect that is disabled in the prefab fails here
    // with a clear cause and not just in the pixels.
    EXPECT_TRUE(grade->isActiveAndEnabled());
    main->SetPixelSize(32, 18);
    // An even grey background means that any difference between corner and middle comes from the
    // effects.
    main->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    main->SetTargetTexture("Mission View");
    main->Render();
    const RenderTexture& view = *main->targetRenderTexture();
    EXPECT_LT(Byte(view, 0, 0, 0), Byte(view, 16, 9, 0));  // corners darker than the middle
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
    // Drops the assets loaded for this test so that they do not carry over into others.
    AssetDatabase::Clear();
}

}  // namespace
