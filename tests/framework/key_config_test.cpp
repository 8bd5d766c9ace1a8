/*
 * Drives KeyConfig with scripted keys, cursor and pad, and checks the action states, the aim point
 * and which device counts as active. Each frame updates the pad, then the bindings, then the
 * keyboard, so pad input reaches an action at once and a key one frame later. KeyConfig reads the
 * pad and keyboard through global objects, which the fixture therefore resets around each test.
 */
#include "framework/key_config.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/joystick.h"
#include "framework/keyboard.h"
#include "platform/testing.h"

namespace {

using namespace platform;
namespace pt = platform::testing;

// Frames in the main loop's order: pad, bindings, keyboard.
class KeyConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        pt::ResetAll();
        pt::UseScriptedInput(true);
        pt::UseScriptedPad(true);
        pt::SetPadConnected(true);
        // This is the origin of the view coordinates: the tests below expect client (641, 300) to
        // become (1, 60), with y turned upwards.
        pt::SetCursorClientPos(640, 360);
        // Replaces the global pad as a whole, so no button state of an earlier test shows up as
        // held or released.
        g_joystick = GqJoystick{};
        g_joystick.Init();
        GqKeyboard::GetInstance()->Clear();
        GqKeyboard::GetInstance()->Init();
        config.Init();
        RunFrame();
    }
    void TearDown() override {
        pt::ResetAll();
        g_joystick = GqJoystick{};
        GqKeyboard::GetInstance()->Clear();
    }

    void RunFrame() {
        g_joystick.Update();
        config.Update();
        GqKeyboard::GetInstance()->Update();
    }
    // The right stick (Z, R) in percent, right and up positive.
    void SetStick(float x, float y) {
        // Inverts the percentage formula of the pad: 60 becomes 32767 + 19660 = 52427. The sign of
        // y is turned because R grows downwards.
        pt::ScriptedPadState().dwZpos = static_cast<std::uint32_t>(std::lround(32767 + x * 327.67f));
        pt::ScriptedPadState().dwRpos = static_cast<std::uint32_t>(std::lround(32767 - y * 327.67f));
    }
    void SetHat(std::uint32_t pov) { pt::ScriptedPadState().dwPOV = pov; }

    KeyConfig config;
};

TEST_F(KeyConfigTest, KeysCountOneFrameLatePadButtonsAtOnce) {
    pt::SetKeyDown('W', true);
    RunFrame();
    EXPECT_TRUE(GqKeyboard::GetInstance()->IsPressed('W'));
    // The bindings were updated before the keyboard saw the key, so the action still lags behind.
    EXPECT_FALSE(config.IsDown(kActionUp));
    RunFrame();
    EXPECT_TRUE(config.IsPressed(kActionUp));
    RunFrame();
    EXPECT_TRUE(config.IsDown(kActionUp));
    EXPECT_FALSE(config.IsPressed(kActionUp));
    pt::SetKeyDown('W', false);
    // The first frame lets the keyboard notice the release, the second passes it on to the action.
    RunFrame();
    RunFrame();
    EXPECT_TRUE(config.IsReleased(kActionUp));

    SetHat(0);
    RunFrame();
    EXPECT_TRUE(config.IsPressed(kActionUp));
    EXPECT_TRUE(config.IsPadActive());
}

TEST_F(KeyConfigTest, AKeyBeatsThePadButtonOfTheSameBinding) {
    SetHat(0);
    RunFrame();
    ASSERT_TRUE(config.IsPadActive());
    pt::SetKeyDown('W', true);
    RunFrame();  // the keyboard sees W
    RunFrame();  // the binding does
    EXPECT_TRUE(config.IsDown(kActionUp));
    EXPECT_FALSE(config.IsPadActive());
}

TEST_F(KeyConfigTest, TheLastBindingWithInputDecidesWhichWasUsed) {
    // Cancel (pad 1) comes after Shot (left button) in the table.
    pt::ScriptedPadState().dwButtons = 1u << 1;
    // The mouse button arrives through the keyboard and needs two frames. In the second one both
    // bindings have input, and Cancel, being later, has the last word.
    pt::SetKeyDown(VK_LBUTTON, true);
    RunFrame();
    RunFrame();
    EXPECT_TRUE(config.IsDown(kActionShot));
    EXPECT_TRUE(config.IsDown(kActionCancel));
    EXPECT_TRUE(config.IsPadActive());
}

