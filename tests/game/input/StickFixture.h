/*
 * Lets a test drive on-screen sticks with simulated touches and read what they raised as plain
 * strings. The fixture sets up the scene, MakeStick hangs a stick under its canvas, and
 * FieldSetter fills the stick's fields by visiting them by name. Press, Move and Lift each change
 * one touch and run one frame, so the events of that frame are in the journal when they return.
 * Fields belong between MakeStick and the first Step, so that the stick starts with them. The
 * stick events are static, so one journal hears all sticks of a test.
 */
#pragma once
// A mission-like UI for stick tests: an event system and an overlay canvas on the default
// 1920x1080 screen, sticks built like the prefab's (a touch area with a base and a knob), and
// a journal of every stick event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/input/Joystick.h"
#include "game/combat/input/ManualAimInputJoystick.h"
#include "tests/support/EngineTest.h"

namespace heli::test {

// "Direction(0.50, 0.00)", "Start(3)", ... in the order the events came.
class StickEvents {
public:
    // Each delegate is registered with `this` as its target, which is the key the destructor uses
    // to take it off again.
    StickEvents() {
        game::Joystick::OnUpdateDirection.Add(Note<engine::Vector2>("Direction"));
        game::Joystick::OnStartTouchID.Add(engine::Delegate<int>::Closure(this, [this](int id) { Write("Start", id); }));
        game::Joystick::OnStopTouchID.Add(engine::Delegate<int>::Closure(this, [this](int id) { Write("Stop", id); }));
        game::ManualAimInputJoystick::OnTouchManualAimJoystick.Add(Note<engine::Vector2>("AimTouch"));
        game::ManualAimInputJoystick::OnUpdateManualDirection.Add(Note<engine::Vector2>("AimDirection"));
        game::ManualAimInputJoystick::OnUntouchManualAimJoystick.Add(
            engine::Delegate<>::Closure(this, [this] { entries.push_back("AimUntouch"); }));
    }
    // The events outlive the fixture. A delegate left behind would write into a destroyed journal
    // as soon as a later test moved a stick.
    ~StickEvents() {
        game::Joystick::OnUpdateDirection.RemoveTarget(this);
        game::Joystick::OnStartTouchID.RemoveTarget(this);
        game::Joystick::OnStopTouchID.RemoveTarget(this);
        game::ManualAimInputJoystick::OnTouchManualAimJoystick.RemoveTarget(this);
        game::ManualAimInputJoystick::OnUpdateManualDirection.RemoveTarget(this);
        game::ManualAimInputJoystick::OnUntouchManualAimJoystick.RemoveTarget(this);
    }
    // The delegates hold the address of this object, so a copy would hear nothing.
    StickEvents(const StickEvents&) = delete;
    StickEvents& operator=(const StickEvents&) = delete;

    std::vector<std::string> entries;

private:
    // The delegate keeps the pointer `what`, not the text, so pass a string literal.
    template <class V>
    engine::Delegate<V> Note(const char* what) {
        return engine::Delegate<V>::Closure(this, [this, what](V v) {
            // Two decimals hide small float errors, but also small values: 0.004 prints as 0.00. A
            // negative zero prints as -0.00 and would not match.
            entries.push_back(fmt::format("{}({:.2f}, {:.2f})", what, v.x, v.y));
        });
    }
    void Write(const char* what, int id) { entries.push_back(fmt::format("{}({})", what, id)); }
};

// Sets one editor field the way a scene file would (floats, bools, enums by name, references).
class FieldSetter final : public engine::FieldVisitor {
public:
    // Each of the four setters makes a visitor for one call, lets the component offer its fields,
    // and fails the test if none was set, so a misspelt name does not pass unnoticed. The visit
    // methods compare only the name, so the setter must fit the field's kind.
    static void Float(engine::Component& c, std::string_view name, float value) {
        FieldSetter s(name);
        s._float = value;
        c.Fields(s);
        EXPECT_TRUE(s._hit) << name;
    }
    static void Bool(engine::Component& c, std::string_view name, bool value) {
        FieldSetter s(name);
        s._bool = value;
        c.Fields(s);
        EXPECT_TRUE(s._hit) << name;
    }
    static void Enum(engine::Component& c, std::string_view name, std::string_view value) {
        FieldSetter s(name);
        s._enum = value;
        c.Fields(s);
        EXPECT_TRUE(s._hit) << name;
    }
    static void Object(engine::Component& c, std::string_view name, engine::Object* value) {
        FieldSetter s(name);
        s._object = value;
        c.Fields(s);
        EXPECT_TRUE(s._hit) << name;
    }

