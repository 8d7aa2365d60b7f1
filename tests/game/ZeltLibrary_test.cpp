// The timed routines, frame by frame on the simulated clock (frames of 1/60 s).
#include "game/foundation/routines/ZeltLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "tests/game/ZeltLibraryFixture.h"

using namespace engine;
using game::ZeltLibrary;

namespace {

// Adds nothing to the shared fixture but the suite's name. Each test starts a routine on the host,
// moves the clock frame by frame, then reads the target object and the captured log, which is also
// where a failing routine shows up.
class ZeltLibraryTest : public heli::test::ZeltLibraryFixture {};

// ---- DelayedCall ----------------------------------------------------------------------------

TEST_F(ZeltLibraryTest, DelayedCallWaitsScaledTime) {
    struct Case {
        float scale;
        // 0.45 s and 0.55 s lie three frames either side of the 0.5 s delay, so the result does
        // not hang on one frame of rounding. At scale 0 even ten times the delay must not bring
        // the call.
        double realSeconds;  // stepped at that scale first
        bool calledThen;
    } cases[] = {{1.0f, 0.45, false}, {1.0f, 0.55, true}, {0.0f, 5.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " for " << c.realSeconds);
        Time::SetTimeScale(c.scale);
        int calls = 0;
        RoutineHandle h = Start(ZeltLibrary::DelayedCall([&calls] { ++calls; }, 0.5f));
        rt().StepSeconds(c.realSeconds);
        EXPECT_EQ(calls, c.calledThen ? 1 : 0);
        // The paused case still has its whole 0.5 s to wait, which the 0.6 s below covers. In the
        // case that has already called, the same stretch shows that no second call follows.
        Time::SetTimeScale(1.0f);
        rt().StepSeconds(0.6);
        EXPECT_EQ(calls, 1);  // once the clock runs again, exactly one call
        EXPECT_FALSE(Running(h));
    }
    EXPECT_FALSE(log().Contains("action cant start"));
}

TEST_F(ZeltLibraryTest, DelayedCallStoppedWhileWaitingLogsAndNeverCalls) {
    int calls = 0;
    RoutineHandle h = Start(ZeltLibrary::DelayedCall([&calls] { ++calls; }, 0.5f));
    Step(5);
    // Five frames are about 0.08 s of the 0.5 s wait. The full second stepped afterwards would
    // bring the call if stopping had merely delayed it.
    host->StopRoutine(h);
    rt().StepSeconds(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log().Contains(LogLevel::Info, "action cant start"));
}

TEST_F(ZeltLibraryTest, DelayedCallEndsWithItsHost) {
    int calls = 0;
    Start(ZeltLibrary::DelayedCall([&calls] { ++calls; }, 0.5f));
    // Switching the host object off ends its routines for good, and an interrupted wait logs at
    // Info level just as a stopped one does. The count of 1 below also means that nothing else may
    // log at that level here.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);  // not resumed
    rt().StepSeconds(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log().Count(LogLevel::Info), 1);
}

TEST_F(ZeltLibraryTest, DelayedCallWithoutActionIsAMissingReference) {
    // The null action surfaces as one Exception entry in the log. It must not be taken for an
    // interrupted wait, hence the check that the other message is absent.
    Start(ZeltLibrary::DelayedCall(nullptr, 0.1f));
    rt().StepSeconds(0.2);
    EXPECT_EQ(log().Count(LogLevel::Exception), 1);
    EXPECT_TRUE(log().Contains("action is missing"));
    EXPECT_FALSE(log().Contains("action cant start"));
}

TEST_F(ZeltLibraryTest, AFactoryThatIsNeverStartedDoesNothing) {
    { Routine unused = ZeltLibrary::DelayedCall([] {}, 0.1f); }
    // The routine object was destroyed at the closing brace without its body ever having begun.
    // Only a wait that was really under way may report that its action was lost.
    EXPECT_FALSE(log().Contains("action cant start"));
}

// ---- delayed switches -----------------------------------------------------------------------

TEST_F(ZeltLibraryTest, DelayedSwitchesActAfterTheirDelay) {
    GameObject* ui = GameObject::Create("Ui");
    auto* image = ui->AddComponent<Image>();
    auto* button = ui->AddComponent<Button>();
    auto* trigger = ui->AddComponent<EventTrigger>();
    auto* grid = ui->AddComponent<GridLayoutGroup>();
    GameObject* thing = GameObject::Create("Thing");
    auto* audio = thing->AddComponent<AudioSource>();
    auto* body = thing->AddComponent<Rigidbody>();
    GameObject* hidden = GameObject::Create("Hidden");
    // The values set here differ from the ones expected at the end, so a switch that writes
    // nothing makes its check fail.
    hidden->SetActive(false);
    trigger->SetEnabled(false);
    image->SetFillAmount(0.3f);
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));

    Start(ZeltLibrary::SetInteractableButton(ui, 0.2f, false));
    Start(ZeltLibrary::ChangeRaycastImage(image, false, 0.2f));
    Start(ZeltLibrary::GridLayourActivate(grid, 0.2f, false));
    Start(ZeltLibrary::ChangeAudioSource(audio, 0.2f, false));
    Start(ZeltLibrary::DisableRigidbody(body, 0.2f));
    Start(ZeltLibrary::Activate(hidden, 0.2f));
    // Works on the same ui, after the same delay, as the button and raycast switches above. The
    // checks below therefore also show that these routines do not undo each other.
    Start(ZeltLibrary::ActivateBuildingButton(ui, 0.2f));
    rt().StepSeconds(0.1);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(trigger->enabled());

    // The first 0.1 s was half the delay; this brings the total to 0.25 s, past the 0.2 s at which
    // all seven switches fall due.
    rt().StepSeconds(0.15);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_FALSE(grid->enabled());
    EXPECT_FALSE(audio->enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(trigger->enabled());
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(image->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(ZeltLibraryTest, TestedSwitchesIgnoreAGoneTargetAndTheOthersFail) {
    struct Case {
        const char* name;
        // Takes the object and not the component, so that each lambda fetches its component while
        // the target is still alive. Without captures the lambdas convert to this plain function
        // pointer.
        Routine (*make)(GameObject*);
        // 0 for a routine that tests its target after the wait and ends quietly, 1 for one that
        // uses the target untested.
        int exceptions;
    } cases[] = {
        {"Deactivate", [](GameObject* g) { return ZeltLibrary::Deactivate(g, 0.1f); }, 0},
        {"DeactivateImage", [](GameObject* g) { return ZeltLibrary::DeactivateImage(g->GetComponent<Image>(), 0.1f); }, 0},
        {"ChangeAudioSource",
         [](GameObject* g) { return ZeltLibrary::ChangeAudioSource(g->GetComponent<AudioSource>(), 0.1f, true); }, 0},
        {"Activate", [](GameObject* g) { return ZeltLibrary::Activate(g, 0.1f); }, 1},
        {"ChangeImageStatus", [](GameObject* g) { return ZeltLibrary::ChangeImageStatus(g->GetComponent<Image>(), true, 0.1f); },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one log. Without clearing it, the exception from Activate would still be
        // counted for ChangeImageStatus, giving 2 instead of 1.
        log().Clear();
        GameObject* target = GameObject::Create("Target");
        target->AddComponent<Image>();
        target->AddComponent<AudioSource>();
        Start(c.make(target));
        // Destroyed after the start but before the 0.1 s are over: the target was valid when
        // handed over and is gone when the switch falls due.
        Object::Destroy(target);
        rt().StepSeconds(0.2);
        EXPECT_EQ(log().Count(LogLevel::Exception), c.exceptions);
    }
}

TEST_F(ZeltLibraryTest, SwitchOnAnObjectWithoutTheComponentFailsThatRoutineOnly) {
    // Here the target is alive and only lacks the component, so a test for a destroyed object
    // would not catch it. The error has to name the missing part.
    GameObject* bare = GameObject::Create("Bare");
    RoutineHandle h = Start(ZeltLibrary::PlayParticleDelay(bare, 0.1f));
    rt().StepSeconds(0.2);
    EXPECT_FALSE(Running(h));
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "particle system"));
}

// ---- UI fades -------------------------------------------------------------------------------

TEST_F(ZeltLibraryTest, DOFadeRunsOnUnscaledTimeWhilePaused) {
    // Stopped before the fade starts. On scaled time the alpha would stay at 0 and the routine
    // would not end.
    Time::SetTimeScale(0.0f);
    auto* group = GameObject::Create("Window")->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    std::vector<float> alphas;
    RoutineHandle h = Start(ZeltLibrary::DOFade(group, 1.0f, 0.2f));
    const int frames = RunToEnd(h, [&] { alphas.push_back(group->alpha()); });
    // 0.2 s is 12 frames; the step that takes the ratio above 1 writes 1, the next one ends.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    // One frame of 1/60 s out of 0.2 s gives 1/12, about 0.083. A fade that waited a frame before
    // writing would still show 0 here.
    EXPECT_NEAR(alphas.front(), 1.0f / 12.0f, 1e-5f);  // first write in the starting frame
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
    EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(ZeltLibraryTest, DOFadeStoppedHalfWayKeepsTheHalfWayValue) {
    auto* group = GameObject::Create("Window")->AddComponent<CanvasGroup>();
    RoutineHandle h = Start(ZeltLibrary::DOFade(group, 0.0f, 0.2f));
    // Start writes once and each step once more, so about six of the twelve frames are done and
    // the alpha is near 0.5.
    Step(5);
    host->StopRoutine(h);
    const float halfWay = group->alpha();
    Step(20);
    // Compared exactly: a stopped fade neither jumps to its target nor goes back to its first
    // value.
    EXPECT_EQ(group->alpha(), halfWay);
    EXPECT_GT(halfWay, 0.0f);
    EXPECT_LT(halfWay, 1.0f);
}

TEST_F(ZeltLibraryTest, DOFadeCanvasGroupOnAGoneGroupEndsQuietly) {
    auto* group = GameObject::Create("Gone")->AddComponent<CanvasGroup>();
    // A Ref reads as null once its object is destroyed, whereas the raw pointer would dangle after
    // the Step below.
    Ref<CanvasGroup> ref = group;
    Object::Destroy(group->gameObject());
    Step();
    RoutineHandle h = Start(ZeltLibrary::DOFadeCanvasGroup(ref, 1.0f, 0.2f));
    // Over already inside Start, with no entry at any level. Only a group lost during the fade is
    // worth a warning, as the next test shows.
    EXPECT_FALSE(Running(h));
    EXPECT_TRUE(log().Entries().empty());
}

TEST_F(ZeltLibraryTest, DOFadeCanvasGroupLostDuringTheFadeWarnsWithItsFirstName) {
    auto* group = GameObject::Create("Popup")->AddComponent<CanvasGroup>();
    RoutineHandle h = Start(ZeltLibrary::DOFadeCanvasGroup(group, 0.0f, 0.5f));
    Step(3);
    // A destroyed object can no longer be asked for its name, so the routine has to take it at the
    // start. The warning must therefore say Popup and not Renamed.
    group->gameObject()->SetName("Renamed");
    Object::Destroy(group->gameObject());
    Step(3);
    EXPECT_FALSE(Running(h));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Ошибка корутины DOFadeCanvasGroup: потеряна ссылка на Popup"));
    EXPECT_EQ(log().Count(LogLevel::Exception), 0);
}

TEST_F(ZeltLibraryTest, DOFadeImageKeepsTheColourOthersGiveIt) {
    auto* image = GameObject::Create("Icon")->AddComponent<Image>();
    image->SetColor(Color(1, 1, 1, 1));
    RoutineHandle h = Start(ZeltLibrary::DOFadeImage(image, 0.0f, 0.2f));
    Step(4);
    // Turns the icon red but keeps the alpha reached so far. The fade must read the colour afresh
    // and replace only its alpha; a colour remembered from the start would bring the white back.
    image->SetColor(Color(1, 0, 0, image->color().a));
    RunToEnd(h, [] {});
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0));
}

