// The key configuration screen: layout and icons through the draw log,
// navigation, the wait for a pad button with its Escape, and the working
// copy's Default, Apply and Cancel against the live bindings.
#include "screens/title/key_config_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/draw_log.h"
#include "tests/support/menu_frames.h"

namespace {

using namespace menu_test;
using platform::VK_ESCAPE;
using platform::VK_RETURN;

// Pad masks hold one bit per button: button 2 is 1 << 2 = 4 and button 1 is 1 << 1 = 2.
constexpr std::uint32_t kPadDecide = 1u << 2;  // the default pad buttons
constexpr std::uint32_t kPadCancel = 1u << 1;

GqTexture* Texture(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

int PadButtonOf(const ActionBindings& bindings, GameAction action) {
    // Actions count from 1 and the bindings from 0. An action value of 0 would wrap to a huge
    // index, so callers must pass a real action.
    return bindings[static_cast<std::size_t>(action - 1)].padButton;
}

// Holds a menu whose cursor lives in the TitleSelectState singleton. Tests place the cursor by
// writing that state, run frames on the menu, and read the outcome from the state, the menu's
// working copy and the live bindings in KeyConfig.
class KeyConfigMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        State() = kTitleKeyConfig;
        menu.Init();
        // Lets a test draw before it has run a frame, as the layout test does.
        menu.UpdateMatrix();
    }
    void SetCursor(int value) { TitleSelectState::GetInstance()->keyConfigCursor = value; }
    int Cursor() const { return TitleSelectState::GetInstance()->keyConfigCursor; }
    // Decide by its pad button on a row: the wait starts, and that press is
    // not taken as the button to bind.
    void StartWaitOnRow(int row) {
        SetCursor(row);
        TapPad(menu, kPadDecide);
        // If the press that opened the wait were also captured, the wait would already be over
        // here.
        ASSERT_TRUE(menu.IsWaiting());
        // Discards the decision sound, so the caller's next TakeHeard reports what happens after
        // this point.
        TakeHeard(menu);
    }
    // Live bindings come from KeyConfig and working ones from the menu. Reading both shows whether
    // an edit has been applied or is still pending.
    int LivePad(GameAction action) const { return PadButtonOf(KeyConfig::GetInstance()->GetBindings(), action); }
    int WorkingPad(GameAction action) const { return PadButtonOf(menu.GetWorkingCopy(), action); }

    CKeyConfigMenu menu{&TitleSelectState::GetInstance()->keyConfigCursor};
};

TEST_F(KeyConfigMenuTest, RowsButtonsAndTheBoundPadIconOfEachRow) {
    DrawLogScope log;
    menu.Draw();
    const std::vector<DrawRecord>& drawn = log.Records();
    // The highlight comes first, then nine buttons, then six icons. The indices below rely on this
    // order: buttons at 1 to 9, icons at 10 to 15.
    ASSERT_EQ(drawn.size(), 1u + 9u + 6u);
    EXPECT_EQ(drawn[0].texture, Texture("Data/Texture/ButtonGUI/ButtonGUI_Cursor.png"));
    EXPECT_EQ(drawn[0].world, Matrix::CreateTranslation(0.0f, 200.0f));
    EXPECT_EQ(drawn[0].width, 1024);
    EXPECT_EQ(drawn[0].height, 64);
    struct Button {
        const char* image;
        float x, y;
    };
    // The order matches the cursor values 0 to 8. Rows step down by 64 from 200 to -120, and the
    // bottom three share y = -248, 400 apart.
    const Button buttons[] = {
        {"Data/Texture/ButtonGUI/ButtonGUI_KeyOK.png", -100, 200},
        {"Data/Texture/ButtonGUI/ButtonGUI_KeyCancel.png", -100, 136},
        {"Data/Texture/ButtonGUI/ButtonGUI_KeyShot.png", -100, 72},
        {"Data/Texture/ButtonGUI/ButtonGUI_KeyReload.png", -100, 8},
        {"Data/Texture/ButtonGUI/ButtonGUI_KeyAvoid.png", -100, -56},
        {"Data/Texture/ButtonGUI/ButtonGUI_KeyWeaponChange.png", -100, -120},
        {"Data/Texture/ButtonGUI/ButtonGUI_Cancel.png", -400, -248},
        {"Data/Texture/ButtonGUI/ButtonGUI_Default.png", 0, -248},
        {"Data/Texture/ButtonGUI/ButtonGUI_Apply.png", 400, -248},
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(buttons[i].image);
        const DrawRecord& r = drawn[static_cast<std::size_t>(1 + i)];
        EXPECT_EQ(r.texture, Texture(buttons[i].image));
        EXPECT_EQ(r.world, Matrix::CreateTranslation(buttons[i].x, buttons[i].y));
        EXPECT_EQ(r.width, 640);
        EXPECT_EQ(r.source, (SpriteRect{0, 0, 640, 64}));
    }
    // Decide, Cancel, Shot, Reload, Avoid, WeaponChangeUp: default pad buttons 2, 1, 5, 0, 4, 3.
    const KeyConfig* keys = KeyConfig::GetInstance();
    const int padButtons[] = {2, 1, 5, 0, 4, 3};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const DrawRecord& r = drawn[static_cast<std::size_t>(10 + row)];
        EXPECT_EQ(r.texture, keys->GetIconTexture().get());
        EXPECT_EQ(r.source, keys->GetIconRect(padButtons[row]));
        EXPECT_EQ(r.width, keys->GetIconRect(padButtons[row]).width);
        EXPECT_EQ(r.height, keys->GetIconRect(padButtons[row]).height);
        // The icon shares its row's height: row 5 gives 200 - 64 × 5 = -120, where the weapon
        // change button stands.
        EXPECT_EQ(r.world, Matrix::CreateTranslation(300.0f, 200.0f - 64.0f * static_cast<float>(row)));
    }
}

