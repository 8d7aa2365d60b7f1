/*
 * Checks the state and events of the UI controls: toggles and their groups, button listeners,
 * canvas groups, images, text and sliders. Most tests build a control under the fixture's canvas,
 * attach listeners that append to a local vector, then compare the whole vector, so a missing,
 * extra or misplaced event shows up. Setters are called directly and take effect without a frame;
 * taps go through the input queue and need frames to arrive. The last test looks types and methods
 * up by name in the registry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class Controls : public heli::test::UiTest {
protected:
    // Without a parent the object goes straight under the canvas. The Image gives the control a
    // graphic that a pointer can hit, which the tests that tap at the centre depend on.
    template <class T>
    T* Add(const char* name, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent ? parent : canvas->transform());
        go->AddComponent<RectTransform>();
        go->AddComponent<Image>();
        return go->AddComponent<T>();
    }
};

struct ToggleListener {
    std::vector<bool> values;
    void Changed(bool v) { values.push_back(v); }
};

TEST_F(Controls, ToggleRaisesOnlyRealChangesAndSetIsOnWithoutNotifyIsSilent) {
    auto* t = Add<Toggle>("Sound");
    ToggleListener l;
    t->onValueChanged().AddListener(&l, &ToggleListener::Changed);
    struct Change {
        const char* what;
        bool notify;
        bool value;
        // Holds everything heard since the start, not just this step's event, so a step that must
        // stay silent repeats the list of the step before.
        std::vector<bool> events;
    };
    const Change steps[] = {
        {"off to on", true, true, {true}},
        {"on again: no echo", true, true, {true}},
        {"silently off", false, false, {true}},
        {"off again: no echo", true, false, {true}},
        {"on", true, true, {true, true}},
        {"silently on: no change anyway", false, true, {true, true}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.notify) t->SetIsOn(s.value);
        else t->SetIsOnWithoutNotify(s.value);
        EXPECT_EQ(t->isOn(), s.value);
        EXPECT_EQ(l.values, s.events);
    }
    // A click flips it.
    InputDevice::Tap(0, Screen(0, 0));
    // A tap is a touch that begins and ends, and the two phases arrive in separate frames, so one
    // step would leave the click undone.
    Step(2);
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(l.values, (std::vector<bool>{true, true, false}));
}

TEST_F(Controls, ToggleGroupKeepsOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (const char* n : {"A", "B", "C"}) {
        Toggle* t = Add<Toggle>(n);
        t->SetGroup(group);
        // The closure outlives this loop pass, so n is copied into it; events is shared by
        // reference to get one order across the three toggles.
        t->onValueChanged().AddListener(Delegate<bool>::Closure(t, [&events, n](bool v) { events.push_back(std::string(n) + (v ? "+" : "-")); }));
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(events, (std::vector<std::string>{"A+", "A-", "B+"}));  // the others go off first
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
    toggles[1]->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    // The refused switch-off raises nothing either: the list still has the three entries from
    // before.
    EXPECT_EQ(events.size(), 3u);
    group->SetAllowSwitchOff(true);
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    // Destroying a toggle must take it out of the group's list, or the group would keep a pointer
    // to a dead object.
    Object::DestroyImmediate(toggles[2]->gameObject());
    EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(Controls, RemoveAllListenersKeepsPersistentCalls) {
    auto* b = Add<Button>("Play");
    std::vector<std::string> calls;
    // Persistent calls run before the listeners added at run time, and those run in the order they
    // were added.
    b->onClick().AddPersistent("Menu.Play", [&] { calls.push_back("persistent"); });
    struct Counter {
        std::vector<std::string>* calls;
        void OnClick() { calls->push_back("member"); }
    } counter{&calls};
    b->onClick().AddListener(&counter, &Counter::OnClick);
    b->onClick().AddListener(Delegate<>([&] { calls.push_back("closure"); }));
    b->onClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "member", "closure"}));

    calls.clear();
    // A member listener is found again by the same pair of object and method it was added with;
    // true means that it was there.
    EXPECT_TRUE(b->onClick().RemoveListener(&counter, &Counter::OnClick));
    b->onClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "closure"}));

    calls.clear();
    PointerEventData none;  // handlers accept a default-constructed event
    // Calls the handler directly, with no input, raycast or event system involved.
    b->OnPointerClick(none);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "closure"}));

    calls.clear();
    b->onClick().RemoveAllListeners();
    InputDevice::Tap(0, Screen(0, 0));
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent"}));
    // The count covers run-time listeners only: it is zero although the persistent call has just
    // run.
    EXPECT_EQ(b->onClick().ListenerCount(), 0u);
}

TEST_F(Controls, CanvasGroupsCombineUpToOneThatIgnoresItsParents) {
    struct Case {
        const char* what;
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerInteractable, innerIgnoresParents;
        float alpha;
        bool interactable;
    };
    // Alpha is a product up the tree (0.5 * 0.5 = 0.25), while interactable needs every group that
    // counts to agree. An inner group that ignores its parents ends the walk, so only its own
    // values matter: 0.8 stays 0.8 below an outer 0.5.
    const Case cases[] = {
        {"alphas multiply", 0.5f, 0.5f, true, true, false, 0.25f, true},
        {"one non-interactable group is enough", 1.0f, 1.0f, false, true, false, 1.0f, false},
        {"inner ignores the outer group", 0.5f, 0.8f, false, true, true, 0.8f, true},
        {"inner itself not interactable", 1.0f, 1.0f, true, false, true, 1.0f, false},
    };
    auto* outerGo = GameObject::Create("Outer", canvas->transform());
    auto* outer = outerGo->AddComponent<CanvasGroup>();
    auto* innerGo = GameObject::Create("Inner", outerGo->transform());
    auto* inner = innerGo->AddComponent<CanvasGroup>();
    auto* button = Add<Button>("Button", innerGo->transform());
    // The same two groups serve all cases, so each pass sets all five properties; one left out
    // would carry over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        outer->SetAlpha(c.outerAlpha);
        inner->SetAlpha(c.innerAlpha);
        outer->SetInteractable(c.outerInteractable);
        inner->SetInteractable(c.innerInteractable);
        inner->SetIgnoreParentGroups(c.innerIgnoresParents);
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button->transform()), c.alpha);
        EXPECT_FLOAT_EQ(button->GetComponent<Image>()->renderedAlpha(), c.alpha);
        EXPECT_EQ(button->IsInteractable(), c.interactable);
        // The selection state has to follow the groups at once, as no frame is stepped between the
        // setters and this check.
        EXPECT_EQ(button->currentSelectionState(),
                  c.interactable ? Selectable::SelectionState::Normal : Selectable::SelectionState::Disabled);
    }
    // Pairs of the value set and the value read back: alpha is held within 0 and 1.
    const float clamps[][2] = {{-1.0f, 0.0f}, {0.3f, 0.3f}, {7.0f, 1.0f}};
    for (const auto& c : clamps) {
        outer->SetAlpha(c[0]);
        EXPECT_FLOAT_EQ(outer->alpha(), c[1]);
    }
}

TEST_F(Controls, ImageTextAndSliderKeepTheirValues) {
    auto* img = Add<Image>("Bar", nullptr);
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    // Fill amounts are clamped like alpha: -0.5 reads back as 0 and 1.5 as 1.
    const float fills[][2] = {{0.4f, 0.4f}, {-0.5f, 0.0f}, {1.5f, 1.0f}};
    for (const auto& f : fills) {
        img->SetFillAmount(f[0]);
        EXPECT_FLOAT_EQ(img->fillAmount(), f[1]);
    }
    img->SetColor(Color(1, 0, 0, 0.5f));
    EXPECT_EQ(img->color(), Color(1, 0, 0, 0.5f));
    // No material was assigned, so the getter falls back to the default one.
    EXPECT_EQ(img->material()->name(), "Default UI Material");

    auto* text = GameObject::Create("Label", canvas->transform())->AddComponent<Text>();
    // The getter must return the string as it was set, markup included.
    text->SetText("<color=#ff0000>12</color> kills");
    EXPECT_EQ(text->text(), "<color=#ff0000>12</color> kills");

    auto* slider = Add<Slider>("Volume");
    std::vector<float> values;
    slider->onValueChanged().AddListener(Delegate<float>([&](float v) { values.push_back(v); }));
    slider->SetMaxValue(10.0f);
    slider->SetValue(4.0f);
    slider->SetValue(4.0f);
    slider->SetValue(20.0f);
    slider->SetValueWithoutNotify(2.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    // The first 4 is heard, the second is no change, and 20 is clamped to the maximum of 10. The 2
    // is set silently, and with whole numbers on 3.6 is rounded to 4. Raising the maximum and
    // turning on whole numbers add no event of their own.
    EXPECT_EQ(values, (std::vector<float>{4.0f, 10.0f, 4.0f}));
    // The value is 4 in a range of 0 to 10.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

TEST_F(Controls, UiComponentsAreRegistered) {
    for (const char* type : {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "Image", "RawImage", "Text",
                             "Button", "Toggle", "ToggleGroup", "Slider", "GridLayoutGroup", "EventTrigger",
                             "GraphicRaycaster", "EventSystem"})
        EXPECT_NE(TypeRegistry::FindComponent(type), nullptr) << type;
    EXPECT_TRUE(TypeRegistry::FindComponent("RectTransform")->isTransform);
    // The lookup works from an instance, and one on the stack without a game object will do.
    Toggle toggle;
    // This one is an ASSERT because the next check dereferences the same lookup.
    ASSERT_NE(TypeRegistry::FindMethod(toggle, "SetIsOn"), nullptr);
    EXPECT_EQ(TypeRegistry::FindMethod(toggle, "SetIsOn")->arg, ArgKind::Bool);
    EXPECT_NE(TypeRegistry::FindMethod(toggle, "SetInteractable"), nullptr);  // from Selectable
}

}  // namespace
