/*
 * Feeds raw device events into the queue and checks what game code reads from Input frame by
 * frame. A Watcher component samples the input state in its Update and writes one entry per frame,
 * so a test can queue events, step, and compare a whole history at once. The queue merges events
 * that add up, such as moves, and spreads those that would hide each other, such as a down and its
 * up, over several frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputDevice.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Writes what Update saw of one key and the mouse's left button, one letter each frame:
// D down, H held, U up, - nothing; and the touches as "id:Phase".
class Watcher : public Behaviour {
public:
    std::string key, mouse;
    std::vector<std::string> touches;

protected:
    void Update() override {
        key += Letter(Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space), Input::GetKeyUp(KeyCode::Space));
        mouse += Letter(Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0));
        std::string t;
        for (const Touch& touch : Input::touches())
            t += (t.empty() ? "" : " ") + std::to_string(touch.fingerId) + ":" + std::string(EnumName(touch.phase));
        touches.push_back(t.empty() ? "-" : t);
    }

private:
    // Down and up are tested before held, so the frame in which a key changes shows D or U
    // whatever the held flag says.
    static char Letter(bool down, bool held, bool up) { return down ? 'D' : up ? 'U' : held ? 'H' : '-'; }
};

class InputTest : public heli::test::EngineTest {
protected:
    // The watcher is created before the first step so that the histories start with the first
    // frame of the test.
    InputTest() { watcher = GameObject::Create("Watcher")->AddComponent<Watcher>(); }
    Watcher* watcher = nullptr;
};

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    InputDevice::KeyDown(KeyCode::Space);
    Step(3);
    InputDevice::KeyUp(KeyCode::Space);
    Step(2);
    InputDevice::KeyPress(KeyCode::Space);  // down and up queued together: spread over two frames
    Step(3);
    // Three steps give DHH, two give U and a gap, and the queued press gives D, U and a gap: eight
    // frames in all.
    EXPECT_EQ(watcher->key, "DHHU-DU-");
    EXPECT_EQ(InputDevice::PendingEvents(), 0u);

    InputDevice::MouseDown(0);
    InputDevice::MouseDown(0);  // a second down while held is ignored
    Step(2);
    InputDevice::MouseUp(0);
    Step(2);
    // The first eight letters belong to the keyboard part above, when the mouse did nothing.
    EXPECT_EQ(watcher->mouse.substr(8), "DHU-");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0) == false && Input::GetKey(KeyCode::Mouse0) == false);
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    InputDevice::TouchBegin(7, {100, 100});
    Step();
    Step();
    InputDevice::TouchMove(7, {110, 100});
    InputDevice::TouchMove(7, {130, 120});  // moves merge within a frame
    InputDevice::TouchBegin(8, {500, 500});
    Step();
    // The delta spans both merged moves, from (100, 100) to (130, 120), and not just the last one.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 20));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 120));
    InputDevice::TouchEnd(7);
    InputDevice::TouchCancel(8);
    Step();
    // Ended and canceled touches are still listed in the frame that reports them, and are gone in
    // this one.
    Step();
    EXPECT_EQ(watcher->touches,
              (std::vector<std::string>{"7:Began", "7:Stationary", "7:Moved 8:Began", "7:Ended 8:Canceled", "-"}));
    EXPECT_EQ(Input::touchCount(), 0);
    // With no touches left index 0 is out of range: the call logs an error and returns a touch
    // with finger id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "GetTouch"));
}

TEST_F(InputTest, EventsForOneFingerSpreadOverFrames) {
    InputDevice::Tap(1, {10, 10});
    InputDevice::TouchBegin(1, {20, 20});
    InputDevice::TouchMove(1, {30, 30});
    InputDevice::TouchEnd(1);
    // Five events for one finger need five frames, because each phase has to be seen by an Update
    // before the next replaces it.
    Step(5);
    EXPECT_EQ(watcher->touches, (std::vector<std::string>{"1:Began", "1:Ended", "1:Began", "1:Moved", "1:Ended"}));
}

TEST_F(InputTest, TheFirstFingerActsAsTheMouse) {
    InputDevice::TouchBegin(4, {300, 200});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 200, 0));
    InputDevice::TouchBegin(5, {900, 900});  // a second finger does not
    InputDevice::TouchMove(4, {320, 200});
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(320, 200, 0));
    InputDevice::TouchEnd(4);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::mousePresent());  // only real mouse events make a mouse

    Input::SetSimulateMouseWithTouches(false);
    // Finger 5 is still down and has to go first, so that finger 6 is the first finger again and
    // would press the button if simulation were on.
    InputDevice::TouchEnd(5);
    Step();
    InputDevice::TouchBegin(6, {1, 1});
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, SingleTouchModeIgnoresExtraFingersAndScrollLastsAFrame) {
    Input::SetMultiTouchEnabled(false);
    InputDevice::TouchBegin(0, {1, 1});
    InputDevice::TouchBegin(1, {2, 2});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    InputDevice::Scroll({0, 1});
    InputDevice::Scroll({0, 2});
    Step();
    // Scrolls within a frame add up, 1 + 2 = 3, and the next frame starts again from zero.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    EXPECT_TRUE(Input::mousePresent());
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    InputDevice::MouseDown(5);
    Step();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "mouse button 5"));
    // Finger 0 is still down and may count as the left button, so a held key is accepted here only
    // if that button accounts for it.
    EXPECT_FALSE(Input::anyKey() && !Input::GetMouseButton(0));
}

}  // namespace
