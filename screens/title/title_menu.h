// The title menu: start a game, weapon customisation, key configuration and
// exit, one below the other, with a highlight bar behind the chosen entry.
#pragma once


#include "screens/title/menu_column.h"
#include "screens/title/menu_sound.h"

class CTitleMenu {
public:
    // The cursor is the title menu's field of the title state.
    explicit CTitleMenu(int* cursor) : cursor(cursor) {}

    void Init();
    void Update();
    void UpdateMatrix();
    void Draw() const;
    void Release();

    static constexpr int kEntryCount = 4;
    const ButtonGUI& GetEntry(int index) const { return column.GetEntry(index); }
    const ButtonGUI& GetCursorSprite() const { return column.GetCursorSprite(); }
    const MenuSound& GetDecisionSound() const { return decisionSound; }
    const MenuSound& GetCancelSound() const { return cancelSound; }
    const MenuSound& GetSelectSound() const { return selectSound; }

private:
    void Decide();

    bool active = false;
    int* cursor = nullptr;
    MenuColumn<kEntryCount> column;
    MenuSound decisionSound;
    MenuSound cancelSound;
    MenuSound selectSound;
};
