/*
 * Attaches test effects to one 800x600 camera, renders, and compares what the render log recorded.
 * The first effect reads a temporary and each later one reads the output of the one before, while
 * the last writes to the screen or the target texture. Log entries are turned into text so that
 * order, pass numbers, buffer names and sizes are compared together. Step starts a new frame and
 * empties the log, so tests that render repeatedly call it before rendering again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderLog.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SystemInfo.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Two passes through a half-size buffer, as a bloom does.
class Bloom : public Behaviour, public IImageEffect {
public:
    Material material{"Hidden/Bloom"};
    // Log entries print the material's name, so this is what shows up in the expected text, not
    // the Hidden/Bloom string.
    Bloom() { material.SetName("BloomMat"); }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        // 800x600 gives 400x300. The buffer is taken after the camera's own two, which is why the
        // first test sees it as TempBuffer 3.
        RenderTexture* half = RenderTexture::GetTemporary(source->width() / 2, source->height() / 2);
        Graphics::Blit(source, half, &material, 0);
        Graphics::Blit(half, destination, &material, 1);
        // Has to follow the second blit, which still reads the buffer; keeping it would leave the
        // active count above zero.
        RenderTexture::ReleaseTemporary(half);
    }
};

// One blit without a material, logged with an empty name and pass -1. With fail set it throws
// before the blit, so it writes nothing to its destination.
class Vignette : public Behaviour, public IImageEffect {
public:
    bool fail = false;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        if (fail) throw std::runtime_error("vignette broke");
        Graphics::Blit(source, destination);
    }
};

class RenderPipelineTest : public heli::test::EngineTest {
protected:
    RenderPipelineTest() {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
        cam->SetPixelSize(800, 600);
    }
    static Strings Describe() {
        Strings out;
        for (const auto& e : RenderLog::Entries())
            out.push_back((e.kind == RenderLogEntry::Kind::Effect ? e.effect : "Blit " + e.material + "#" + std::to_string(e.pass)) +
                          ": " + e.source + " -> " + e.destination);
        return out;
    }
    Camera* cam = nullptr;
};

TEST_F(RenderPipelineTest, EffectsRunInComponentOrderChainingThroughTemporaries) {
    cam->gameObject()->AddComponent<Bloom>();
    cam->gameObject()->AddComponent<Vignette>();
    Step();
    cam->Render();
    const Strings expected = {
        "Bloom: TempBuffer 1 800x600 -> TempBuffer 2 800x600",
        "Blit BloomMat#0: TempBuffer 1 800x600 -> TempBuffer 3 400x300",
        "Blit BloomMat#1: TempBuffer 3 400x300 -> TempBuffer 2 800x600",
        "Vignette: TempBuffer 2 800x600 -> Screen",
        "Blit #-1: TempBuffer 2 800x600 -> Screen",
    };
    EXPECT_EQ(Describe(), expected);
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
    Step();  // the log holds one frame; the pool is reused
    cam->Render();
    EXPECT_EQ(Describe(), expected);
    // Unlike the entries, this count survives Step: three blits per render, two renders.
    EXPECT_EQ(RenderLog::totalBlits(), 6);
}

TEST_F(RenderPipelineTest, WhatRunsDependsOnEffectsDeviceAndTarget) {
    struct Case {
        const char* what;
        std::function<void(Camera&, Vignette&)> setup;
        bool render;  // asked to render after the frame
        Strings effects;
    };
    const Case cases[] = {
        {"no effect enabled", [](Camera&, Vignette& v) { v.SetEnabled(false); }, true, {}},
        {"device without image effects", [](Camera&, Vignette&) { SystemInfo::SetSupportsImageEffects(false); }, true, {}},
        {"a frame without a render", [](Camera&, Vignette&) {}, false, {}},
        {"camera not main", [](Camera& c, Vignette&) { c.gameObject()->SetTag("Untagged"); }, true,
         {"Vignette: TempBuffer 1 800x600 -> Screen"}},
        {"render texture target", [](Camera& c, Vignette&) { c.SetTargetTexture("Minimap"); }, true,
         {"Vignette: TempBuffer 1 800x600 -> Minimap"}},
        {"screen target", [](Camera&, Vignette&) {}, true, {"Vignette: TempBuffer 1 800x600 -> Screen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* v = cam->gameObject()->AddComponent<Vignette>();
        c.setup(*cam, *v);
        Step();
        if (c.render) cam->Render();
        Strings effects;
        for (const auto& e : RenderLog::Effects()) effects.push_back(e.effect + ": " + e.source + " -> " + e.destination);
        EXPECT_EQ(effects, c.effects);
        // The cases share the fixture's camera, so what setup changed is undone here. Without this
        // call the next case would chain two vignettes.
        Object::DestroyImmediate(v);
        cam->gameObject()->SetTag("MainCamera");
        cam->SetTargetTexture("");
        SystemInfo::SetSupportsImageEffects(true);
    }
    // Six cases less the one that skips Render. Renders that ran no effect count too.
    EXPECT_EQ(RenderLog::framesRendered(), 5);
}

TEST_F(RenderPipelineTest, AThrowingEffectIsLoggedAndTheChainGoesOn) {
    cam->gameObject()->AddComponent<Vignette>()->fail = true;
    cam->gameObject()->AddComponent<Bloom>();
    cam->Render();
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "vignette broke"));
    // The throwing effect still has its entry, while both blits belong to Bloom, which runs after
    // it.
    EXPECT_EQ(RenderLog::Effects().size(), 2u);
    EXPECT_EQ(RenderLog::Blits().size(), 2u);
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 0);
}

TEST_F(RenderPipelineTest, TemporariesAreReusedOnceReleased) {
    RenderTexture* a = RenderTexture::GetTemporary(64, 64);
    RenderTexture* b = RenderTexture::GetTemporary(64, 64);
    EXPECT_NE(a, b);
    EXPECT_EQ(RenderTexture::activeTemporaryCount(), 2);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a);  // twice is harmless
    RenderTexture::ReleaseTemporary(nullptr);
    // Here a is free and b is still held, so a request of the same size gets a. The 32x64 request
    // then differs in width and finds a in use.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 64), a);
    EXPECT_NE(RenderTexture::GetTemporary(32, 64), a);
    // Sizes below one are raised to one rather than refused; width is the side checked.
    EXPECT_EQ(RenderTexture::GetTemporary(0, -5)->width(), 1);
    cam->SetDepthTextureMode(DepthTextureMode::Depth | DepthTextureMode::DepthNormals);
    EXPECT_TRUE(HasFlag(cam->depthTextureMode(), DepthTextureMode::DepthNormals));
    EXPECT_FALSE(HasFlag(cam->depthTextureMode(), DepthTextureMode::MotionVectors));
    EXPECT_EQ(SystemInfo::graphicsShaderLevel(), 45);
    SystemInfo::SetGraphicsShaderLevel(20);
    EXPECT_EQ(SystemInfo::graphicsShaderLevel(), 20);
}

}  // namespace