// ---- pop scales -----------------------------------------------------------------------------

struct PopCase {
    const char* name;
    Routine (*make)(Ref<Transform>);
    // The scale the pop builds on, unless the routine takes 1 instead. PopScale with true drops
    // the 2 and settles at 1, with false it keeps the 2. PopScaleFromZero treats 0 and 0.05 as no
    // size and grows to 1, but returns to 2 when it finds 2.
    Vector3 startScale;
    // The high end is the overshoot, a tenth above the base: 1.1 for base 1, 2.2 for base 2. It is
    // checked as a peak that must be reached, not just as a limit.
    float low, high;  // every written x lies within
    Vector3 end;      // exactly
};

TEST_F(ZeltLibraryTest, PopScalesStayInTheirRangeAndSettleExactly) {
    const PopCase cases[] = {
        {"PopScale one as normal", [](Ref<Transform> t) { return ZeltLibrary::PopScale(t, 0.3f, true); }, Vector3(2.0f),
         1.0f, 1.1f, Vector3(1.0f)},
        {"PopScale own scale", [](Ref<Transform> t) { return ZeltLibrary::PopScale(t, 0.3f, false); }, Vector3(2.0f), 2.0f,
         2.2f, Vector3(2.0f)},
        {"PopScaleToZero", [](Ref<Transform> t) { return ZeltLibrary::PopScaleToZero(t, 0.3f); }, Vector3(1.0f), 0.0f,
         1.1f, Vector3(0.0f)},
        {"PopScaleFromZero at zero", [](Ref<Transform> t) { return ZeltLibrary::PopScaleFromZero(t, 0.3f); },
         Vector3(0.0f), 0.0f, 1.1f, Vector3(1.0f)},
        {"PopScaleFromZero nearly zero", [](Ref<Transform> t) { return ZeltLibrary::PopScaleFromZero(t, 0.3f); },
         Vector3(0.05f), 0.0f, 1.1f, Vector3(1.0f)},
        {"PopScaleFromZero shown", [](Ref<Transform> t) { return ZeltLibrary::PopScaleFromZero(t, 0.3f); },
         Vector3(2.0f), 0.0f, 2.2f, Vector3(2.0f)},
    };
    for (const PopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = GameObject::Create("Panel")->transform();
        t->SetLocalScale(c.startScale);
        std::vector<float> xs;
        RoutineHandle h = Start(c.make(t));
        // Read before any further frame, so this is what the routine wrote inside Start.
        const float firstWrite = t->localScale().x;
        const int frames = RunToEnd(h, [&] { xs.push_back(t->localScale().x); });
        EXPECT_LE(frames, 20);  // 0.3 s is 18 frames
        for (float x : xs) {
            EXPECT_GE(x, c.low - 1e-5f);
            EXPECT_LE(x, c.high + 1e-5f);
        }
        // The limits alone would also pass for a tween that never overshoots.
        EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), c.high, 1e-5f);
        EXPECT_EQ(t->localScale(), c.end);
        // Only this case begins at a visible size, so only here does a small first value prove
        // that the routine went down to zero itself.
        if (std::string(c.name) == "PopScaleFromZero shown") {
            EXPECT_LT(firstWrite, 0.3f);  // it starts from zero
        }
    }
}

