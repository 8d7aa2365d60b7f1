// CPU images: texels, sampling, copies, blits through shader programs, and what a camera
// render hands its effects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextureAsset.h"
#include "engine/render/AxisBlur.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GridSampler.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/TemporaryRenderTexture.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The step between neighbouring values of an eight-bit channel; an expected value written as n *
// kByte is one a texel can hold exactly.
constexpr float kByte = 1.0f / 255.0f;

// Pass 0 inverts the source; pass 1 moves it one texel right (reading the texel to the left).
class InvertShiftProgram final : public ShaderProgram {
public:
    int passCount() const override { return 2; }
    // Pass 0 writes 1 - source * gain with alpha 1, so red 40/255 becomes 215/255 at gain 1 and
    // plain white at gain 0. Pass 1 copies the left neighbour, alpha included, and asks for x = -1
    // in the first column, so it depends on Load accepting coordinates outside the image.
    void Draw(int pass, const ShaderPassContext& c) const override {
        const float gain = c.Float("_Gain", 1.0f);
        for (int y = 0; y < c.destination.height(); ++y)
            for (int x = 0; x < c.destination.width(); ++x) {
                const Vector4 s = c.source ? c.source->Load(pass == 0 ? x : x - 1, y) : Vector4(0.0f);
                // Texels are written from left to right, so pass 1 drawn straight onto its own
                // source would read texels it has just overwritten. The self blit further down
                // checks that Blit prevents this.
                c.destination.Store(x, y, pass == 0 ? Vector4(Vector3(1.0f) - Vector3(s) * gain, 1.0f) : s);
            }
    }
};
// The blit test finds the program by this name through Shader::Find, so the two strings must
// match.
ENGINE_SHADER(InvertShiftProgram, "Test/InvertShift");

class ImageTest : public heli::test::EngineTest {
protected:
    // Red grows by 40/255 per column and green by 40/255 per row, so a swapped axis or a shift by
    // one texel shows up in the values. In a nine-wide image red passes 1 at column 7 (280/255),
    // where a texel can hold no more than 1.
    static void Ramp(Texture& t) {
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                t.SetPixel(x, y, Color(static_cast<float>(x * 40) * kByte, static_cast<float>(y * 40) * kByte, 0.5f, 1.0f));
    }
    static std::vector<uint8_t> Bytes(const Texture& t) { return {t.data(), t.data() + t.byteCount()}; }
};

TEST_F(ImageTest, TexelsStoreClampedAndSingleChannelReadsAsRed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        RenderTextureFormat format;
        Vector4 stored;
        Vector4 read;
    };
    // A channel is stored as a byte: 0.2 * 255 = 51 reads back as 51/255. In the one-channel
    // format green, blue and alpha are not kept, and read as 0, 0 and 1. NaN needs its own row
    // because it fails ordinary comparisons, so a simple clamp need not catch it.
    const Case cases[] = {
        {"in range", RenderTextureFormat::Default, {0.2f, 0.4f, 0.6f, 0.8f}, {51 * kByte, 102 * kByte, 153 * kByte, 204 * kByte}},
        {"out of range clamps", RenderTextureFormat::Default, {-1.0f, 2.0f, 1e30f, -1e30f}, {0, 1, 1, 0}},
        {"NaN stores 0", RenderTextureFormat::Default, {nan, nan, 1.0f, nan}, {0, 0, 1, 0}},
        {"far below zero stores 0", RenderTextureFormat::Default, {-40000.0f, -65000.0f, -32897.0f, 0.2f}, {0, 0, 0, 51 * kByte}},
        {"one channel keeps red", RenderTextureFormat::R8, {0.6f, 0.9f, 0.9f, 0.0f}, {153 * kByte, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Texture t(3, 2, c.format);
        // 3 x 2 is six texels, at one byte each for R8 and four otherwise.
        EXPECT_EQ(t.byteCount(), c.format == RenderTextureFormat::R8 ? 6u : 24u);
        t.Store(2, 1, c.stored);
        const Vector4 got = t.Load(2, 1);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.read[i], 1e-6f) << i;
        EXPECT_EQ(t.Load(5, 9), got);  // beyond the corner reads the corner texel
    }
    // A width or height of zero or less is raised to 1, so a texture has at least one texel to
    // read.
    Texture zero(0, -3);
    EXPECT_EQ(zero.width(), 1);
    EXPECT_EQ(zero.height(), 1);
}

