// The fades, value tweens, counters and effects of the routine library (frames of 1/60 s).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NavMeshAgent.h"
#include "engine/render/NavMeshObstacle.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/foundation/routines/ZeltLibrary.h"
#include "tests/game/ZeltLibraryFixture.h"

using namespace engine;
using game::ZeltLibrary;

namespace {

// Gives these tests a suite name of their own and adds nothing to the fixture. The expected counts
// rest on its timing: Start runs a routine up to its first wait, and RunToEnd calls its callback
// once before the first step and again after each step, the ending one included. It returns the
// number of steps.
class ZeltValuesTest : public heli::test::ZeltLibraryFixture {};

// NaN compares false with every number, so a guard written as `x <= 0` lets it through. The
// refusal tests below use it for that reason.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// ---- alpha fades to a bound -----------------------------------------------------------------

// The colour of a UI image, raw image, text, sprite or 3D text under one interface.
struct Tinted {
    // Both functions hold the raw component pointer, so they may be called only while the
    // component is alive.
    std::function<Color()> get;
    std::function<void(Color)> set;
};

// Works for any component with color() and SetColor(Color). The pointer is captured rather than
// the colour, so each get() reads the value of that moment.
template <class T>
Tinted Tint(T* c) {
    return {[c] { return c->color(); }, [c](Color v) { c->SetColor(v); }};
}

struct BoundCase {
    const char* name;
    // Set by the test after make() returns, so make() must not depend on it.
    float startAlpha;
    // makes the target (on a fresh object) and the routine, given the fade time
    std::function<std::pair<Tinted, Routine>(GameObject*, float)> make;
    // Whether the routine is still running right after Start. False means it found nothing to do
    // in its first step.
    bool runs;
    // Compared exactly, so a routine has to write the bound itself and not stop just short of it
    // or beyond it.
    float endAlpha;
};

// Each row runs twice, with a fade time of 0.3 s and of zero. The end alpha must be the same both
// times, and only the number of frames may differ.
TEST_F(ZeltValuesTest, AlphaFadesEndWhenTheAlphaReachesItsBound) {
    const BoundCase cases[] = {
        {"alphaToZero from 0.8", 0.8f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<Image>();
             return std::pair{Tint(c), ZeltLibrary::alphaToZero(c, t)};
         },
         true, 0.0f},
        {"alphaToZero already at 0", 0.0f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<Image>();
             return std::pair{Tint(c), ZeltLibrary::alphaToZero(c, t)};
         },
         false, 0.0f},
        {"alphaToZeroRaw down to 0.3", 0.9f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<RawImage>();
             // The optional last argument replaces the lower bound of 0, so the fade ends at 0.3
             // and leaves the image partly visible.
             return std::pair{Tint(c), ZeltLibrary::alphaToZeroRaw(c, t, 0.3f)};
         },
         true, 0.3f},
        {"alphaToOneRaw", 0.1f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<RawImage>();
             return std::pair{Tint(c), ZeltLibrary::alphaToOneRaw(c, t)};
         },
         true, 1.0f},
        {"alphaToOneSprite", 0.37f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<SpriteRenderer>();
             return std::pair{Tint(c), ZeltLibrary::alphaToOneSprite(c, t)};
         },
         true, 1.0f},
        {"alphaToFloatSprite up to 0.6", 0.2f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<SpriteRenderer>();
             // The bound comes before the time here, while alphaToZeroRaw takes the time first.
             // Both are floats, so swapped arguments still compile.
             return std::pair{Tint(c), ZeltLibrary::alphaToFloatSprite(c, 0.6f, t)};
         },
         true, 0.6f},
        {"alphaToFloatSprite never fades down", 0.8f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<SpriteRenderer>();
             // The start of 0.8 is already above the bound of 0.6. The routine only raises alpha,
             // so it must end at once and leave 0.8 alone rather than pull it down.
             return std::pair{Tint(c), ZeltLibrary::alphaToFloatSprite(c, 0.6f, t)};
         },
         false, 0.8f},
        {"alphaToOneText", 0.0f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<Text>();
             return std::pair{Tint(c), ZeltLibrary::alphaToOneText(c, t)};
         },
         true, 1.0f},
        {"AlphaToValueTextMesh down", 0.9f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<TextMesh>();
             // This routine works in both directions: this row falls from 0.9 to 0.25 and the next
             // one rises from 0.1 to the same bound.
             return std::pair{Tint(c), ZeltLibrary::AlphaToValueTextMesh(c, 0.25f, t)};
         },
         true, 0.25f},
        {"AlphaToValueTextMesh up", 0.1f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<TextMesh>();
             return std::pair{Tint(c), ZeltLibrary::AlphaToValueTextMesh(c, 0.25f, t)};
         },
         true, 0.25f},
        {"AlphaToValueTextMesh already there", 0.25f,
         [](GameObject* g, float t) {
             auto* c = g->AddComponent<TextMesh>();
             return std::pair{Tint(c), ZeltLibrary::AlphaToValueTextMesh(c, 0.25f, t)};
         },
         false, 0.25f},
    };
    for (const BoundCase& c : cases) {
        // Zero is the edge case: a rate found by dividing by the fade time would not be finite.
        for (float time : {0.3f, 0.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << " in " << time << " s");
            GameObject* g = GameObject::Create("Faded");
            // Build the target first to set its colour before the routine's first step.
            auto [tint, routine] = c.make(g, time);
            tint.set(Color(0.2f, 0.4f, 0.6f, c.startAlpha));
            RoutineHandle h = Start(std::move(routine));
            // Checked before any frame is stepped, so a row with runs == false must already have
            // ended inside Start.
            EXPECT_EQ(Running(h), c.runs);
            std::vector<float> alphas;
            const int frames = RunToEnd(h, [&] { alphas.push_back(tint.get().a); });
            const Color end = tint.get();
            EXPECT_EQ(end.a, c.endAlpha);
            EXPECT_EQ(end.r, 0.2f);  // the colour channels are kept
            // 0.3 s is 18 frames of 1/60 s, and 19 leaves one to spare. With no fade time the
            // bound is written inside Start, and a single step ends the routine.
            if (c.runs) {
                // It ends on the step after the one that writes the bound, not by time.
                EXPECT_LE(frames, time > 0 ? 19 : 1);
                // There is one sample more than there are frames, because the state right after
                // Start is recorded too. So size() - 2 is a valid index even after one frame, and
                // it picks the sample taken just before the ending step.
                EXPECT_EQ(alphas[alphas.size() - 2], c.endAlpha);
            }
        }
    }
}