TEST_F(KeyConfigMenuTest, RowsMoveUpAndDownBottomButtonsSidewaysAndUpToTheLastRow) {
    struct Case {
        const char* name;
        int cursor;
        std::initializer_list<int> keys;
        int want;
        bool sound;
    };
    // Cursor 0 to 5 are the rows, 6 is Cancel, 7 Default and 8 Apply. Pressing against an edge
    // leaves the cursor where it is but still sounds, while a direction without meaning there,
    // such as sideways on a row, is silent.
    const Case cases[] = {
        {"up on row 0 stays, with the sound", 0, {'W'}, 0, true},
        {"down on row 2", 2, {'S'}, 3, true},
        {"down on row 5 reaches Cancel", 5, {'S'}, 6, true},
        {"left on a row does nothing", 3, {'A'}, 3, false},
        {"right on a row does nothing", 3, {'D'}, 3, false},
        {"up on Default", 7, {'W'}, 5, true},
        {"up on Apply", 8, {'W'}, 5, true},
        {"left on Default", 7, {'A'}, 6, true},
        {"left on Cancel stays", 6, {'A'}, 6, true},
        {"right on Cancel", 6, {'D'}, 7, true},
        {"right on Apply stays", 8, {'D'}, 8, true},
        {"down on a bottom button does nothing", 8, {'S'}, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCursor(c.cursor);
        Tap(menu, c.keys);
        EXPECT_EQ(Cursor(), c.want);
        // The flags are decision, cancel and select, in that order; moving may set the third
        // alone.
        EXPECT_EQ(TakeHeard(menu), (Heard{false, false, c.sound}));
        EXPECT_EQ(State(), kTitleKeyConfig);
        EXPECT_FALSE(menu.IsWaiting());
        // The highlight: a wide bar on a row, a short one on a bottom button.
        const ButtonGUI& highlight = menu.GetCursorSprite();
        if (c.want <= 5) {
            EXPECT_EQ(highlight.GetWidth(), 1024);
            EXPECT_EQ(highlight.x, 0.0f);
            // Row 3 gives 200 - 64 × 3 = 8.
            EXPECT_EQ(highlight.y, 200.0f - 64.0f * static_cast<float>(c.want));
        } else {
            EXPECT_EQ(highlight.GetWidth(), 320);
            // The bar takes its x from the button under it: -400, 0 or 400.
            EXPECT_EQ(highlight.x, menu.GetButton(c.want).x);
            EXPECT_EQ(highlight.y, -248.0f);
        }
        EXPECT_EQ(highlight.GetHeight(), 64);
    }
}

TEST_F(KeyConfigMenuTest, ALonePadButtonIsBoundInTheWorkingCopyUntilApply) {
    SetCursor(2);
    Tap(menu, {VK_RETURN});
    EXPECT_TRUE(menu.IsWaiting());
    EXPECT_EQ(menu.GetTargetAction(), kActionShot);
    EXPECT_EQ(TakeHeard(menu), (Heard{true, false, false}));

    // A mask with a single bit set is stored as the number of that bit, here 7.
    TapPad(menu, 1u << 7);
    EXPECT_FALSE(menu.IsWaiting());
    EXPECT_EQ(WorkingPad(kActionShot), 7);
    EXPECT_EQ(LivePad(kActionShot), 5) << "not before Apply";
    {
        DrawLogScope log;
        menu.Draw();
        ASSERT_EQ(log.Records().size(), 16u);
        // Record 12 is the highlight, nine buttons and then the icon of row 2: 1 + 9 + 2.
        EXPECT_EQ(log.Records()[12].source, KeyConfig::GetInstance()->GetIconRect(7)) << "the Shot row's icon";
    }

    // Apply with Decide held: applied once, one decision sound, the screen stays.
    SetCursor(CKeyConfigMenu::kApplyButton);
    pt::SetKeyDown(VK_RETURN, true);
    int decisions = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Frame(menu);
        // Sounds are taken in each frame, so a second decision under the held key would push the
        // count past one.
        decisions += TakeHeard(menu).decision ? 1 : 0;
    }
    pt::SetKeyDown(VK_RETURN, false);
    EXPECT_EQ(decisions, 1);
    EXPECT_EQ(LivePad(kActionShot), 7);
    EXPECT_EQ(State(), kTitleKeyConfig);
}

