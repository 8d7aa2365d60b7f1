// One camera render of a 1080 x 1920 (portrait phone) image through image effects: the
// mission camera's own chain (the colour grade with its vignette), and every effect at once
// (chromatic aberration, bloom, ambient occlusion, texture vignette, grade, brightness and
// contrast), and each effect alone. Cost per rendered frame; the goal is under the 16.7 ms of
// a 60 Hz frame on one core.
#include <benchmark/benchmark.h>

#include "../engine/AllocationCounter.h"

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

// Every benchmark here renders at this size, so their times compare directly, and the Mpixels
// counter is derived from the same two constants.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Like the other Add functions, this matches the function pointer Render takes. The game object
// owns the new component, so the raw pointer is used just to fill in the settings.
void AddGrade(engine::GameObject& go) {
    auto* grade = go.AddComponent<game::SimplePostProcessBuiltIn>();
    grade->contrast = 1.05f;
    grade->saturation = 1.1f;
    grade->vignetteIntensity = 0.3f;
}

// This effect and the two below run with the defaults of their classes, so a change to those
// defaults also changes what is measured.
void AddChromaticAberration(engine::GameObject& go) { go.AddComponent<game::ChromaticAberrationMobile>(); }
void AddBloom(engine::GameObject& go) { go.AddComponent<game::MobileBloom>(); }
void AddOcclusion(engine::GameObject& go) { go.AddComponent<game::MobileSSAO>(); }

// Builds a grey mask that is brightest in the middle and darkens with the square of the distance
// from it.
std::shared_ptr<engine::Texture2D> VignetteMask() {
    auto mask = std::make_shared<engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // 31.5 is the midpoint of pixel indices 0 to 63, so the mask is symmetric and no pixel
            // lies exactly on the centre.
            const float dx = (x - 31.5f) / 32.0f, dy = (y - 31.5f) / 32.0f;
            // At pixel (0, 0) both offsets are about -0.984, giving v of about 0.03; at (31, 31) v
            // is about 0.9998. The value therefore stays within 0 to 1 without a clamp.
            const float v = 1.0f - 0.5f * (dx * dx + dy * dy);
            mask->SetPixel(x, y, engine::Color(v, v, v, 1.0f));
        }
    return mask;
}

// The mask is generated during setup, so its pixel loop is not part of the measured time.
void AddTextureVignette(engine::GameObject& go) {
    go.AddComponent<game::MobileTextureVignette>()->SetVignetteTexture(VignetteMask());
}

void AddBrightContrast(engine::GameObject& go) {
    auto* bc = go.AddComponent<game::BrightContrastEffect>();
    bc->SetMaterial(std::make_shared<engine::Material>(engine::Shader::Find(game::BrightnessContrastShaderName)));
    bc->on = true;
    bc->brightness = 5;
    bc->contrast = 10;
}

// Reuses the single-effect functions, so each effect has the same settings here as in its own
// benchmark.
void AddEveryEffect(engine::GameObject& go) {
    AddChromaticAberration(go);
    AddBloom(go);
    AddOcclusion(go);
    AddTextureVignette(go);
    AddGrade(go);
    AddBrightContrast(go);
}

// Builds a fresh runtime and camera on each call, warms them up, then times Camera::Render alone.
// The benchmark library may call this several times while it settles on an iteration count, so
// nothing may depend on an earlier call. A null addEffects leaves the camera bare, as the
// baseline.
void Render(benchmark::State& state, void (*addEffects)(engine::GameObject&)) {
    engine::Log::SetStderr(false);
    engine::Runtime rt;
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetPixelSize(kWidth, kHeight);
    cam->SetTargetTexture("View");
    cam->SetBackgroundColor(engine::Color(0.3f, 0.5f, 0.7f, 1.0f));
    if (addEffects) addEffects(*go);
    // Frames are stepped before the timed loop, keeping first-frame work out of the result.
    rt.StepFrames(2);
    cam->Render();  // the pool's temporaries exist from here on
    // Read after the warm-up render, so that allocations made by setup are not counted.
    const long before = g_allocations.load();
    int64_t renders = 0;
    for (auto _ : state) {
        cam->Render();
        // Makes the compiler assume memory is read here, so the render's writes cannot be dropped
        // as unused.
        benchmark::ClobberMemory();
        ++renders;
    }
    // 1080 x 1920 gives 2.0736.
    state.counters["Mpixels"] = static_cast<double>(kWidth) * kHeight / 1e6;
    // An average: one allocation in every render reads as about 1, while a single one over 100
    // renders adds 0.01.
    state.counters["allocs_per_render"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(renders);
}

void BM_MissionCameraGrade(benchmark::State& state) { Render(state, AddGrade); }
void BM_EveryImageEffect(benchmark::State& state) { Render(state, AddEveryEffect); }
// The camera's own image and its copy to the target, which every render above includes.
void BM_NoImageEffect(benchmark::State& state) { Render(state, nullptr); }
void BM_ChromaticAberration(benchmark::State& state) { Render(state, AddChromaticAberration); }
void BM_Bloom(benchmark::State& state) { Render(state, AddBloom); }
void BM_AmbientOcclusion(benchmark::State& state) { Render(state, AddOcclusion); }
void BM_TextureVignette(benchmark::State& state) { Render(state, AddTextureVignette); }
void BM_BrightnessContrast(benchmark::State& state) { Render(state, AddBrightContrast); }

}  // namespace

// Reported in milliseconds to compare directly with the frame budget.
BENCHMARK(BM_MissionCameraGrade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryImageEffect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoImageEffect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChromaticAberration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bloom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmbientOcclusion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureVignette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrightnessContrast)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
