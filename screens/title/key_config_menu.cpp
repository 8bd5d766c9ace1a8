/*
 * Lets the player move over six action rows and three bottom buttons, and edits pad buttons in a
 * copy of the bindings. Update either waits for a pad button or handles navigation, Decide and
 * Cancel, then places the highlight from the shared cursor. Deciding on a row starts the wait, and
 * the captured button goes into the copy; only Apply writes the copy back to KeyConfig. Init must
 * come first, and UpdateMatrix must follow Update for a moved highlight to show.
 */
#include "screens/title/key_config_menu.h"

#include <algorithm>

#include "framework/joystick.h"
#include "framework/keyboard.h"
#include "framework/sprite_shader.h"
#include "platform/win_types.h"
#include "screens/title/title_select_state.h"

namespace {

constexpr float kRowX = -100.0f;
constexpr float kFirstRowY = 200.0f;
constexpr int kRowCursorWidth = 1024;
constexpr int kButtonCursorWidth = 320;
constexpr float kIconX = 300.0f;

// Indexed like the buttons: six rows in the order of kRowActions, then Cancel, Default and Apply,
// as the button constants in the header number them.
constexpr std::array<const char*, CKeyConfigMenu::kButtonCount> kButtonImages = {
    "Data/Texture/ButtonGUI/ButtonGUI_KeyOK.png",     "Data/Texture/ButtonGUI/ButtonGUI_KeyCancel.png",
    "Data/Texture/ButtonGUI/ButtonGUI_KeyShot.png",   "Data/Texture/ButtonGUI/ButtonGUI_KeyReload.png",
    "Data/Texture/ButtonGUI/ButtonGUI_KeyAvoid.png",  "Data/Texture/ButtonGUI/ButtonGUI_KeyWeaponChange.png",
    "Data/Texture/ButtonGUI/ButtonGUI_Cancel.png",    "Data/Texture/ButtonGUI/ButtonGUI_Default.png",
    "Data/Texture/ButtonGUI/ButtonGUI_Apply.png",
};

// The action whose pad button each row sets.
constexpr std::array<GameAction, CKeyConfigMenu::kRowCount> kRowActions = {
    kActionDecide, kActionCancel, kActionShot, kActionReload, kActionAvoid, kActionWeaponChangeUp,
};

// Actions count from 1 and the table from 0, so action 0 has no entry and must not be passed.
std::size_t BindingIndex(GameAction action) { return static_cast<std::size_t>(action - 1); }

float RowY(int row, float spacing) { return kFirstRowY - static_cast<float>(row) * spacing; }

}  // namespace

CKeyConfigMenu::CKeyConfigMenu(int* cursor)
    : cursor(cursor), bottomPositions{{{-400.0f, -248.0f}, {0.0f, -248.0f}, {400.0f, -248.0f}}} {}

void CKeyConfigMenu::Init() {
    active = true;
    waiting = false;
    cursorSprite.InitCursor();
    cursorSprite.x = 0.0f;
    cursorSprite.y = kFirstRowY;
    cursorSprite.SetWidth(kRowCursorWidth);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ButtonGUI& button = buttons[i];
        // InitGameStart resets the position and the image, so both are set after it.
        button.InitGameStart();
        button.x = kRowX;
        button.y = RowY(static_cast<int>(i), rowSpacing);
        if (i >= kCancelButton) {
            button.x = bottomPositions[i - kCancelButton].x;
            button.y = bottomPositions[i - kCancelButton].y;
        }
        button.SetTexture(kButtonImages[i]);
    }
    workingCopy = KeyConfig::GetInstance()->GetBindings();
    decisionSound.Load(kMenuDecisionSound);
    cancelSound.Load(kMenuCancelSound);
    selectSound.Load(kMenuSelectSound);
}

void CKeyConfigMenu::Update() {
    if (waiting) {
        WaitForPadButton();
    } else {
        Navigate(*cursor);
        const KeyConfig* keys = KeyConfig::GetInstance();
        if (keys->IsPressed(kActionDecide)) Decide();
        if (keys->IsPressed(kActionCancel)) Leave();
    }
    PlaceCursorSprite();
    cursorSprite.Update();
    for (ButtonGUI& button : buttons) button.Update();
}

