// The pad through SDL: a virtual joystick stands in for a real one.
#include <gtest/gtest.h>

#include "framework/joystick.h"
#include "platform/joystick.h"
#include "platform/testing.h"

namespace {

using namespace platform;
namespace pt = platform::testing;

class VirtualPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        pt::ResetAll();
        if (JoyGetNumDevs() != 0) GTEST_SKIP() << "a real pad is plugged in";
    }
    void TearDown() override { pt::ResetAll(); }

    static JoyInfoEx Poll(UINT* result = nullptr) {
        JoyInfoEx info;
        info.dwSize = sizeof info;
        info.dwFlags = JOY_RETURNALL;
        const UINT r = JoyGetPosEx(0, &info);
        if (result) *result = r;
        return info;
    }
};

TEST_F(VirtualPadTest, NoPadAnswersUnplugged) {
    JoyInfoEx info;
    info.dwXpos = 123;
    EXPECT_EQ(JoyGetPosEx(0, &info), JOYERR_UNPLUGGED);
    EXPECT_EQ(info.dwXpos, 123u);
    JoyCaps caps;
    EXPECT_EQ(JoyGetDevCaps(0, &caps, sizeof caps), JOYERR_UNPLUGGED);
    EXPECT_EQ(JoyGetPosEx(1, &info), JOYERR_PARMS);
    EXPECT_EQ(JoyGetPosEx(0, nullptr), JOYERR_PARMS);
}

// A game controller reads as the pad the game was made for.
TEST_F(VirtualPadTest, GameControllerLayout) {
    ASSERT_TRUE(pt::AttachVirtualPad(true, 6, 15, 0));
    UINT result = 0;
    JoyInfoEx info = Poll(&result);
    ASSERT_EQ(result, JOYERR_NOERROR);
    EXPECT_EQ(info.dwSize, 52u);
    EXPECT_EQ(info.dwButtons, 0u);
    EXPECT_EQ(info.dwPOV, JOY_POVCENTERED);
    EXPECT_EQ(info.dwXpos, 32768u);
    EXPECT_EQ(info.dwUpos, 0u);  // a trigger at rest

    struct Button {
        int controller;  // SDL's controller button of the virtual pad
        int pad;         // the game's button
    };
    const Button buttons[] = {{2, 0}, {0, 1}, {1, 2}, {3, 3}, {9, 4}, {10, 5}, {4, 8}, {6, 9}, {7, 10}, {8, 11}, {5, 12}};
    for (const Button& b : buttons) {
        pt::SetVirtualPadButton(b.controller, true);
        info = Poll();
        EXPECT_EQ(info.dwButtons, 1u << b.pad) << "controller button " << b.controller;
        EXPECT_EQ(info.dwButtonNumber, 1u);
        pt::SetVirtualPadButton(b.controller, false);
    }

    struct Hat {
        bool up, down, left, right;
        std::uint32_t pov;
    };
    const Hat hats[] = {{true, false, false, false, 0},     {true, false, false, true, 4500},
                        {false, true, false, true, 13500},  {false, true, true, false, 22500},
                        {false, false, true, false, 27000}, {true, true, false, false, JOY_POVCENTERED}};
    for (const Hat& h : hats) {
        pt::SetVirtualPadButton(11, h.up);
        pt::SetVirtualPadButton(12, h.down);
        pt::SetVirtualPadButton(13, h.left);
        pt::SetVirtualPadButton(14, h.right);
        EXPECT_EQ(Poll().dwPOV, h.pov);
    }

    pt::SetVirtualPadAxis(0, -32768);  // left stick x
    pt::SetVirtualPadAxis(2, 32767);   // right stick x
    pt::SetVirtualPadAxis(3, -32768);  // right stick y, pushed up
    pt::SetVirtualPadAxis(5, 32767);   // right trigger pulled
    info = Poll();
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwZpos, 65535u);
    EXPECT_EQ(info.dwRpos, 0u);
    EXPECT_EQ(info.dwVpos, 65535u);
    EXPECT_EQ(info.dwButtons, 1u << 7);  // R2 as a button

    JoyCaps caps;
    ASSERT_EQ(JoyGetDevCaps(0, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wZmax, 65535u);
    EXPECT_EQ(caps.wRmax, 65535u);
    EXPECT_EQ(caps.wNumButtons, 14u);
}

// Any other pad reads in SDL's own order; missing axes have no range.
TEST_F(VirtualPadTest, PlainJoystickLayout) {
    ASSERT_TRUE(pt::AttachVirtualPad(false, 4, 12, 1));
    pt::SetVirtualPadButton(0, true);
    pt::SetVirtualPadButton(11, true);
    pt::SetVirtualPadHat(0, pt::kHatRight | pt::kHatDown);
    pt::SetVirtualPadAxis(3, 32767);
    const JoyInfoEx info = Poll();
    EXPECT_EQ(info.dwButtons, 1u | 1u << 11);
    EXPECT_EQ(info.dwButtonNumber, 2u);
    EXPECT_EQ(info.dwPOV, 13500u);
    EXPECT_EQ(info.dwRpos, 65535u);
    EXPECT_EQ(info.dwUpos, 0u);

    JoyCaps caps;
    ASSERT_EQ(JoyGetDevCaps(0, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wMaxButtons, 12u);
    EXPECT_EQ(caps.wRmax, 65535u);
    EXPECT_EQ(caps.wUmax, 0u);
    EXPECT_EQ(caps.wNumAxes, 4u);
}

// The game's joystick over the real path: unplugged, plugged in while it
// runs, read from the next frame, pulled out again.
TEST_F(VirtualPadTest, JoystickFollowsPlugAndUnplug) {
    GqJoystick pad;
    pad.Init();
    pad.Update();
    EXPECT_FALSE(pad.IsConnected());

    ASSERT_TRUE(pt::AttachVirtualPad(true, 6, 15, 0));
    pt::SetVirtualPadButton(0, true);   // cross
    pt::SetVirtualPadButton(11, true);  // d-pad up
    pt::SetVirtualPadAxis(2, 32767);
    pad.Update();
    EXPECT_TRUE(pad.IsConnected());
    EXPECT_EQ(pad.ButtonState(1), kInputPressed);
    EXPECT_EQ(pad.ButtonState(kPadHatUp), kInputPressed);
    EXPECT_NEAR(pad.AxisPercent(2), 100.0f, 0.01f);

    pt::DetachVirtualPad();
    pad.Update();
    EXPECT_FALSE(pad.IsConnected());
    EXPECT_EQ(pad.ButtonState(1), kInputReleased);
    EXPECT_EQ(pad.ButtonState(kPadHatUp), kInputReleased);
}

}  // namespace