TEST_F(ZeltValuesTest, SpriteFadesEndQuietlyOnAGoneSprite) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetColor(Color(1, 1, 1, 1));
    // A 0.5 s fade needs 30 frames, so ending within the three steps below can only come from the
    // sprite being gone.
    RoutineHandle h = Start(ZeltLibrary::alphaToZeroSprite(sprite, 0.5f));
    Object::Destroy(sprite->gameObject());
    Step(3);
    EXPECT_FALSE(Running(h));
    // Tells a quiet end apart from a routine that stopped because it threw.
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// ---- timed fades ----------------------------------------------------------------------------

TEST_F(ZeltValuesTest, TimedFadesReachTheirTargetAndKeepTheChannels) {
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    text->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto* image = GameObject::Create("Icon")->AddComponent<Image>();
    image->SetColor(Color(0.1f, 0.2f, 0.3f, 0.0f));
    // The text fade takes its target alpha as the second number (0.4), the image fade as the first
    // (0.7).
    RoutineHandle ht = Start(ZeltLibrary::TextAlphaToValueDelay(text, 0.3f, 0.4f, 0.1f));
    RoutineHandle hi = Start(ZeltLibrary::ChangeImageAlpha(image, 0.7f, 0.3f));
    Step(3);
    EXPECT_EQ(text->color().a, 1.0f);  // still waiting
    // Recolours the image in the middle of the fade and keeps the alpha reached so far. The
    // routine must read the colour again on each step; if it wrote back the channels it saw at the
    // start, the final check would find 0.1, 0.2, 0.3 instead of 1, 0, 0.
    image->SetColor(Color(1, 0, 0, image->color().a));
    RunToEnd(ht);
    RunToEnd(hi);
    EXPECT_EQ(text->color(), Color(0.5f, 0.5f, 0.5f, 0.4f));
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.7f));
}

