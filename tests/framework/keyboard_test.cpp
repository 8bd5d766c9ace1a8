/*
 * Checks how GqKeyboard turns key levels and the wheel delta, sampled once per Update, into press,
 * hold and release states. The wheel delta and the input flag come from the Application singleton,
 * so tests set them there, and the fixture clears the delta before and after.
 */
#include "framework/keyboard.h"

#include <gtest/gtest.h>

#include "framework/application.h"
#include "platform/testing.h"

namespace {

using namespace platform;
namespace pt = platform::testing;

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        pt::ResetAll();
        pt::UseScriptedInput(true);
        keyboard.Init();
        Application::GetInstance()->wheelDelta = 0;
    }
    void TearDown() override {
        Application::GetInstance()->wheelDelta = 0;
        pt::ResetAll();
    }

    GqKeyboard keyboard;
};

TEST_F(KeyboardTest, StatesFollowTheKeyFrameByFrame) {
    struct Frame {
        bool down;
        InputState state;
        bool isDown, isPressed, isReleased;
    };
    // A state is 3 in the frame of a press, 2 while held, 12 in the frame of a release and 8 while
    // up. The 0 expected before the loop means the key has not been sampled yet.
    const Frame frames[] = {
        {true, 3, true, true, false},    {true, 2, true, false, false}, {true, 2, true, false, false},
        {false, 12, false, false, true}, {false, 8, false, false, false}, {true, 3, true, true, false},
    };
    EXPECT_EQ(keyboard.StateOf('W'), 0);
    for (const Frame& f : frames) {
        pt::SetKeyDown('W', f.down);
        keyboard.Update();
        EXPECT_EQ(keyboard.StateOf('W'), f.state);
        EXPECT_EQ(keyboard.IsDown('W'), f.isDown);
        EXPECT_EQ(keyboard.IsPressed('W'), f.isPressed);
        EXPECT_EQ(keyboard.IsReleased('W'), f.isReleased);
    }
}

TEST_F(KeyboardTest, APressBetweenTwoUpdatesIsNotSeen) {
    keyboard.Update();
    pt::SetKeyDown(VK_SPACE, true);
    // Update samples only the current level, so a press undone before it leaves no trace.
    pt::SetKeyDown(VK_SPACE, false);
    keyboard.Update();
    EXPECT_EQ(keyboard.StateOf(VK_SPACE), 8);
    EXPECT_FALSE(keyboard.IsPressed(VK_SPACE));
}

TEST_F(KeyboardTest, WheelPseudoKeysFollowTheFramesWheelDelta) {
    struct Frame {
        int delta;
        InputState up, down;
    };
    // Only the sign of the delta counts: -240 and then -120 read as a press and a hold, not as
    // several presses. A frame with 0 releases the pseudo key.
    const Frame frames[] = {{120, 3, 8}, {0, 12, 8}, {0, 8, 8}, {-240, 8, 3}, {-120, 8, 2}, {0, 8, 12}};
    for (const Frame& f : frames) {
        Application::GetInstance()->wheelDelta = f.delta;
        keyboard.Update();
        EXPECT_EQ(keyboard.StateOf(kKeyWheelUp), f.up) << "delta " << f.delta;
        EXPECT_EQ(keyboard.StateOf(kKeyWheelDown), f.down) << "delta " << f.delta;
    }
}

TEST_F(KeyboardTest, WatchesMouseButtonsAndFunctionKeysButNotOtherKeys) {
    const int kWatched[] = {VK_LBUTTON, VK_MBUTTON, VK_F12, VK_RMENU, '0', 'Z'};
    for (int key : kWatched) pt::SetKeyDown(key, true);
    pt::SetKeyDown(VK_HOME, true);
    keyboard.Update();
    for (int key : kWatched) EXPECT_TRUE(keyboard.IsPressed(key)) << key;
    // An unwatched key stays at 0 even after Update, whereas a watched key that is up would read
    // 8.
    EXPECT_EQ(keyboard.StateOf(VK_HOME), 0);
    EXPECT_FALSE(keyboard.IsDown(VK_HOME));
    keyboard.Clear();
    EXPECT_FALSE(keyboard.IsDown('Z'));
}

TEST_F(KeyboardTest, AnyInputIsTheWindowsInputMessageFlag) {
    Application::GetInstance()->inputMessageFlag = true;
    EXPECT_TRUE(keyboard.AnyInput());
    Application::GetInstance()->inputMessageFlag = false;
    EXPECT_FALSE(keyboard.AnyInput());
}

}  // namespace