TEST_F(KeyConfigMenuTest, WhileWaitingOnlyALonePadButtonOrEscapeEndsTheWait) {
    struct Case {
        const char* name;
        std::uint32_t buttons;
        std::uint32_t pov;
        bool escape;
        bool stillWaiting;
        int bound;  // the Decide row's pad button afterwards
    };
    // Two bits at once do not count as a lone button, so the wait goes on and the binding stays at
    // its default of 2. The value 9000 is the hat pushed right, in hundredths of a degree, and is
    // stored as kPadHatRight. In the last case the capture wins over Escape in that frame.
    const Case cases[] = {
        {"two buttons together: nothing", (1u << 3) | (1u << 6), platform::JOY_POVCENTERED, false, true, 2},
        {"the Cancel button binds like any other", kPadCancel, platform::JOY_POVCENTERED, false, false, 1},
        {"a hat direction binds", 0, 9000, false, false, kPadHatRight},
        {"escape ends the wait without a capture", 0, platform::JOY_POVCENTERED, true, false, 2},
        {"escape and a lone button: still captured", 1u << 9, platform::JOY_POVCENTERED, true, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Init reloads the working copy, so a button captured by the previous case does not carry
        // over into this one.
        menu.Init();
        State() = kTitleKeyConfig;
        StartWaitOnRow(0);
        pt::SetKeyDown('S', true);  // no navigation while waiting
        // Two frames are needed because a scripted key takes effect one frame after it is set; a
        // single frame would prove nothing about S.
        Frame(menu);
        Frame(menu);
        pt::SetKeyDown('S', false);
        // Keys reach the keyboard in this frame, the pad at once.
        pt::ScriptedPadState().dwButtons = c.buttons;
        pt::ScriptedPadState().dwPOV = c.pov;
        if (c.escape) pt::SetKeyDown(VK_ESCAPE, true);
        Frame(menu);
        EXPECT_EQ(menu.IsWaiting(), c.stillWaiting);
        EXPECT_EQ(WorkingPad(kActionDecide), c.bound);
        // The cursor is still on row 0, so the S press was ignored during the wait.
        EXPECT_EQ(Cursor(), 0);
        EXPECT_EQ(State(), kTitleKeyConfig);
        // Neither capturing a button nor ending the wait makes a sound.
        EXPECT_EQ(TakeHeard(menu), Heard{});
        pt::ScriptedPadState().dwButtons = 0;
        pt::ScriptedPadState().dwPOV = platform::JOY_POVCENTERED;
        Frame(menu);
        if (c.escape) {
            // The same Escape press arrives as Cancel one frame later and
            // leaves, discarding the capture.
            EXPECT_EQ(State(), kTitleMenu);
            EXPECT_EQ(TakeHeard(menu), (Heard{false, true, false}));
            // In the last case this drops the 9 captured a frame earlier.
            EXPECT_EQ(WorkingPad(kActionDecide), 2);
            pt::SetKeyDown(VK_ESCAPE, false);
            // Two frames let the release of Escape go through before the next case begins.
            Frame(menu);
            Frame(menu);
        } else if (c.stillWaiting) {
            // The pair of buttons left the wait open, and a single button now closes it.
            TapPad(menu, 1u << 11);
            EXPECT_FALSE(menu.IsWaiting()) << "one button alone";
            EXPECT_EQ(WorkingPad(kActionDecide), 11);
        }
    }
    EXPECT_EQ(LivePad(kActionDecide), 2) << "nothing applied";
}

TEST_F(KeyConfigMenuTest, LeavingDiscardsTheEditsDefaultAndApplyFeedTheLiveBindings) {
    // An applied edit: Shot on pad button 7.
    StartWaitOnRow(2);
    TapPad(menu, 1u << 7);
    SetCursor(CKeyConfigMenu::kApplyButton);
    Tap(menu, {VK_RETURN});
    // Shot is now 7 live and 5 by default, so the working value below tells which of the two it
    // was loaded from.
    ASSERT_EQ(LivePad(kActionShot), 7);
    TakeHeard(menu);

    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        int cursor;
        int wantState;
        Heard wantHeard;
        int wantWorkingShot;
    };
    // Default loads 5 for Shot and stays on the screen, while both ways of leaving reload the live
    // 7.
    const Case cases[] = {
        {"Default loads the defaults into the working copy", {VK_RETURN}, 7, kTitleKeyConfig, {true, false, false}, 5},
        {"the Cancel button leaves", {VK_RETURN}, 6, kTitleMenu, {false, true, false}, 7},
        {"Cancel leaves", {VK_ESCAPE}, 4, kTitleMenu, {false, true, false}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that left the screen changed the state, so it is set again before the next edit.
        State() = kTitleKeyConfig;
        StartWaitOnRow(4);
        TapPad(menu, 1u << 12);  // an edit: Avoid on 12
        ASSERT_EQ(WorkingPad(kActionAvoid), 12);
        SetCursor(c.cursor);
        Tap(menu, c.keys);
        EXPECT_EQ(State(), c.wantState);
        EXPECT_EQ(TakeHeard(menu), c.wantHeard);
        EXPECT_EQ(WorkingPad(kActionShot), c.wantWorkingShot);
        // Avoid is 4 both live and by default, so one value fits the three cases.
        EXPECT_EQ(WorkingPad(kActionAvoid), 4) << "the edit is gone";
        EXPECT_EQ(LivePad(kActionShot), 7) << "the live bindings are untouched";
        EXPECT_EQ(LivePad(kActionAvoid), 4);
    }
    // Default, then Apply: back to the default pad buttons, keys as they were.
    SetCursor(CKeyConfigMenu::kDefaultButton);
    Tap(menu, {VK_RETURN});
    SetCursor(CKeyConfigMenu::kApplyButton);
    Tap(menu, {VK_RETURN});
    const ActionBindings live = KeyConfig::GetInstance()->GetBindings();
    const ActionBindings defaults = KeyConfig::GetInstance()->GetDefaultBindings();
    // Compares each action, since Default replaces the whole set and not just the edited rows.
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(live[i].padButton, defaults[i].padButton) << i;
        EXPECT_EQ(live[i].key, defaults[i].key) << i;
    }
}

TEST_F(KeyConfigMenuTest, DecideAndCancelTogetherLeaveWithTheWaitStillSet) {
    SetCursor(1);
    // Both presses land in the same frame and both count: the decision on row 1 starts the wait
    // and the cancel leaves the screen.
    Tap(menu, {VK_RETURN, VK_ESCAPE});
    EXPECT_EQ(State(), kTitleMenu);
    EXPECT_EQ(TakeHeard(menu), (Heard{true, true, false}));
    EXPECT_TRUE(menu.IsWaiting());
    // The next visit waits at once: a lone button binds Cancel.
    State() = kTitleKeyConfig;
    // No Init runs between the two visits, so the wait carries over with row 1's action still as
    // its target.
    TapPad(menu, 1u << 8);
    EXPECT_FALSE(menu.IsWaiting());
    EXPECT_EQ(WorkingPad(kActionCancel), 8);
    EXPECT_EQ(State(), kTitleKeyConfig);
}

}  // namespace