TEST_F(ImageTest, SamplingIsBilinearOrNearestAndClampsAtTheEdges) {
    Texture t(2, 1);
    t.SetPixel(0, 0, Color(0, 0, 0, 1));
    t.SetPixel(1, 0, Color(1, 1, 1, 1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float u;
        float bilinear;
        float point;
    };
    // The centres of the two texels lie at u 0.25 and 0.75. At 0.625 a bilinear read is 0.625 * 2
    // - 0.5 = 0.75 of the way from black to white, while a nearest read falls in the second texel,
    // which begins at 0.5.
    const Case cases[] = {
        {0.25f, 0.0f, 0.0f},    // the first texel's centre
        {0.5f, 0.5f, 1.0f},     // half way between the centres (nearest rounds up)
        {0.625f, 0.75f, 1.0f},
        {-3.0f, 0.0f, 0.0f},    // clamped
        {7.0f, 1.0f, 1.0f},
        {nan, 0.0f, 0.0f},      // NaN reads the first texel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        t.SetFilterMode(FilterMode::Bilinear);
        EXPECT_NEAR(t.Sample(c.u, 0.5f).x, c.bilinear, 1e-6f);
        t.SetFilterMode(FilterMode::Point);
        EXPECT_NEAR(t.Sample(c.u, 0.5f).x, c.point, 1e-6f);
        // The filter mode is Point at this moment, so this also shows that GetPixelBilinear blends
        // whatever the mode says.
        EXPECT_NEAR(t.GetPixelBilinear(c.u, 0.5f).r, c.bilinear, 1e-6f);
    }
}

TEST_F(ImageTest, GridRowsMatchSamplingAtTheGridCentresAndBoxAveragesTheFootprint) {
    Texture src(5, 4);
    Ramp(src);
    struct Case {
        int width, height;
        FilterMode filter;
    };
    // Same size, enlarged, shrunk, nearest and a single texel: Sample is the reference for each of
    // them.
    const Case cases[] = {{5, 4, FilterMode::Bilinear}, {10, 7, FilterMode::Bilinear}, {2, 3, FilterMode::Bilinear},
                          {9, 3, FilterMode::Point}, {1, 1, FilterMode::Bilinear}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        src.SetFilterMode(c.filter);
        GridSampler grid(src, c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            // A row holds four floats per texel, so channel i of texel x is at 4 * x + i. It is
            // used up before the next call to Row, and the test asks nothing of earlier rows.
            const float* row = grid.Row(y);
            for (int x = 0; x < c.width; ++x) {
                const Vector4 want = src.Sample((x + 0.5f) / c.width, (y + 0.5f) / c.height);
                for (int i = 0; i < 4; ++i) ASSERT_NEAR(row[4 * x + i], want[i], 1e-5f) << x << "," << y;
            }
        }
    }
    // One box texel over the whole source is the source's mean: a lone bright corner counts.
    Texture dot(4, 4);
    // The other fifteen texels count as zero, so the mean is 1/16. A bilinear read at the centre
    // would blend just the four middle texels and miss this corner, which is what sets the box
    // filter apart.
    dot.SetPixel(3, 3, Color(1, 1, 1, 1));
    GridSampler box(dot, 1, 1, GridSampler::Filter::Box);
    EXPECT_NEAR(box.Row(0)[0], 1.0f / 16.0f, 1e-6f);
}

TEST_F(ImageTest, AxisBlurSumsBilinearReadsAlongItsStep) {
    RenderTexture src(9, 5);
    Ramp(src);
    // A lone bright texel breaks the smooth ramp, so a tap that lands in the wrong place changes
    // the sum visibly.
    src.SetPixel(4, 2, Color::white());
    // Blurring weights, and sharpening ones (below zero and above one).
    const std::vector<std::vector<BlurTap>> tapSets = {
        {{-2.0f, 0.1f}, {-1.0f, 0.2f}, {0.0f, 0.4f}, {1.3f, 0.2f}, {3.0f, 0.1f}},
        {{-1.0f, -0.25f}, {0.0f, 1.5f}, {1.0f, -0.25f}},
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Steps are in texels: whole, fractional, backwards, far longer than the image so that taps
    // read the clamped edge, diagonal, and NaN. A NaN step spoils the tap at offset 0 too, since 0
    // * NaN is NaN.
    const Vector2 steps[] = {{1, 0}, {0, 1}, {2.5f, 0}, {0, -3.7f}, {40, 0}, {0, -40}, {1, 1}, {nan, 0}};
    for (const auto& taps : tapSets) {
        for (const Vector2 step : steps) {
            SCOPED_TRACE(std::to_string(taps.size()) + " taps, " + std::to_string(step.x) + "," + std::to_string(step.y));
            RenderTexture dst(9, 5);
            BlurAlongAxis(src, dst, step, taps);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 9; ++x) {
                    const float u = (x + 0.5f) / 9.0f, v = (y + 0.5f) / 5.0f;
                    // The reference adds up the taps one by one. Dividing by 9 and 5 turns texels
                    // into texture coordinates: a step of 2.5 with offset 1.3 moves the read 3.25
                    // texels, or 3.25/9 in u.
                    Vector4 want(0.0f);
                    for (const BlurTap& t : taps)
                        want += src.Sample(u + step.x * t.offset / 9.0f, v + step.y * t.offset / 5.0f) * t.weight;
                    // Sharpening weights can push the sum below 0 or above 1, which the target
                    // cannot store, so the reference is clamped first. The tolerance is just over
                    // one byte step, which leaves room for rounding.
                    for (int c = 0; c < 4; ++c)
                        ASSERT_NEAR(dst.Load(x, y)[c], std::clamp(want[c], 0.0f, 1.0f), 1.01f / 255.0f)
                            << x << "," << y << " channel " << c;
                }
        }
    }
}

TEST_F(ImageTest, CopiesAreExactForLikeTexturesAndResampleOtherwise) {
    Texture src(5, 4);
    Ramp(src);
    Texture same(5, 4);
    same.CopyFrom(src);
    EXPECT_EQ(Bytes(same), Bytes(src));

    // Going through one channel loses green, blue and alpha, so the copy back has red alone and
    // alpha 1.
    Texture red(5, 4, RenderTextureFormat::R8);
    red.CopyFrom(src);
    EXPECT_NEAR(red.Load(3, 1).x, src.Load(3, 1).x, 1e-6f);
    Texture back(5, 4);
    back.CopyFrom(red);
    EXPECT_EQ(back.GetPixel(3, 1), Color(src.GetPixel(3, 1).r, 0, 0, 1));

    // At twice the size the first texel's centre falls at 0.05 * 5 - 0.5 = -0.25 in source texels,
    // and the last at 4.25. Both lie beyond the outer centres, so they read the edge texels
    // unblended.
    Texture big(10, 8);
    big.CopyFrom(src);
    EXPECT_NEAR(big.Load(0, 0).x, src.Load(0, 0).x, 1e-6f);   // edges clamp
    EXPECT_NEAR(big.Load(9, 7).y, src.Load(4, 3).y, 1e-6f);
}

TEST_F(ImageTest, BlitDrawsThroughTheProgramsPassOrCopies) {
    RenderTexture src(4, 2);
    Ramp(src);
    auto shader = Shader::Find("Test/InvertShift");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->passCount(), 2);
    Material invert(shader);
    invert.SetName("Invert");
    Material placeholder("Hidden/NoProgram");

    struct Case {
        const char* what;
        const Material* material;
        int pass;
        float redAt10;  // red of texel (1, 0) afterwards
        int errors;
    };
    // r0 is 0 and r1 is 40/255, so the three outcomes differ at texel (1, 0): inverted 215/255,
    // shifted 0, copied 40/255. That one red value tells which path Blit took.
    const float r0 = src.Load(0, 0).x, r1 = src.Load(1, 0).x;
    const Case cases[] = {
        {"pass 0 inverts", &invert, 0, 1.0f - r1, 0},
        {"pass 1 shifts", &invert, 1, r0, 0},
        {"every pass: the last one wins", &invert, -1, r0, 0},
        {"a missing pass is an error and copies", &invert, 2, r1, 1},
        {"a shader without a program copies", &placeholder, 0, r1, 0},
        {"no material copies", nullptr, 0, r1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log keeps growing through the loop, so each case compares the count before and after
        // its own blit.
        const int errorsBefore = log().Count(LogLevel::Error);
        RenderTexture dst(4, 2);
        Graphics::Blit(&src, &dst, c.material, c.pass);
        EXPECT_NEAR(dst.Load(1, 0).x, c.redAt10, 1e-6f);
        EXPECT_EQ(log().Count(LogLevel::Error) - errorsBefore, c.errors);
    }

    // Shifting a texture onto itself reads a copy: no smear of the first texel along the row.
    RenderTexture self(4, 1);
    self.SetPixel(0, 0, Color::white());
    Graphics::Blit(&self, &self, &invert, 1);
    EXPECT_EQ(self.GetPixel(1, 0), Color::white());
    // Texel 2 takes the old, empty value of texel 1; a blit without a copy would have carried the
    // white on to here.
    EXPECT_EQ(self.GetPixel(2, 0), Color(0, 0, 0, 0));
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);

    // Properties come from the material, then the globals, then the pass's default.
    RenderTexture dst(4, 2);
    // Set after the table of cases above, which relies on the pass's default gain of 1. A gain of
    // 0 removes the source from 1 - source * gain and leaves white.
    Shader::SetGlobalFloat("_Gain", 0.0f);
    Graphics::Blit(&src, &dst, &invert, 0);
    EXPECT_EQ(dst.GetPixel(2, 1), Color(1, 1, 1, 1));
    // The global is still 0 here, so an inverted result proves that the material's own value comes
    // first.
    invert.SetFloat(Shader::PropertyToID("_Gain"), 1.0f);
    Graphics::Blit(&src, &dst, &invert, 0);
    EXPECT_NEAR(dst.Load(2, 1).x, 1.0f - src.Load(2, 1).x, 1e-6f);

    // nullptr is the screen's image.
    Graphics::Blit(&src, nullptr, &invert, 0);
    RenderTexture& screen = RenderSystem::Get().ScreenTexture();
    EXPECT_EQ(screen.width(), 1920);
    EXPECT_NEAR(screen.Load(0, 0).x, 1.0f - src.Load(0, 0).x, 1e-6f);
}