TEST_F(KeyConfigTest, MouseAndStickHandTheAimOver) {
    struct Case {
        const char* name;
        float stickX, stickY;
        bool moveMouse;
        bool padActive;
    };
    // A pushed stick wins over a moving mouse, and a still mouse never takes over. 40.0005 rounds
    // to an offset of 13107, for which the stick length is 40; the aim needs more than that.
    const Case cases[] = {
        {"stick pushed, mouse moved a pixel", 60, 0, true, true},
        {"stick at rest, mouse moved a pixel", 0, 0, true, false},
        {"stick at 40 % counts as at rest", 40.0005f, 0, true, false},
        {"stick pushed, mouse still", 0, -60, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from the pad with the aim up and to the right.
        SetStick(50, 50);
        pt::SetCursorClientPos(640, 360);
        RunFrame();
        ASSERT_TRUE(config.IsPadActive());
        EXPECT_NEAR(config.GetAimPoint().x, 141.42f, 0.05f);
        EXPECT_NEAR(config.GetAimPoint().y, 141.42f, 0.05f);

        SetStick(c.stickX, c.stickY);
        if (c.moveMouse) pt::SetCursorClientPos(641, 300);
        RunFrame();
        EXPECT_EQ(config.IsPadActive(), c.padActive);
        if (!c.padActive) {
            EXPECT_EQ(config.GetAimPoint().x, 1.0f);  // the cursor in view coordinates
            EXPECT_EQ(config.GetAimPoint().y, 60.0f);
        } else if (c.stickX == 0 && c.stickY == 0) {
            EXPECT_NEAR(config.GetAimPoint().x, 141.42f, 0.05f);
        } else {
            const float angle = std::atan2(c.stickY, c.stickX);
            EXPECT_NEAR(config.GetAimPoint().x, 200 * std::cos(angle), 0.05f);
            EXPECT_NEAR(config.GetAimPoint().y, 200 * std::sin(angle), 0.05f);
        }
    }
}

TEST_F(KeyConfigTest, AStickAtRestKeepsTheLastDirection) {
    SetStick(-80, 0);
    RunFrame();
    SetStick(0, 0);
    RunFrame();
    EXPECT_TRUE(config.IsPadActive());
    EXPECT_NEAR(config.GetAimPoint().x, -200.0f, 0.01f);
    EXPECT_NEAR(config.GetAimPoint().y, 0.0f, 0.01f);
}

TEST_F(KeyConfigTest, UnpluggingSwitchesToTheMouseAim) {
    SetStick(0, 90);
    pt::SetCursorClientPos(700, 400);
    RunFrame();
    RunFrame();
    ASSERT_TRUE(config.IsPadActive());
    // An unplugged pad's axes read -100 %, which looks like a full push, so the connection has to
    // decide here. The cursor has not moved in this frame, yet its position is taken: 700 - 640 =
    // 60 and 360 - 400 = -40.
    pt::SetPadConnected(false);
    RunFrame();
    EXPECT_FALSE(config.IsPadActive());
    EXPECT_EQ(config.GetAimPoint().x, 60.0f);
    EXPECT_EQ(config.GetAimPoint().y, -40.0f);
}

TEST_F(KeyConfigTest, SetBindingsChangesKeysAndButtonsButKeepsStates) {
    pt::SetKeyDown('W', true);
    RunFrame();
    RunFrame();
    ASSERT_TRUE(config.IsPressed(kActionUp));

    ActionBindings changed = config.GetBindings();
    changed[0].key = VK_UP;
    changed[0].padButton = 9;
    // State and id are changed on purpose: SetBindings must take only the key and pad button, so
    // the action keeps its id and stays pressed.
    changed[0].state = 0;
    changed[0].id = 5;
    config.SetBindings(changed);
    EXPECT_EQ(config.GetBindings()[0], (ActionBinding{kActionUp, kInputPressed, 9, VK_UP}));

    config.SetBindings(config.GetDefaultBindings());
    // W is still down and the pressed state survived both SetBindings calls, so this frame turns
    // it into held and not into a new press.
    RunFrame();
    EXPECT_EQ(config.GetBindings()[0], (ActionBinding{kActionUp, kInputHeld, kPadHatUp, 'W'}));
    EXPECT_EQ(config.GetDefaultBindings()[0].state, 0);
}

TEST_F(KeyConfigTest, DefaultTable) {
    // Each row is id, state, pad button and key. Ids start at 1, so an action's row is its id
    // minus 1.
    const ActionBindings expected = {{
        {1, 0, kPadHatUp, 'W'},       {2, 0, kPadHatDown, 'S'},       {3, 0, kPadHatLeft, 'A'},
        {4, 0, kPadHatRight, 'D'},    {5, 0, 5, VK_LBUTTON},          {6, 0, 0, 'R'},
        {7, 0, 4, VK_SPACE},          {8, 0, 3, kKeyWheelUp},         {9, 0, kPadNoButton, kKeyWheelDown},
        {10, 0, 2, VK_RETURN},        {11, 0, 1, VK_ESCAPE},
    }};
    EXPECT_EQ(config.GetDefaultBindings(), expected);
}

TEST_F(KeyConfigTest, IconRectangles) {
    // Icons are 64 pixels square, four to a row: 13 is column 1, row 3, hence (64, 192). Index 20
    // and an action without a pad button give an empty rectangle.
    EXPECT_EQ(config.GetIconRect(13), (SpriteRect{64, 192, 64, 64}));
    EXPECT_EQ(config.GetIconRect(19), (SpriteRect{192, 256, 64, 64}));
    EXPECT_EQ(config.GetIconRect(20), SpriteRect{});
    EXPECT_EQ(config.GetPadIconRect(kActionDecide), (SpriteRect{128, 0, 64, 64}));
    EXPECT_EQ(config.GetPadIconRect(kActionWeaponChangeDown), SpriteRect{});
}

}  // namespace
