/*
 * Runs the UI tween shortcuts against live components and materials and reads the tweened values
 * back after fixed numbers of frames. A test starts its tweens, advances time with Step, then
 * compares. The figures hang on the step length: two steps bring a linear one-second tween to its
 * middle and four to its end, so a step is a quarter of a second. The later tests destroy or kill
 * what is being tweened and check how the tweens end.
 */
#include "engine/tween/UiTweens.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

class UiTweensTest : public heli::test::TweenTest {
protected:
    Image* MakeImage() { return GameObject::Create("Image")->AddComponent<Image>(); }
};

TEST_F(UiTweensTest, ShortcutsReachTheirValuesHalfWayAndAtTheEnd) {
    auto* group = GameObject::Create("Group")->AddComponent<CanvasGroup>();
    Image* tinted = MakeImage();
    Image* faded = MakeImage();
    Image* filled = MakeImage();
    auto material = std::make_shared<Material>("Unlit");
    material->SetFloat("_Glow", 2.0f);
    Material raw("Unlit");
    raw.SetFloat("_Cutoff", 0.0f);

    DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    DOColor(tinted, Color::red(), 1.0f).SetEase(Ease::Linear);
    DOFade(faded, 0.5f, 1.0f).SetEase(Ease::Linear);
    filled->SetFillAmount(0.0f);
    DOFillAmount(filled, 1.0f, 1.0f).SetEase(Ease::Linear);
    DOFloat(material, "_Glow", 0.0f, 1.0f).SetEase(Ease::Linear);
    DOFloat(&raw, "_Cutoff", 1.0f, 1.0f).SetEase(Ease::Linear);

    // Half way is the mean of start and goal: white going to red has green and blue at 0.5, and an
    // alpha going from 1 to 0.5 is at 0.75.
    Step(2);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(tinted->color(), (Color{1.0f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(faded->color(), (Color{1.0f, 1.0f, 1.0f, 0.75f}));
    EXPECT_FLOAT_EQ(filled->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 1.0f);
    EXPECT_FLOAT_EQ(raw.GetFloat("_Cutoff"), 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(tinted->color(), Color::red());
    EXPECT_FLOAT_EQ(faded->color().a, 0.5f);
    EXPECT_FLOAT_EQ(filled->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 0.0f);
    EXPECT_FLOAT_EQ(raw.GetFloat("_Cutoff"), 1.0f);
    // No tween may be left at this point, since raw is a local and goes away with this scope.
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

TEST_F(UiTweensTest, TweensEndSilentlyWhenTheImageIsDestroyedOrTheMaterialFreed) {
    Image* image = MakeImage();
    Tween fade = DOFade(image, 0.0f, 1.0f);
    auto material = std::make_shared<Material>("Unlit");
    material->SetFloat("_Glow", 0.0f);
    Tween glow = DOFloat(material, "_Glow", 1.0f, 1.0f);
    Step(1);
    Object::Destroy(image->gameObject());
    material.reset();
    // Three steps make 0.75 s of a one-second tween, so neither tween can have ended by running
    // out.
    Step(2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(glow.IsActive());
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error) + log().Count(LogLevel::Exception), 0);
}

TEST_F(UiTweensTest, ShortcutsEndSilentlyWhenTheirComponentDiesAfterARetarget) {
    auto* keeper = GameObject::Create("Keeper");
    auto* group = GameObject::Create("Group")->AddComponent<CanvasGroup>();
    Image* image = MakeImage();
    // SetTarget points each tween at an object that stays alive, or at nothing, so the death of
    // the target cannot be what stops it. It must still notice that the component it writes to is
    // gone.
    const Tween tweens[] = {
        DOFade(group, 0.0f, 1.0f).SetTarget(static_cast<const Object*>(keeper)),
        DOColor(image, Color::black(), 1.0f).SetTarget(static_cast<const Object*>(keeper)),
        DOFade(image, 0.0f, 1.0f).SetTarget(static_cast<const void*>(keeper)),
        DOFillAmount(image, 0.0f, 1.0f).SetTarget(static_cast<const Object*>(nullptr)),
    };
    Step(1);
    Object::Destroy(group->gameObject());
    Object::Destroy(image->gameObject());
    Step(2);
    for (const Tween& t : tweens) EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error) + log().Count(LogLevel::Exception), 0);
}

TEST_F(UiTweensTest, KillTargetFindsTweensByComponent) {
    Image* image = MakeImage();
    DOColor(image, Color::black(), 1.0f);
    DOFade(image, 0.0f, 1.0f);
    // Both tweens count the image as their target without a SetTarget call, and the result is the
    // number killed.
    EXPECT_EQ(Tweens::KillTarget(image), 2);
}

}  // namespace