TEST_F(ImageTest, MaterialsHoldTexturesByIdAndPropertyIdsAreStable) {
    const int id = Shader::PropertyToID("_BloomTex");
    EXPECT_EQ(Shader::PropertyToID("_BloomTex"), id);
    EXPECT_NE(Shader::PropertyToID("_AOTex"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_BloomTex");
    EXPECT_EQ(Shader::PropertyName(-4), "");

    Material m("Unlit");
    auto t = std::make_unique<Texture>(2, 2);
    m.SetTexture(id, t.get());
    EXPECT_EQ(m.GetTextureObject("_BloomTex"), t.get());
    // Copying a material copies its reference, not the texture: both resolve to the same object.
    Material copy(m);
    EXPECT_EQ(copy.GetTextureObject("_BloomTex"), t.get());
    Shader::SetGlobalTexture("_Noise", t.get());
    EXPECT_EQ(Shader::GetGlobalTextureObject("_Noise"), t.get());
    t.reset();  // gone: every holder reads nullptr, never a dangling pointer
    EXPECT_EQ(m.GetTextureObject("_BloomTex"), nullptr);
    EXPECT_EQ(Shader::GetGlobalTextureObject("_Noise"), nullptr);
    // Setting a null texture takes the entry itself off the material, so HasProperty turns false
    // as well.
    m.SetTexture(id, static_cast<const Texture*>(nullptr));
    EXPECT_FALSE(m.HasProperty("_BloomTex"));

    m.SetHideFlags(HideFlags::HideAndDontSave);
    EXPECT_EQ(m.hideFlags(), HideFlags::HideAndDontSave);

    Shader::SetMissing("Hidden/Gone", true);
    EXPECT_EQ(Shader::Find("Hidden/Gone"), nullptr);
    // Find succeeds again once the mark is lifted. The mark is set through a static call, so
    // lifting it also keeps it from outliving this test.
    Shader::SetMissing("Hidden/Gone", false);
    EXPECT_NE(Shader::Find("Hidden/Gone"), nullptr);
}

TEST_F(ImageTest, TemporariesArePooledBySizeAndFormatAndFreedWhenIdle) {
    RenderTexture* rgba = RenderTexture::GetTemporary(8, 8);
    RenderTexture* r8 = RenderTexture::GetTemporary(8, 8, 0, RenderTextureFormat::R8);
    EXPECT_NE(rgba, r8);
    EXPECT_EQ(r8->format(), RenderTextureFormat::R8);
    EXPECT_EQ(r8->channels(), 1);
    // Changed before the release on purpose: the next user of the same texture must not inherit
    // it.
    r8->SetFilterMode(FilterMode::Point);
    RenderTexture::ReleaseTemporary(r8);
    RenderTexture* again = RenderTexture::GetTemporary(8, 8, 0, RenderTextureFormat::R8);
    EXPECT_EQ(again, r8);
    EXPECT_EQ(again->filterMode(), FilterMode::Bilinear);  // a fresh user gets the default
    {
        TemporaryRenderTexture scoped(8, 8);
        // The first texture has the same size and format but is still lent out, so the pool must
        // supply another. That makes three in use until the scope ends and gives its own back.
        EXPECT_NE(scoped.get(), rgba);
        EXPECT_EQ(RenderTexture::activeTemporaryCount(), 3);
    }
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 2);
    RenderTexture::ReleaseTemporary(rgba);
    RenderTexture::ReleaseTemporary(again);

    // The id is kept instead of the pointer, which will dangle once the pool frees the texture;
    // FindByID can still be asked about an id whose texture is gone.
    const uint64_t kept = rgba->textureID();
    // Idling for exactly the limit still keeps the texture; the two further steps take it past the
    // limit.
    Step(RenderSystem::TemporaryIdleFrames);
    EXPECT_NE(Texture::FindByID(kept), nullptr);
    Step(2);
    EXPECT_EQ(Texture::FindByID(kept), nullptr);  // freed once idle too long
}

// Keeps what a render hands it.
class Probe : public Behaviour, public IImageEffect {
public:
    Color source;
    // Meant for null checks once the render is over, because the texture is lent for the render
    // alone; its texel is therefore copied while the render still runs.
    const Texture* depthNormals = nullptr;
    Color depthNormalsTexel;
    void OnRenderImage(RenderTexture* src, RenderTexture* dst) override {
        source = src->GetPixel(0, 0);
        depthNormals = Shader::GetGlobalTextureObject(Camera::DepthNormalsTextureProperty);
        if (depthNormals) depthNormalsTexel = depthNormals->GetPixel(2, 2);
        // An effect has to fill its destination itself, so the probe passes the image on
        // unchanged.
        Graphics::Blit(src, dst);
    }
};

TEST_F(ImageTest, ACameraRenderStartsFromItsBackgroundAndLendsDepthNormalsForTheRender) {
    auto* go = GameObject::Create("Camera");
    auto* cam = go->AddComponent<Camera>();
    cam->SetPixelSize(6, 4);
    cam->SetTargetTexture("View");
    const Color sky(0.2f, 0.4f, 0.6f, 1.0f);
    cam->SetBackgroundColor(sky);
    cam->SetEnabled(false);  // a camera kept for manual renders

    cam->Render();
    RenderTexture* view = cam->targetRenderTexture();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->width(), 6);
    EXPECT_NEAR(view->GetPixel(5, 3).b, 0.6f, 0.5f * kByte);

    // The probe sits on the camera's own object, and the next Render hands it the image.
    auto* probe = go->AddComponent<Probe>();
    cam->Render();
    EXPECT_NEAR(probe->source.g, 0.4f, 0.5f * kByte);
    EXPECT_EQ(probe->depthNormals, nullptr);  // not asked for

    cam->SetDepthTextureMode(DepthTextureMode::DepthNormals);
    cam->Render();
    ASSERT_NE(probe->depthNormals, nullptr);
    EXPECT_NEAR(probe->depthNormalsTexel.b, 1.0f, 1e-6f);  // facing the camera
    EXPECT_NEAR(probe->depthNormalsTexel.a, 1.0f, 1e-6f);  // at the far plane
    EXPECT_EQ(Shader::GetGlobalTextureObject(Camera::DepthNormalsTextureProperty), nullptr);  // only for the render
    // The depth-normals image and the effect's buffers must be back in the pool once Render
    // returns.
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
}

TEST_F(ImageTest, TextureAssetsGiveOneTexturePerAssetWithTheirTexels) {
    auto asset = MakeAsset<TextureAsset>();
    auto plain = Texture2D::ForAsset(asset);
    ASSERT_NE(plain, nullptr);
    // The pointers are compared, not the texels: asking twice for one asset must give the same
    // texture, while an empty reference gives none.
    EXPECT_EQ(plain, Texture2D::ForAsset(asset));
    EXPECT_EQ(plain->GetPixel(0, 0), Color::white());  // no texels listed: white
    EXPECT_EQ(Texture2D::ForAsset(AssetRef<TextureAsset>()), nullptr);
}

}  // namespace
