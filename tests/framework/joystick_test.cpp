/*
 * Feeds GqJoystick scripted driver records and checks the button states, axis percentages, stick
 * vectors and single-input searches it derives from them. The fixture scripts a connected pad
 * before Init; the tests then write raw fields and call Update before reading any result. Pressed,
 * held and released depend on the frame before, so the order of frames inside a test is part of
 * what it checks.
 */
#include "framework/joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/testing.h"

namespace {

namespace pt = platform::testing;

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scripted state is global to the process, so it is reset before this test's pad is
        // set up. Init comes last and already meets a connected pad.
        pt::ResetAll();
        pt::UseScriptedPad(true);
        pt::SetPadConnected(true);
        pad.Init();
    }
    void TearDown() override { pt::ResetAll(); }

    // One frame with these buttons and this hat.
    void Frame(std::uint32_t buttons, std::uint32_t pov = platform::JOY_POVCENTERED) {
        // Both fields are written on each call, so leaving out pov also centres the hat. Axis
        // positions stay as they were.
        pt::ScriptedPadState().dwButtons = buttons;
        pt::ScriptedPadState().dwPOV = pov;
        pad.Update();
    }
    void SetAxes(std::uint32_t z, std::uint32_t r) {
        pt::ScriptedPadState().dwZpos = z;
        pt::ScriptedPadState().dwRpos = r;
        pad.Update();
    }

    GqJoystick pad;
};

TEST_F(JoystickTest, HatDirectionsWithInclusiveBounds) {
    struct Case {
        std::uint32_t pov;
        bool up, down, left, right;
    };
    // dwPOV counts hundredths of a degree clockwise from up, so 9000 is right and 27000 is left.
    // Neighbouring sectors share the diagonals: 4500 is up and right, 13500 down and right. 35999
    // still reads as up, so that sector has to wrap across 0.
    const Case cases[] = {
        {0, true, false, false, false},      {4500, true, false, false, true},
        {9000, false, false, false, true},   {13500, false, true, false, true},
        {18000, false, true, false, false},  {22500, false, true, true, false},
        {27000, false, false, true, false},  {31500, true, false, true, false},
        {35999, true, false, false, false},  {platform::JOY_POVCENTERED, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pov);
        Frame(0, c.pov);
        EXPECT_EQ(pad.ButtonDown(kPadHatUp), c.up);
        EXPECT_EQ(pad.ButtonDown(kPadHatDown), c.down);
        EXPECT_EQ(pad.ButtonDown(kPadHatLeft), c.left);
        EXPECT_EQ(pad.ButtonDown(kPadHatRight), c.right);
    }
}

TEST_F(JoystickTest, ButtonsFollowTheMaskUpToTheDriversMaximum) {
    Frame(1u << 0 | 1u << 15);
    EXPECT_EQ(pad.ButtonState(0), kInputPressed);
    EXPECT_EQ(pad.ButtonState(15), kInputPressed);
    EXPECT_FALSE(pad.ButtonDown(1));
    Frame(1u << 15);
    EXPECT_EQ(pad.ButtonState(0), kInputReleased);
    EXPECT_EQ(pad.ButtonState(15), kInputHeld);

    pt::ScriptedPadCaps().wMaxButtons = 3;
    // The limit is compared inclusively with the zero-based index: with 3, index 3 still reads and
    // index 4 does not, although both bits are set.
    Frame(1u << 3 | 1u << 4);
    EXPECT_TRUE(pad.ButtonDown(3));
    EXPECT_FALSE(pad.ButtonDown(4));
}

TEST_F(JoystickTest, IndexTwentyIsNoButton) {
    // All mask bits are set and the hat is on a diagonal, so a false below comes from the index
    // and not from an idle pad.
    Frame(0xFFFFFFFFu, 4500);
    EXPECT_FALSE(pad.ButtonDown(kPadNoButton));
    EXPECT_FALSE(pad.ButtonDown(-1));
    EXPECT_FALSE(pad.ButtonDown(21));
}

TEST_F(JoystickTest, FindPressedButtonWantsOneNewButtonAlone) {
    struct Step {
        std::uint32_t buttons;
        std::uint32_t pov;
        int found;
    };
    // The rows are one sequence, each judged against the row before. A held button blocks a new
    // one too: going from 18000 to 13500, down is held and only right is new, yet nothing is
    // found.
    const Step steps[] = {
        {1u << 2 | 1u << 5, platform::JOY_POVCENTERED, kPadNoButton},  // two at once
        {1u << 5, platform::JOY_POVCENTERED, kPadNoButton},            // the one left was held
        {0, platform::JOY_POVCENTERED, kPadNoButton},
        {1u << 7, platform::JOY_POVCENTERED, 7},                       // new and alone
        {1u << 7, platform::JOY_POVCENTERED, kPadNoButton},            // held
        {1u << 7, 9000, kPadNoButton},                                 // a button and the hat
        {0, 9000, kPadNoButton},
        {0, platform::JOY_POVCENTERED, kPadNoButton},
        {0, 18000, kPadHatDown},
        {0, 13500, kPadNoButton},                                      // a diagonal is two
    };
    for (const Step& s : steps) {
        Frame(s.buttons, s.pov);
        EXPECT_EQ(pad.FindPressedButton(), s.found) << "buttons " << s.buttons << " pov " << s.pov;
    }
}