void CKeyConfigMenu::WaitForPadButton() {
    // Escape is read from the keyboard itself, a frame before the Cancel
    // action sees it, so the same press leaves the screen on the next frame.
    if (GqKeyboard::GetInstance()->IsPressed(platform::VK_ESCAPE)) waiting = false;
    // A button pressed alone is captured even in the frame Escape ends the wait.
    const int button = g_joystick.FindPressedButton();
    if (button != kPadNoButton) {
        // The other rows are left alone, so one button can serve several actions.
        workingCopy[BindingIndex(targetAction)].padButton = button;
        waiting = false;
    }
}

// start is the cursor before this frame's input and decides whether the rows or the bottom buttons
// handle it. In the rows both moves count from start, so with Up and Down together on row 2, Down
// wins and the cursor ends on 3.
void CKeyConfigMenu::Navigate(int start) {
    const KeyConfig* keys = KeyConfig::GetInstance();
    if (start < kRowCount) {
        if (keys->IsPressed(kActionUp)) {
            *cursor = std::max(start - 1, 0);
            selectSound.Play();
        }
        if (keys->IsPressed(kActionDown)) {
            *cursor = start + 1;  // from row 5 onto the Cancel button
            selectSound.Play();
        }
        // Without this return, Down from row 5 with Right in the same frame would go on from
        // Cancel to Default.
        return;
    }
    if (keys->IsPressed(kActionUp)) {
        *cursor = kRowCount - 1;
        selectSound.Play();
    }
    // Reads the cursor again because Up may just have set it to 5; the limit then gives max(4, 6),
    // so Up with Left ends on Cancel.
    if (keys->IsPressed(kActionLeft)) {
        *cursor = std::max(*cursor - 1, kCancelButton);
        selectSound.Play();
    }
    if (keys->IsPressed(kActionRight)) {
        *cursor = std::min(*cursor + 1, kApplyButton);
        selectSound.Play();
    }
}

void CKeyConfigMenu::Decide() {
    const int at = *cursor;
    if (at >= 0 && at < kRowCount) {
        waiting = true;
        targetAction = kRowActions[static_cast<std::size_t>(at)];
        decisionSound.Play();
    } else if (at == kCancelButton) {
        Leave();
    } else if (at == kDefaultButton) {
        // Changes the copy alone; the defaults take effect only through Apply.
        workingCopy = KeyConfig::GetInstance()->GetDefaultBindings();
        decisionSound.Play();
    } else if (at == kApplyButton) {
        KeyConfig::GetInstance()->SetBindings(workingCopy);
        decisionSound.Play();
    }
}

// Discards every edit since the last Apply.
void CKeyConfigMenu::Leave() {
    workingCopy = KeyConfig::GetInstance()->GetBindings();
    TitleSelectState::GetInstance()->state = kTitleMenu;
    cancelSound.Play();
}

void CKeyConfigMenu::PlaceCursorSprite() {
    const int at = *cursor;
    if (at < kCancelButton) {
        cursorSprite.SetWidth(kRowCursorWidth);
        cursorSprite.x = 0.0f;
        cursorSprite.y = RowY(at, rowSpacing);
        return;
    }
    // A cursor beyond Apply is held to the last position, so the index stays within 0 to 2.
    const Float2 position = bottomPositions[static_cast<std::size_t>(std::min(at, kApplyButton) - kCancelButton)];
    cursorSprite.SetWidth(kButtonCursorWidth);
    cursorSprite.x = position.x;
    cursorSprite.y = position.y;
}

void CKeyConfigMenu::UpdateMatrix() {
    cursorSprite.UpdateMatrix();
    for (ButtonGUI& button : buttons) button.UpdateMatrix();
}

void CKeyConfigMenu::Draw() const {
    if (!active) return;
    cursorSprite.Draw();
    for (const ButtonGUI& button : buttons) button.Draw();
    const KeyConfig* keys = KeyConfig::GetInstance();
    for (int row = 0; row < kRowCount; ++row) {
        // The icons come from the copy, so a captured button shows before Apply.
        const int padButton = workingCopy[BindingIndex(kRowActions[static_cast<std::size_t>(row)])].padButton;
        const SpriteRect icon = keys->GetIconRect(padButton);
        DrawCentred(keys->GetIconTexture().get(), Matrix::CreateTranslation(kIconX, RowY(row, rowSpacing), 0.0f),
                    icon.width, icon.height, icon);
    }
}

void CKeyConfigMenu::Release() {
    cursorSprite.Release();
    for (ButtonGUI& button : buttons) button.Release();
}