TEST_F(ZeltLibraryTest, DelayedPopTakesItsBaseAfterTheWait) {
    Transform* t = GameObject::Create("Panel")->transform();
    RoutineHandle h = Start(ZeltLibrary::PopScaleDelay(t, 0.3f, 0.2f, false));
    // Three frames are 0.05 s, well inside the wait, so the scale must still be untouched.
    Step(3);
    EXPECT_EQ(t->localScale(), Vector3(1.0f));
    // A base taken when the routine was started would make the panel settle at 1 instead of 3.
    t->SetLocalScale(Vector3(3.0f));  // changed during the wait
    RunToEnd(h, [] {});
    EXPECT_EQ(t->localScale(), Vector3(3.0f));
}

// ---- no progress at time scale 0 ------------------------------------------------------------

TEST_F(ZeltLibraryTest, ScaledTweensHoldStillWhilePaused) {
    Transform* t = GameObject::Create("Panel")->transform();
    auto* image = GameObject::Create("Bar")->AddComponent<Image>();
    image->SetFillAmount(0.0f);
    std::vector<float> values;
    Time::SetTimeScale(0.0f);
    // Setting the scale does not change the frame time already measured. Without this step the
    // routines would advance by 1/60 s inside Start, and the first recorded value would not be 0.
    Step();  // frame time is now 0
    RoutineHandle pop = Start(ZeltLibrary::PopScale(t, 0.3f, true));
    RoutineHandle number = Start(ZeltLibrary::Float(0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); }));
    RoutineHandle fill = Start(ZeltLibrary::DOFillAmount(image, 1.0f, 0.5f));
    Step(30);
    EXPECT_TRUE(Running(pop) && Running(number) && Running(fill));
    EXPECT_EQ(t->localScale(), Vector3(1.0f));
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // One call inside Start and one in each of the 30 steps.
    EXPECT_EQ(values.size(), 31u);  // still one call per frame
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](float v) { return v == 0.0f; }));

    Time::SetTimeScale(1.0f);
    // Long enough for the slowest of the three, the number that runs for 1 s.
    rt().StepSeconds(1.2);
    EXPECT_FALSE(Running(pop) || Running(number) || Running(fill));
    EXPECT_EQ(values.back(), 10.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

// ---- Float and DOFillAmount -----------------------------------------------------------------

TEST_F(ZeltLibraryTest, FloatFeedsEveryFrameAndEndsExactlyOnTheTarget) {
    // 0.25 s is 15 frames, so the value falls by 1/15 a frame and the first call receives about
    // 0.933.
    const float d = 0.25f;
    std::vector<float> values;
    RoutineHandle h = Start(ZeltLibrary::Float(1.0f, 0.0f, d, [&](float v) { values.push_back(v); }));
    ASSERT_EQ(values.size(), 1u);  // first call in the starting frame
    const float dt = Time::deltaTime();
    EXPECT_FLOAT_EQ(values[0], 1.0f - dt / d);
    RunToEnd(h, [] {});
    EXPECT_EQ(values.back(), 0.0f);
    // The frame that completes the duration already delivers the exact target. A closing call
    // after the loop would make this 2.
    EXPECT_EQ(std::count(values.begin(), values.end(), 0.0f), 1);  // nothing after the 0
    // The values fall from 1 to 0, so they are in ascending order when read backwards.
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
}

TEST_F(ZeltLibraryTest, DOFillAmountReachesTheTargetOrDoesNothingWhenThere) {
    struct Case {
        float start, target;
        // False when the bar counts as being there already: the gap from 0.9995 to 1 is 0.0005,
        // and the bar then keeps 0.9995 instead of being set to 1.
        bool runs;
    } cases[] = {{0.0f, 1.0f, true}, {1.0f, 0.25f, true}, {0.9995f, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        auto* image = GameObject::Create("Bar")->AddComponent<Image>();
        image->SetFillAmount(c.start);
        RoutineHandle h = Start(ZeltLibrary::DOFillAmount(image, c.target, 0.5f));
        EXPECT_EQ(Running(h), c.runs);
        if (!c.runs) {
            EXPECT_EQ(image->fillAmount(), c.start);  // no write
            continue;
        }
        const int frames = RunToEnd(h, [] {});
        // 0.5 s is 30 frames; two are spare. The limit is the same for a distance of 1 and of
        // 0.75.
        EXPECT_LE(frames, 32);
        EXPECT_EQ(image->fillAmount(), c.target);
    }
}

TEST_F(ZeltLibraryTest, AZeroDurationJumpsToTheEndEvenWhilePaused) {
    // Both scales matter because elapsed time divided by a zero duration is infinite on a running
    // clock, but 0/0, which is NaN, on a paused one. Neither may reach the callback or the scale.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        Step();
        std::vector<float> values;
        RoutineHandle number = Start(ZeltLibrary::Float(0.0f, 5.0f, 0.0f, [&](float v) { values.push_back(v); }));
        Transform* t = GameObject::Create("Panel")->transform();
        RoutineHandle pop = Start(ZeltLibrary::PopScaleToZero(t, 0.0f));
        Step(3);
        EXPECT_FALSE(Running(number) || Running(pop));
        // A single call with the target, although three more frames were stepped.
        EXPECT_EQ(values, std::vector<float>{5.0f});
        EXPECT_EQ(t->localScale(), Vector3(0.0f));
    }
}

TEST_F(ZeltLibraryTest, ATargetDestroyedUnderAnUntestedTweenEndsThatTweenWithAnError) {
    auto* image = GameObject::Create("Bar")->AddComponent<Image>();
    image->SetFillAmount(0.0f);
    RoutineHandle h = Start(ZeltLibrary::DOFillAmount(image, 1.0f, 0.5f));
    Object::Destroy(image->gameObject());
    Step(2);
    EXPECT_FALSE(Running(h));
    // Two frames have passed since the loss, so a tween that failed but went on running would have
    // logged twice.
    EXPECT_EQ(log().Count(LogLevel::Exception), 1);
}

}  // namespace