TEST_F(JoystickTest, AxisPercentFromTheDriversMaximum) {
    struct Case {
        std::uint32_t position;
        float percent;
    };
    // The centre is 65535 / 2 = 32767 in whole numbers, and percent is the offset from it divided
    // by it. The upper side is one step longer, so 65535 gives 32768 / 32767, or 100.003.
    const Case cases[] = {{0, -100.0f}, {32767, 0.0f}, {65535, 100.003f}, {49150, 50.0f}, {16383, -50.0f}};
    for (const Case& c : cases) {
        pt::ScriptedPadState().dwXpos = c.position;
        pad.Update();
        EXPECT_NEAR(pad.AxisPercent(0), c.percent, 0.01f) << c.position;
    }
    // An axis whose maximum is 0 has no range and reads 0 rather than 0 / 0.
    pt::ScriptedPadCaps().wUmax = 0;
    pt::ScriptedPadState().dwUpos = 0;
    pad.Update();
    EXPECT_EQ(pad.AxisPercent(4), 0.0f);
    EXPECT_EQ(pad.AxisPercent(6), 0.0f);
}

TEST_F(JoystickTest, StickVectorHasADeadZoneOfFortyPercent) {
    struct Case {
        std::uint32_t z, r;
        int length;
        float angle;
    };
    // The dead zone applies to the combined length, not to each axis: 30 % on both gives 42.4, cut
    // to 42, and passes. R grows downwards, so a smaller r means up and a positive angle.
    const Case cases[] = {
        {32767 + 12780, 32767, 0, 0.0f},                                // 39 %
        {32767 + 13107, 32767, 40, 0.0f},                               // 40 %
        {32767 - 13107, 32767, 40, std::numbers::pi_v<float>},           // 40 % left
        {32767 + 9830, 32767 - 9830, 42, std::numbers::pi_v<float> / 4},  // 30 % right and 30 % up
        {65535, 0, 100, std::numbers::pi_v<float> / 4},                 // 141 % is 100
    };
    for (const Case& c : cases) {
        SetAxes(c.z, c.r);
        const StickInput stick = pad.StickVector(2, 3);
        EXPECT_EQ(stick.length, c.length) << c.z << ", " << c.r;
        EXPECT_NEAR(stick.angle, c.angle, 1e-4f) << c.z << ", " << c.r;
        // Inside the dead zone x and y are zero as well, so a small drift does not leak through
        // them.
        if (c.length == 0) {
            EXPECT_EQ(stick.x, 0.0f);
            EXPECT_EQ(stick.y, 0.0f);
        }
    }
}

TEST_F(JoystickTest, FindAxisOver90WantsExactlyOneAxis) {
    struct Case {
        std::uint32_t x, v;
        int axis;
    };
    // Only the positive end counts: 0 is -100 % and finds nothing. Two axes at full deflection are
    // ambiguous and find nothing either.
    const Case cases[] = {{32767, 32767, kPadNoAxis}, {65535, 32767, 0}, {32767, 65535, 5},
                          {65535, 65535, kPadNoAxis}, {0, 32767, kPadNoAxis}};
    for (const Case& c : cases) {
        pt::ScriptedPadState().dwXpos = c.x;
        pt::ScriptedPadState().dwVpos = c.v;
        pad.Update();
        EXPECT_EQ(pad.FindAxisOver90(), c.axis) << c.x << ", " << c.v;
    }
}

TEST_F(JoystickTest, UnpluggedPadReadsAllUpFromAClearedRecord) {
    Frame(1u << 1, 0);
    ASSERT_TRUE(pad.IsConnected());
    ASSERT_TRUE(pad.ButtonDown(1));

    pt::SetPadConnected(false);
    pad.Update();
    EXPECT_FALSE(pad.IsConnected());
    EXPECT_EQ(pad.ButtonState(1), kInputReleased);
    // A cleared dwPOV is 0, which would decode as up. The release expected here means the hat is
    // not decoded from the cleared record.
    EXPECT_EQ(pad.ButtonState(kPadHatUp), kInputReleased);
    // The capabilities of the last answer stay; the record is zero.
    EXPECT_EQ(pad.AxisPercent(0), -100.0f);
    EXPECT_EQ(pad.FindPressedButton(), kPadNoButton);

    // Plugged in again: read from the next frame on.
    pt::SetPadConnected(true);
    Frame(1u << 1);
    EXPECT_TRUE(pad.IsConnected());
    EXPECT_EQ(pad.ButtonState(1), kInputPressed);
}

}  // namespace
