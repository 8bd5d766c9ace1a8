// The mode select: simple or endless, with an explanation of the highlighted
// mode below the two entries.
#pragma once

#include <memory>

#include "platform/simple_math.h"
#include "screens/title/menu_column.h"
#include "screens/title/menu_sound.h"

class GqTexture;

class CModeSelectMenu {
public:
    // The cursor is the mode select's field of the title state.
    explicit CModeSelectMenu(int* cursor) : cursor(cursor) {}

    void Init();
    void Update();
    void UpdateMatrix();
    void Draw() const;
    void Release() {}

    static constexpr int kEntryCount = 2;
    const ButtonGUI& GetEntry(int index) const { return column.GetEntry(index); }
    const ButtonGUI& GetCursorSprite() const { return column.GetCursorSprite(); }
    const std::shared_ptr<GqTexture>& GetExplanation(int mode) const {
        return mode == 0 ? simpleExplanation : endlessExplanation;
    }
    const MenuSound& GetDecisionSound() const { return decisionSound; }
    const MenuSound& GetCancelSound() const { return cancelSound; }
    const MenuSound& GetSelectSound() const { return selectSound; }

private:
    bool active = false;
    int* cursor = nullptr;
    Float2 explanationPosition;
    Matrix scaleMatrix;
    Matrix explanationMatrix;
    std::shared_ptr<GqTexture> simpleExplanation;
    std::shared_ptr<GqTexture> endlessExplanation;
    MenuColumn<kEntryCount> column;
    MenuSound decisionSound;
    MenuSound cancelSound;
    MenuSound selectSound;
};
