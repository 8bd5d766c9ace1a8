// The weapon customisation screen of the title: the collected parts of one
// type at a time in a scrolling list of four rows, a large preview of the gun
// built from the highlighted parts, and four bars that compare the equipped
// combination with the previewed one. Decide equips the highlighted part;
// leaving the screen writes the collection to the save files.
#pragma once

#include <array>
#include <memory>

#include "gameplay/weapon/weapon.h"
#include "gameplay/weapon/weapon_part_data.h"
#include "platform/simple_math.h"
#include "screens/hud/number_display.h"
#include "screens/title/button_gui.h"
#include "screens/title/menu_sound.h"
#include "screens/title/status_bar_gui.h"

class GqTexture;

class CWeaponCustomMenu {
public:
    static constexpr int kVisibleRows = 4;
    static constexpr int kBarCount = 4;
    enum Bar { kAtkBar, kDefBar, kHealBar, kTensionBar };

    // One visible row of the list.
    struct Row {
        int id = -1;  // -1: an empty row
        int type = static_cast<int>(PartType::Barrel);
        int kind = static_cast<int>(WeaponKind::Assult);
        Matrix matrix;
    };

    CWeaponCustomMenu() = default;
    CWeaponCustomMenu(const CWeaponCustomMenu&) = delete;
    CWeaponCustomMenu& operator=(const CWeaponCustomMenu&) = delete;

    // Once per title scene: the screen inactive on the Stock tab, the
    // collection read again from the save files, the bars' values in force
    // taken from the equipped combination.
    void Init();
    // Opens the screen on the equipped part of the tab it was left on.
    void Enter();
    // Closes it and saves the collection and the equipped combination.
    void Leave();
    // Highlight and scroll back to the equipped part of the tab.
    void Refresh();
    void JumpTo(int index);

    // Nothing while inactive. Cancel is the title scene's to handle.
    void Update();
    void UpdateMatrix();
    void Draw();

    // A combination's value on each bar, out of a maximum of 300.
    static std::array<int, kBarCount> BarValues(const WeaponCustomData& record);

    bool IsActive() const { return active; }
    int GetTab() const { return tab; }
    int GetScroll() const { return scroll; }
    int GetHighlight() const { return highlight; }
    int GetMarkerIndex() const { return markerIndex; }
    bool IsUpArrowShown() const { return upArrowShown; }
    bool IsDownArrowShown() const { return downArrowShown; }
    const Row& GetRow(int index) const { return rows[static_cast<std::size_t>(index)]; }
    const ButtonGUI& GetCursorSprite() const { return cursorSprite; }
    const StatusBarGUI& GetBar(Bar bar) const { return bars[static_cast<std::size_t>(bar)]; }
    const CWeapon& GetPreviewGun() const { return previewGun; }
    const WeaponCustomData& GetPreview() const { return preview; }
    const MenuSound& GetDecisionSound() const { return decisionSound; }
    const MenuSound& GetCancelSound() const { return cancelSound; }
    const MenuSound& GetSelectSound() const { return selectSound; }

private:
    int PartCount() const;
    int EquippedIndexOfTab() const;
    void ScrollTo(int index);
    void MoveUp();
    void MoveDown();
    void Decide();
    void FillRows();
    void PreviewHighlightedPart();

    bool active = false;
    ButtonGUI cursorSprite;
    int tab = 0;
    int scroll = 0;
    int highlight = 0;
    int markerIndex = 0;
    Float2 listPosition{256.0f, 116.0f};
    Float2 cursorPosition{256.0f, 168.0f};
    Float2 upArrowPosition{256.0f, 214.0f};
    Float2 downArrowPosition{256.0f, -22.0f};
    Matrix headerMatrix;
    Matrix tabMatrix;
    Matrix markerMatrix;
    Matrix upArrowMatrix;
    Matrix downArrowMatrix;
    std::shared_ptr<GqTexture> headerImage;
    std::array<std::shared_ptr<GqTexture>, kPartTypeCount> tabImages;
    std::array<std::shared_ptr<GqTexture>, kWeaponKindCount> kindLabels;
    std::shared_ptr<GqTexture> equipMarkerImage;
    std::array<std::shared_ptr<GqTexture>, kBarCount> barLabelImages;
    std::array<Float2, kBarCount> barLabelPositions{};
    std::array<Matrix, kBarCount> barLabelMatrices;
    std::shared_ptr<GqTexture> arrowImage;
    bool upArrowShown = false;
    bool downArrowShown = false;
    CWeapon previewGun;
    WeaponCustomData preview;
    std::array<Row, kVisibleRows> rows{};
    std::array<NumberDisplay, kVisibleRows> rowNumbers{};
    std::array<StatusBarGUI, kBarCount> bars{};
    MenuSound decisionSound;
    MenuSound cancelSound;
    MenuSound selectSound;
};
