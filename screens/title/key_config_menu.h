// The key configuration screen: binds a pad button to six game actions in a
// working copy of the binding table, which Apply hands to the key bindings.
// Keys, movement and the second weapon change are never edited here.
#pragma once

#include <array>

#include "framework/key_config.h"
#include "platform/simple_math.h"
#include "screens/title/button_gui.h"
#include "screens/title/menu_sound.h"

class CKeyConfigMenu {
public:
    // The cursor is the key configuration's field of the title state.
    explicit CKeyConfigMenu(int* cursor);

    void Init();
    void Update();
    void UpdateMatrix();
    void Draw() const;
    void Release();

    static constexpr int kRowCount = 6;
    static constexpr int kButtonCount = 9;
    static constexpr int kCancelButton = 6;
    static constexpr int kDefaultButton = 7;
    static constexpr int kApplyButton = 8;

    bool IsWaiting() const { return waiting; }
    GameAction GetTargetAction() const { return targetAction; }
    const ActionBindings& GetWorkingCopy() const { return workingCopy; }
    const ButtonGUI& GetButton(int index) const { return buttons[static_cast<std::size_t>(index)]; }
    const ButtonGUI& GetCursorSprite() const { return cursorSprite; }
    const MenuSound& GetDecisionSound() const { return decisionSound; }
    const MenuSound& GetCancelSound() const { return cancelSound; }
    const MenuSound& GetSelectSound() const { return selectSound; }

private:
    void WaitForPadButton();
    void Navigate(int start);
    void Decide();
    void Leave();
    void PlaceCursorSprite();

    bool active = false;
    bool waiting = false;
    GameAction targetAction = 0;
    int* cursor = nullptr;
    std::array<ButtonGUI, kButtonCount> buttons;
    ButtonGUI cursorSprite;
    float rowSpacing = 64.0f;
    ActionBindings workingCopy{};
    std::array<Float2, 3> bottomPositions;
    MenuSound decisionSound;
    MenuSound cancelSound;
    MenuSound selectSound;
};