TEST_F(ZeltValuesTest, ColorToColorStartsFromItsOwnFromColour) {
    auto* image = GameObject::Create("Flash")->AddComponent<Image>();
    // Green is neither `from` nor `to`, so any green left after the first write would show that
    // the blend started from the image's current colour.
    image->SetColor(Color(0, 1, 0, 1));
    const Color from(1, 0, 0, 0), to(0, 0, 1, 1);
    RoutineHandle h = Start(ZeltLibrary::ColorToColor(image, from, to, 0.5f, 0.1f));
    // Steps until the colour first changes. The 0.1 s wait is 6 frames, and the limit of 10 keeps
    // a routine that never writes from hanging the test.
    for (int i = 0; i < 10 && image->color() == Color(0, 1, 0, 1); ++i) Step();
    const Color first = image->color();  // the first write after the wait: almost `from`
    // One frame is 1/30 of the 0.5 s blend, so a linear blend has moved only about 0.03 from
    // `from`: red near 0.97 and alpha near 0.03.
    EXPECT_GT(first.r, 0.9f);
    EXPECT_LT(first.g, 0.01f);
    EXPECT_LT(first.a, 0.1f);
    RunToEnd(h);
    EXPECT_EQ(image->color(), to);
}

TEST_F(ZeltValuesTest, MaterialColoursChangeTheRenderersOwnMaterial) {
    auto shared = std::make_shared<Material>("Standard");
    shared->SetColor(Color(1, 1, 1, 1));
    GameObject* mesh = GameObject::Create("Mesh");
    // Both renderers get the same material, so a tween that wrote to it directly would recolour
    // the other object as well.
    mesh->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    GameObject* skinned = GameObject::Create("Skinned");
    skinned->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(shared);
    const Color to(1, 0, 0, 0.5f);
    const RoutineHandle a = Start(ZeltLibrary::ChangeMaterialMeshColor(mesh, to, 0.2f));
    const RoutineHandle b = Start(ZeltLibrary::ChangeMaterialColor(skinned, to, 0.2f));
    auto alphaMat = std::make_shared<Material>("Standard");
    alphaMat->SetColor(Color(0.3f, 0.3f, 0.3f, 1.0f));
    // This one is given the material itself, not an object with a renderer, so the change must
    // show on alphaMat directly, with its grey channels kept.
    const RoutineHandle c = Start(ZeltLibrary::ChangeMaterialAlphaChannel(alphaMat, 0.0f, 0.2f));
    RunToEnd(a);
    RunToEnd(b);
    RunToEnd(c);
    for (GameObject* g : {mesh, skinned}) {
        SCOPED_TRACE(g->name());
        // Read through material(), since the tweened colour must be on the renderer's own material
        // and not on the shared one, which is checked to be still white.
        const auto own = g->GetComponent<Renderer>()->material();
        EXPECT_EQ(own->color(), to);
        // The tween writes the emission colour along with the main colour, alpha included.
        EXPECT_EQ(own->GetColor("_EmissionColor"), to);
    }
    EXPECT_EQ(shared->color(), Color(1, 1, 1, 1));  // the shared material is left alone
    EXPECT_EQ(alphaMat->color(), Color(0.3f, 0.3f, 0.3f, 0.0f));
}

// ---- value tweens ---------------------------------------------------------------------------

struct ValueCase {
    const char* name;
    // Passed to make(), which sets it on the component, unlike BoundCase, where the test sets the
    // alpha afterwards.
    float start;
    // adds the component, sets it to `start`, and returns the routine and a reader
    std::function<std::pair<Routine, std::function<float()>>(GameObject*, float)> make;
    float end;
    // Whether some value other than `start` and `end` must be seen on the way. It separates a
    // gradual change from a jump and from no change at all.
    bool writes;
};

