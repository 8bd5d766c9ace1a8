// The mode select: simple or endless, with an explanation of the highlighted
// mode below the two entries.
#pragma once

#include <array>
#include <memory>

#include "platform/simple_math.h"
#include "screens/title/button_gui.h"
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
    const ButtonGUI& GetEntry(int index) const { return entries[static_cast<std::size_t>(index)]; }
    const ButtonGUI& GetCursorSprite() const { return cursorSprite; }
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
    std::array<ButtonGUI, kEntryCount> entries;
    ButtonGUI cursorSprite;
    float spacing = 96.0f;
    MenuSound decisionSound;
    MenuSound cancelSound;
    MenuSound selectSound;
};