    void VisitFloat(const engine::FieldKey& k, float& v) override {
        // The comma keeps both assignments under the `if`; split into two statements without
        // braces, the hit would be recorded for each float field.
        if (k.name == _name) v = _float, _hit = true;
    }
    void VisitBool(const engine::FieldKey& k, bool& v) override {
        if (k.name == _name) v = _bool, _hit = true;
    }
    void VisitEnum(const engine::FieldKey& k, engine::EnumAccess& e) override {
        // The hit depends on SetName, so a value name it refuses fails the test just as an unknown
        // field does.
        if (k.name == _name) _hit = e.SetName(_enum);
    }
    void VisitObjectRef(const engine::FieldKey& k, engine::ObjectRefAccess& r) override {
        if (k.name == _name) _hit = r.Set(_object);
    }

private:
    explicit FieldSetter(std::string_view name) : _name(name) {}
    // Views into the caller's text, valid because the visitor does not outlive the setter call.
    std::string_view _name;
    float _float = 0.0f;
    bool _bool = false;
    std::string_view _enum;
    engine::Object* _object = nullptr;
    bool _hit = false;
};

class StickTest : public EngineTest {
protected:
    StickTest() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* go = engine::GameObject::Create("Canvas");
        go->AddComponent<engine::RectTransform>();
        canvas = go->AddComponent<engine::Canvas>();
        // Touches find the sticks through this raycaster and the event system above; without them
        // Press would reach no handler.
        go->AddComponent<engine::GraphicRaycaster>();
    }

    // A 400x400 touch area centred at `centre` (canvas units from the screen centre) holding a
    // centred base of `baseSize` and an 80x80 knob.
    template <class T>
    T* MakeStick(const char* name, engine::Vector2 centre, engine::Vector2 baseSize = {200, 200}) {
        auto* go = engine::GameObject::Create(name, canvas->transform());
        auto* area = go->AddComponent<engine::RectTransform>();
        area->SetSizeDelta({400, 400});
        area->SetAnchoredPosition(centre);
        // This image is what a touch hits. Base and knob have raycasting switched off, so the area
        // with the stick on it receives the pointer.
        go->AddComponent<engine::Image>();
        auto* bgGo = engine::GameObject::Create(std::string(name) + "Base", area);
        auto* bg = bgGo->AddComponent<engine::RectTransform>();
        bg->SetSizeDelta(baseSize);
        bgGo->AddComponent<engine::Image>()->SetRaycastTarget(false);
        auto* knobGo = engine::GameObject::Create(std::string(name) + "Knob", bg);
        auto* knob = knobGo->AddComponent<engine::RectTransform>();
        knob->SetSizeDelta({80, 80});
        knobGo->AddComponent<engine::Image>()->SetRaycastTarget(false);
        // Added last, when base and knob exist, and given its references before any frame runs.
        T* stick = go->AddComponent<T>();
        SetRefs(*stick, bg, knob);
        return stick;
    }

    static void SetRefs(game::Joystick& stick, engine::RectTransform* bg, engine::RectTransform* knob) {
        FieldSetter::Object(stick, "background", bg);
        FieldSetter::Object(stick, "handle", knob);
    }

    // Moves the origin from the middle of the screen to its corner, half of 1920x1080 away: (-600,
    // -300) becomes (360, 240). It assumes a canvas scale of 1.
    static engine::Vector2 Screen(engine::Vector2 canvasPoint) { return canvasPoint + engine::Vector2{960.0f, 540.0f}; }

    // A finger as the player's: down, moves (each a frame), up.
    void Press(engine::Vector2 at, int finger = 0) {
        engine::InputDevice::TouchBegin(finger, Screen(at));
        Step();
    }
    void Move(engine::Vector2 to, int finger = 0) {
        engine::InputDevice::TouchMove(finger, Screen(to));
        Step();
    }
    void Lift(int finger = 0) {
        engine::InputDevice::TouchEnd(finger);
        Step();
    }

    engine::Canvas* canvas = nullptr;
    // As a member it is destroyed before the EngineTest base, so the listeners are gone by the
    // time the base is torn down.
    StickEvents events;
};

}  // namespace heli::test
