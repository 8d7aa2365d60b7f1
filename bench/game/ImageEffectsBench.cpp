// One camera render of a 1080 x 1920 (portrait phone) image through image effects: the
// mission camera's own chain (the colour grade with its vignette), and every effect at once
// (chromatic aberration, bloom, ambient occlusion, texture vignette, grade, brightness and
// contrast). Cost per rendered frame; the goal is under the 16.7 ms of a 60 Hz frame on one
// core.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "game/combat/camera/effects/BrightContrastEffect.h"
#include "game/combat/camera/effects/ChromaticAberrationMobile.h"
#include "game/combat/camera/effects/MobileBloom.h"
#include "game/combat/camera/effects/MobileSSAO.h"
#include "game/combat/camera/effects/MobileTextureVignette.h"
#include "game/combat/camera/effects/SimplePostProcessBuiltIn.h"
#include "game/combat/camera/effects/shaders/BrightnessContrastShader.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

void AddGrade(engine::GameObject& go) {
    auto* grade = go.AddComponent<game::SimplePostProcessBuiltIn>();
    grade->contrast = 1.05f;
    grade->saturation = 1.1f;
    grade->vignetteIntensity = 0.3f;
}

void AddEveryEffect(engine::GameObject& go, std::shared_ptr<engine::Texture2D>& mask) {
    go.AddComponent<game::ChromaticAberrationMobile>();
    go.AddComponent<game::MobileBloom>();
    go.AddComponent<game::MobileSSAO>();
    auto* vignette = go.AddComponent<game::MobileTextureVignette>();
    mask = std::make_shared<engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (x - 31.5f) / 32.0f, dy = (y - 31.5f) / 32.0f;
            const float v = 1.0f - 0.5f * (dx * dx + dy * dy);
            mask->SetPixel(x, y, engine::Color(v, v, v, 1.0f));
        }
    vignette->SetVignetteTexture(mask);
    AddGrade(go);
    auto* bc = go.AddComponent<game::BrightContrastEffect>();
    bc->SetMaterial(std::make_shared<engine::Material>(engine::Shader::Find(game::BrightnessContrastShaderName)));
    bc->on = true;
    bc->brightness = 5;
    bc->contrast = 10;
}

void Render(benchmark::State& state, bool everyEffect) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetPixelSize(kWidth, kHeight);
    cam->SetTargetTexture("View");
    cam->SetBackgroundColor(engine::Color(0.3f, 0.5f, 0.7f, 1.0f));
    std::shared_ptr<engine::Texture2D> mask;
    if (everyEffect) AddEveryEffect(*go, mask);
    else AddGrade(*go);
    rt.StepFrames(2);
    cam->Render();  // the pool's temporaries exist from here on
    for (auto _ : state) {
        cam->Render();
        benchmark::ClobberMemory();
    }
    state.counters["Mpixels"] = static_cast<double>(kWidth) * kHeight / 1e6;
}

void BM_MissionCameraGrade(benchmark::State& state) { Render(state, false); }
void BM_EveryImageEffect(benchmark::State& state) { Render(state, true); }

}  // namespace

BENCHMARK(BM_MissionCameraGrade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryImageEffect)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