TEST_F(ZeltValuesTest, ValueTweensMoveOneNumberToItsTarget) {
    const ValueCase cases[] = {
        {"ChangeVolume", 1.0f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<AudioSource>();
             c->SetVolume(s);
             return std::pair{ZeltLibrary::ChangeVolume(c, 0.25f, 0.3f), std::function<float()>([c] { return c->volume(); })};
         },
         0.25f, true},
        {"ChangeLightIntensity", 1.0f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<Light>();
             c->SetIntensity(s);
             return std::pair{ZeltLibrary::ChangeLightIntensity(c, 3.0f, 0.3f),
                              std::function<float()>([c] { return c->intensity(); })};
         },
         3.0f, true},
        {"ChangeBlendshape from its own from", 80.0f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<SkinnedMeshRenderer>();
             c->SetBlendShapeWeight(0, s);
             // The tween is given its own from (10) and to (50), so the 80 already on the mesh is
             // not its starting point. The last two numbers are the duration and the wait.
             return std::pair{ZeltLibrary::ChangeBlendshape(c, 10.0f, 50.0f, 0.3f, 0.1f),
                              std::function<float()>([c] { return c->GetBlendShapeWeight(0); })};
         },
         50.0f, true},
        {"SmoothAnimatorSpeed", 1.0f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<Animator>();
             c->SetSpeed(s);
             // Takes the object rather than the component, so the routine has to find the Animator
             // on it.
             return std::pair{ZeltLibrary::SmoothAnimatorSpeed(g, 0.0f, 0.3f),
                              std::function<float()>([c] { return c->speed(); })};
         },
         0.0f, true},
        {"SmoothNavAgentSpeed", 3.5f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<NavMeshAgent>();
             c->SetSpeed(s);
             return std::pair{ZeltLibrary::SmoothNavAgentSpeed(c, 7.0f, 0.3f),
                              std::function<float()>([c] { return c->speed(); })};
         },
         7.0f, true},
        {"ChangeNavMeshObstacleRadius", 0.5f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<NavMeshObstacle>();
             c->SetRadius(s);
             return std::pair{ZeltLibrary::ChangeNavMeshObstacleRadius(c, 2.0f, 0.3f),
                              std::function<float()>([c] { return c->radius(); })};
         },
         2.0f, true},
        {"ChangeSphereColliderRadius", 0.5f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<SphereCollider>();
             c->SetRadius(s);
             return std::pair{ZeltLibrary::ChangeSphereColliderRadius(c, 1.5f, 0.3f),
                              std::function<float()>([c] { return c->radius(); })};
         },
         1.5f, true},
        {"ScaleNavMeshObstacleSize grows from nothing", 4.0f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<NavMeshObstacle>();
             c->SetSize(Vector3(s, 2.0f, 1.0f));
             // The target is the size the obstacle already has, so start and end are both 4. Only
             // the values in between show that it was shrunk first.
             return std::pair{ZeltLibrary::ScaleNavMeshObstacleSize(c, 0.3f),
                              std::function<float()>([c] { return c->size().x; })};
         },
         4.0f, true},
        {"SmoothCameraOrthoSize", 5.0f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<Camera>();
             c->SetOrthographicSize(s);
             return std::pair{ZeltLibrary::SmoothCameraOrthoSize(c, 8.0f, 0.3f),
                              std::function<float()>([c] { return c->orthographicSize(); })};
         },
         8.0f, true},
        {"SmoothCameraFOWDelay", 60.0f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<Camera>();
             c->SetFieldOfView(s);
             return std::pair{ZeltLibrary::SmoothCameraFOWDelay(c, 40.0f, 0.3f, 0.1f),
                              std::function<float()>([c] { return c->fieldOfView(); })};
         },
         40.0f, true},
        {"SmoothCameraFOWDelay within 0.01 writes nothing", 60.0f,
         [](GameObject* g, float s) {
             auto* c = g->AddComponent<Camera>();
             c->SetFieldOfView(s);
             // The target is 0.005 away, inside the 0.01 tolerance, so the view must stay at
             // exactly 60 and not be moved to 60.005.
             return std::pair{ZeltLibrary::SmoothCameraFOWDelay(c, 60.005f, 0.3f, 0.0f),
                              std::function<float()>([c] { return c->fieldOfView(); })};
         },
         60.0f, false},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = GameObject::Create("Target");
        auto [routine, read] = c.make(g, c.start);
        RoutineHandle h = Start(std::move(routine));
        std::vector<float> values;
        // The longest rows wait 0.1 s and then move for 0.3 s, which is 24 frames. The limit
        // leaves three to spare.
        EXPECT_LE(RunToEnd(h, [&] { values.push_back(read()); }), 27);
        EXPECT_EQ(read(), c.end);
        const bool wrote = std::any_of(values.begin(), values.end(), [&](float v) { return v != c.start && v != c.end; });
        EXPECT_EQ(wrote, c.writes);
    }
}

TEST_F(ZeltValuesTest, TestedValueTweensEndQuietlyWhenTheTargetIsGone) {
    GameObject* a = GameObject::Create("Animated");
    a->AddComponent<Animator>();
    auto* agent = GameObject::Create("Agent")->AddComponent<NavMeshAgent>();
    // One tween is given the object and the other the component, so both ways of holding a target
    // are covered when it is destroyed.
    RoutineHandle ha = Start(ZeltLibrary::SmoothAnimatorSpeed(a, 0.0f, 0.5f));
    RoutineHandle hn = Start(ZeltLibrary::SmoothNavAgentSpeed(agent, 0.0f, 0.5f));
    Object::Destroy(a);
    Object::Destroy(agent->gameObject());
    Step(3);
    EXPECT_FALSE(Running(ha) || Running(hn));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

// ---- effects --------------------------------------------------------------------------------

TEST_F(ZeltValuesTest, CameraShakeRisesToItsIntensityAndSettlesAtZero) {
    for (float time : {0.4f, 0.0f}) {
        SCOPED_TRACE(time);
        auto* noise = GameObject::Create("Vcam")->AddComponent<VirtualCamera>();
        float highest = 0.0f;
        RoutineHandle h = Start(ZeltLibrary::SmoothCameraShake(noise, 2.5f, time));
        RunToEnd(h, [&] {
            // With a time of zero, progress worked out as elapsed / time could be 0 / 0. A failed
            // ASSERT leaves only this lambda, so the run itself goes on.
            ASSERT_TRUE(std::isfinite(noise->amplitudeGain()));
            highest = std::max(highest, noise->amplitudeGain());
        });
        // The peak must be hit exactly and never passed, even with a time of zero, so at least one
        // sample has to see the full intensity.
        EXPECT_EQ(highest, 2.5f);
        EXPECT_EQ(noise->amplitudeGain(), 0.0f);
    }
}

TEST_F(ZeltValuesTest, SlowMotionSlowsHoldsAndSpeedsUpFrameByFrame) {
    std::vector<float> scales;
    std::vector<float> fixedSteps;
    RoutineHandle h = Start(ZeltLibrary::SlowMotion(1.0f, 0.2f));
    const double realStart = Time::realtimeSinceStartupAsDouble();
    RunToEnd(h, [&] {
        scales.push_back(Time::timeScale());
        fixedSteps.push_back(Time::fixedDeltaTime());
    });
    int slowing = 0, speeding = 0, holding = 0;
    for (size_t i = 0; i + 1 < scales.size(); ++i) {  // the last is the exact reset
        // The first sample is taken right after Start, when the routine has already slowed time
        // once, so it is compared with the normal scale of 1.
        const float before = i == 0 ? 1.0f : scales[i - 1];
        if (scales[i] < before) ++slowing;
        else if (scales[i] > before) ++speeding;
        else ++holding;
        EXPECT_FLOAT_EQ(fixedSteps[i], scales[i] * 0.02f);  // the physics step follows the scale
    }
    const float lowest = *std::min_element(scales.begin(), scales.end());
    const float highest = *std::max_element(scales.begin(), scales.end() - 1);
    // The figures fit a scale multiplied by 0.94 per frame on the way down: 0.94^26 is just above
    // the limit of 0.2, and 0.94^27, about 0.188, is the first value below it.
    EXPECT_EQ(slowing, 27);
    EXPECT_NEAR(lowest, 0.188f, 0.001f);
    // The way back fits a factor of 1.06 per frame: 0.188 * 1.06^29 is about 1.019, the first
    // value past 1. The ending step then sets exactly 1.
    EXPECT_EQ(speeding, 29);
    EXPECT_NEAR(highest, 1.019f, 0.001f);
    // The hold: 0.2 s of scaled time at about 0.188, so a little over a real second.
    EXPECT_NEAR(holding / 60.0, 1.06, 0.03);
    // The three phases add up to 0.45 + 1.06 + 0.48, about 1.99 s of real time. The tolerance of
    // 0.05 s is three frames.
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - realStart, 27 / 60.0 + 1.06 + 29 / 60.0, 0.05);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(ZeltValuesTest, SlowMotionRefusesALimitThatCouldFreezeTheGame) {
    // The hold is measured in scaled time, so at a scale of 0 it would never run out. The other
    // limits are no usable scale either.
    for (float limit : {0.0f, -0.5f, kNaN, kInf, -kInf}) {
        SCOPED_TRACE(limit);
        log().Clear();
        // Neither value is the normal one (1 and 0.02), so a refusal that reset them instead of
        // leaving them alone would be caught.
        Time::SetTimeScale(0.8f);
        Time::SetFixedDeltaTime(0.015f);
        RoutineHandle h = Start(ZeltLibrary::SlowMotion(1.0f, limit));
        EXPECT_FALSE(Running(h));
        Step(5);
        EXPECT_EQ(Time::timeScale(), 0.8f);
        EXPECT_EQ(Time::fixedDeltaTime(), 0.015f);
        EXPECT_TRUE(log().Contains(LogLevel::Warning, "SlowMotion"));
    }
}

TEST_F(ZeltValuesTest, SlowMotionWithoutAHoldTimeRampsStraightBack) {
    for (float time : {0.0f, -1.0f, kNaN}) {
        SCOPED_TRACE(time);
        Time::SetTimeScale(1.0f);
        RoutineHandle h = Start(ZeltLibrary::SlowMotion(time, 0.5f));
        // At the pace seen above, 0.5 is passed after 12 frames and 1 after 13 more. That makes
        // about 25, so a limit of 30 leaves no room for a real hold.
        EXPECT_LE(RunToEnd(h), 30);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(ZeltValuesTest, AStoppedSlowMotionLeavesTheGameSlowed) {
    RoutineHandle h = Start(ZeltLibrary::SlowMotion(1.0f, 0.2f));
    Step(10);
    // Stopping the routine skips its final reset, so whoever stops it has to restore the time
    // scale.
    host->StopRoutine(h);
    const float slowed = Time::timeScale();
    Step(10);
    EXPECT_LT(slowed, 0.6f);
    EXPECT_EQ(Time::timeScale(), slowed);
}

TEST_F(ZeltValuesTest, SmoothDisableRigidbodyDampsExactlyAHundredTimes) {
    auto* body = GameObject::Create("Crate")->AddComponent<Rigidbody>();
    // Gravity and angular drag would change the velocities too, and the exact power checked below
    // would no longer hold.
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    body->SetVelocity(Vector3(10, 0, 0));
    body->SetAngularVelocity(Vector3(0, 2, 0));
    RoutineHandle h = Start(ZeltLibrary::SmoothDisableRigidbody(body));
    // The first multiplication happens inside Start, so 99 steps bring the total to 100 with the
    // routine still waiting once more.
    Step(99);
    EXPECT_TRUE(Running(h));
    EXPECT_EQ(RunToEnd(h), 1);  // the step after the hundredth multiplication ends it
    // 0.95^100 is about 0.0059, so 10 falls to about 0.059 and 2 to about 0.012. The body is
    // slowed to almost nothing but not set to zero.
    const float left = std::pow(0.95f, 100.0f);
    EXPECT_NEAR(body->velocity().x, 10.0f * left, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().y, 2.0f * left, 1e-5f);
}

// ---- counters -------------------------------------------------------------------------------

TEST_F(ZeltValuesTest, CountersShowTheTimeLeft) {
    struct Case {
        const char* name;
        bool reloading;
        float time;
        const char* first;  // "" when nothing is written
        // A null pointer marks a row that is stopped after its first text, because running it out
        // would take too long: 3725 s is 223,500 frames.
        const char* last;
    } cases[] = {
        {"TimeToText 65.4", false, 65.4f, "01:05", nullptr},
        {"TimeToText 3725 drops the hours", false, 3725.0f, "02:05", nullptr},
        {"TimeToText 1.5", false, 1.5f, "00:01", "00:00"},
        {"TimeToText 0.5 in the last second", false, 0.5f, "00:00", "00:00"},
        {"ReloadingTimer 2.6", true, 2.6f, "3", "0"},
        {"TimeToText NaN", false, kNaN, "", ""},
        {"TimeToText infinity", false, kInf, "", ""},
        {"TimeToText past the longest time span", false, 1e12f, "", ""},
        {"TimeToText 0", false, 0.0f, "", ""},
        {"ReloadingTimer NaN", true, kNaN, "", ""},
        {"ReloadingTimer infinity", true, kInf, "", ""},
        {"ReloadingTimer past the longest time span", true, 1e12f, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* text = GameObject::Create("Timer")->AddComponent<Text>();
        RoutineHandle h =
            Start(c.reloading ? ZeltLibrary::ReloadingTimer(text, c.time) : ZeltLibrary::TimeToText(text, c.time));
        // Checked before any frame is stepped, so the first text must come from Start. 65.4 s
        // gives 01:05 with the fraction dropped, and 3725 s is 1 h 2 min 5 s, shown as 02:05.
        EXPECT_EQ(text->text(), c.first);
        if (c.last == nullptr) {
            // Without this the long counter would go on running during the rows that follow.
            host->StopRoutine(h);
            continue;
        }
        // The longest row that runs out is 2.6 s, or 156 frames, which fits in 200.
        RunToEnd(h, 200);
        EXPECT_EQ(text->text(), c.last);
    }
}

TEST_F(ZeltValuesTest, ChangeNumberSmoothCountsUpAndDown) {
    struct Case {
        const char* name;
        float from, to;
        // Not the size of a step: 1 reaches the target in a single write, while 2 and 3 need two.
        int del;
        std::vector<std::string> shown;
        bool warned;
    } cases[] = {
        {"0 to 10 by 2", 0.0f, 10.0f, 2, {"6", "10"}, false},
        {"10 to 0 by 1", 10.0f, 0.0f, 1, {"0"}, false},
        {"0 to -7.5 by 3", 0.0f, -7.5f, 3, {"-3", "-7"}, false},
        {"already there", 4.0f, 4.0f, 2, {}, false},
        {"del 0 counts as 1", 0.0f, 10.0f, 0, {"10"}, true},
        {"del -3 counts as 1", 0.0f, 10.0f, -3, {"10"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so a warning from an earlier one cannot satisfy or spoil the check
        // at the end.
        log().Clear();
        GameObject* g = GameObject::Create("Counter");
        auto* text = g->AddComponent<Text>();
        std::vector<std::string> shown;
        RoutineHandle h = Start(ZeltLibrary::ChangeNumberSmooth(g, c.from, c.to, c.del));
        const int frames = RunToEnd(h, [&] {
            // Records each new text once, and only while the routine runs. The row that is already
            // there ends inside Start and so records nothing.
            if (Running(h) && (shown.empty() || shown.back() != text->text())) shown.push_back(text->text());
        });
        EXPECT_EQ(shown, c.shown);
        // For 0 to 10 by 2, "6" is written inside Start, "10" on the first step, and the second
        // step ends it: two texts, two frames.
        EXPECT_EQ(frames, static_cast<int>(c.shown.size()));  // it finishes on the step after the last text
        EXPECT_EQ(log().Contains(LogLevel::Warning, "ChangeNumberSmooth"), c.warned);
    }
}

}  // namespace
