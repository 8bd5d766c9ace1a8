/*
 * Drives the weapon customisation list from two records: the equipped combination held by the
 * inventory, and a local preview in which the highlighted part replaces the equipped one. Update
 * lets the keys move tab, highlight and scroll, then refills the visible rows, puts the
 * highlighted part into the preview, recombines it and hands the result to the bars. UpdateMatrix
 * places what Update decided and Draw uses both, so they belong in that order. Init loads the
 * collection, Enter must follow before Update does anything, and Leave saves.
 */
#include "screens/title/weapon_custom_menu.h"

#include <algorithm>

#include "framework/helpers.h"
#include "framework/key_config.h"
#include "framework/resource_manager.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/weapon/weapon_parts_inventory.h"

namespace {

constexpr int kBarMax = 300;
constexpr float kRowSpacing = 52.0f;
constexpr int kCursorWidth = 508;
constexpr int kCursorHeight = 52;
constexpr float kMarkerOffsetX = -300.0f;
constexpr float kNumberOffsetX = 160.0f;
constexpr float kGunX = -300.0f;
constexpr float kGunY = 120.0f;
constexpr int kGunSize = 400;
constexpr float kBarX = -40.0f;

// The positions, the label images and BarValues share the order of the Bar enum; change one and
// the others have to follow.
constexpr std::array<float, CWeaponCustomMenu::kBarCount> kBarY = {-100.0f, -150.0f, -200.0f, -250.0f};

constexpr const char* kHeaderImage = "Data/Texture/WeaponCustom/Custom_Head.png";
// Indexed by the tab number, which TypeOf also casts to the part type, so the order has to match
// PartType.
constexpr std::array<const char*, kPartTypeCount> kTabImages = {
    "Data/Texture/WeaponCustom/Custom_Tab_Stock.png",
    "Data/Texture/WeaponCustom/Custom_Tab_Body.png",
    "Data/Texture/WeaponCustom/Custom_Tab_Barrel.png",
};
constexpr const char* kEquipMarkerImage = "Data/Texture/WeaponCustom/Custom_Equip.png";
constexpr std::array<const char*, CWeaponCustomMenu::kBarCount> kBarLabelImages = {
    "Data/Texture/WeaponCustom/Custom_BarLabel_Atk.png",
    "Data/Texture/WeaponCustom/Custom_BarLabel_Def.png",
    "Data/Texture/WeaponCustom/Custom_BarLabel_Heal.png",
    "Data/Texture/WeaponCustom/Custom_BarLabel_Tension.png",
};
constexpr std::array<const char*, kWeaponKindCount> kKindLabels = {
    "Data/Texture/WeaponCustom/Custom_Label_Assult.png",
    "Data/Texture/WeaponCustom/Custom_Label_ShotGun.png",
    "Data/Texture/WeaponCustom/Custom_Label_Charge.png",
    "Data/Texture/WeaponCustom/Custom_Label_EnergyAssult.png",
    "Data/Texture/WeaponCustom/Custom_Label_EnergyShot.png",
    "Data/Texture/WeaponCustom/Custom_Label_Homing.png",
};
constexpr const char* kArrowImage = "Data/Texture/WeaponCustom/Custom_arrow.png";

CWeaponPartsInventory* Inventory() { return CWeaponPartsInventory::GetInstance(); }

PartType TypeOf(int tab) { return static_cast<PartType>(tab); }

// y grows upwards, so rows 0 to 3 stand at 168, 116, 64 and 12. The spacing equals the cursor's
// height, so the highlight bar covers exactly one row.
float RowY(int row) { return 168.0f - kRowSpacing * static_cast<float>(row); }

void StoreWorld(const Matrix& matrix) {
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = matrix;
    sprite.spriteDirty = true;
}

void DrawQuad(const std::shared_ptr<GqTexture>& texture, const Matrix& matrix, int width, int height,
              const SpriteRect* source, const Float4& colour) {
    StoreWorld(matrix);
    const Float2 pivot{0.5f, 0.5f};
    GqShaderManager::GetInstance()->GetSpriteShader().DrawTex(texture.get(), 0, 0, width, height, source, &colour,
                                                              &pivot);
}

}  // namespace

// The cast drops the fraction: a Tension of 0.259 gives 25. Against the maximum of 300, a bar is
// full at an Atk of 150 or a Tension of 3.0.
std::array<int, CWeaponCustomMenu::kBarCount> CWeaponCustomMenu::BarValues(const WeaponCustomData& record) {
    // The tension is a small float: a hundredth of it counts as one.
    return {record.Atk * 2, record.Def * 2, record.Heal * 2, static_cast<int>(record.Tension * 100.0f)};
}

void CWeaponCustomMenu::Init() {
    active = false;
    GqResourceManager* resources = GqResourceManager::GetInstance();
    headerImage = resources->GetTexture(kHeaderImage);
    for (int i = 0; i < kPartTypeCount; ++i) tabImages[i] = resources->GetTexture(kTabImages[i]);
    equipMarkerImage = resources->GetTexture(kEquipMarkerImage);
    for (int i = 0; i < kBarCount; ++i) barLabelImages[i] = resources->GetTexture(kBarLabelImages[i]);
    for (int i = 0; i < kWeaponKindCount; ++i) kindLabels[i] = resources->GetTexture(kKindLabels[i]);
    arrowImage = resources->GetTexture(kArrowImage);

    decisionSound.Load(kMenuDecisionSound);
    cancelSound.Load(kMenuCancelSound);
    selectSound.Load(kMenuSelectSound);

    listPosition = {256.0f, 116.0f};
    tab = 0;
    cursorPosition = {256.0f, 168.0f};
    cursorSprite.InitCursor();
    cursorSprite.x = cursorPosition.x;
    cursorSprite.y = cursorPosition.y;
    cursorSprite.SetWidth(kCursorWidth);
    cursorSprite.SetHeight(kCursorHeight);

    // The preview is only placed and drawn, never updated.
    previewGun.Init();
    previewGun.SetActive(false);
    previewGun.SetSize(kGunSize, kGunSize);
    previewGun.Highlight(TypeOf(tab));

    // Load has to come before the lines below: the preview gun, the preview, Refresh and the bars
    // take the equipped parts from the inventory.
    Inventory()->Load();
    previewGun.SetParts(Inventory()->GetCustom());
    preview = Inventory()->GetCustom();
    Refresh();

    upArrowPosition = {256.0f, 214.0f};
    downArrowPosition = {256.0f, -22.0f};
    upArrowShown = false;
    downArrowShown = false;
    for (int i = 0; i < kBarCount; ++i) barLabelPositions[i] = {-260.0f, kBarY[i]};

    const std::array<int, kBarCount> equipped = BarValues(Inventory()->GetCustom());
    for (int i = 0; i < kBarCount; ++i) {
        StatusBarGUI& bar = bars[i];
        bar.Init();
        bar.SetPos(kBarX, kBarY[i]);
        bar.SetMax(kBarMax);
        bar.SetCurrent(equipped[i]);
    }
    for (NumberDisplay& number : rowNumbers) number.Init();
}

// The preview is taken anew from the inventory, so parts that were highlighted but not equipped on
// the last visit are dropped.
void CWeaponCustomMenu::Enter() {
    active = true;
    previewGun.SetParts(Inventory()->GetCustom());
    Refresh();
    preview = Inventory()->GetCustom();
}

// Decide changes the inventory without saving it; within this class the choice is written here.
void CWeaponCustomMenu::Leave() {
    cancelSound.Play();
    active = false;
    Inventory()->Save();
}

void CWeaponCustomMenu::Refresh() {
    highlight = EquippedIndexOfTab();
    ScrollTo(highlight);
}

// The index is not checked: it has to lie between 0 and the part count less one.
void CWeaponCustomMenu::JumpTo(int index) {
    highlight = index;
    ScrollTo(index);
}

// A part among the first four shows from the top; a later one stands on the
// top row unless that would leave rows below the last part empty.
void CWeaponCustomMenu::ScrollTo(int index) {
    // With 10 parts, index 3 gives scroll 0, index 5 gives 5, and index 8 is held at 6, which
    // shows parts 6 to 9 with the chosen one on the third row. The first case also keeps scroll
    // from going negative when there are fewer than four parts.
    scroll = index <= kVisibleRows - 1 ? 0 : std::min(index, PartCount() - kVisibleRows);
}

int CWeaponCustomMenu::PartCount() const { return Inventory()->Count(TypeOf(tab)); }

// The result is used as a position in the list, while PreviewHighlightedPart stores part ids in
// the same kind of field. The screen therefore relies on a part's id being its position within its
// type.
int CWeaponCustomMenu::EquippedIndexOfTab() const {
    const WeaponCustomData custom = Inventory()->GetCustom();
    switch (TypeOf(tab)) {
        case PartType::Stock: return custom.stockIndex;
        case PartType::Body: return custom.bodyIndex;
        case PartType::Barrel: return custom.barrelIndex;
    }
    return 0;
}

void CWeaponCustomMenu::Update() {
    if (!active) return;
    const KeyConfig* keys = KeyConfig::GetInstance();
    previewGun.Highlight(TypeOf(tab));
    if (keys->IsPressed(kActionLeft)) {
        // Tabs stop at either end, whereas rows wrap round. On the first tab, Left still plays the
        // sound and returns the highlight to the equipped part.
        tab = std::max(tab - 1, 0);
        Refresh();
        selectSound.Play();
    }
    if (keys->IsPressed(kActionRight)) {
        tab = std::min(tab + 1, kPartTypeCount - 1);
        Refresh();
        selectSound.Play();
    }
    if (keys->IsPressed(kActionUp)) MoveUp();
    if (keys->IsPressed(kActionDown)) MoveDown();
    if (keys->IsPressed(kActionDecide)) Decide();

    cursorSprite.x = cursorPosition.x;
    // The difference is the row on screen, 0 to 3 while the tab has parts. With highlight 5 and
    // scroll 3 the bar stands on row 2, at y 64.
    cursorSprite.y = RowY(highlight - scroll);
    FillRows();
    PreviewHighlightedPart();
    previewGun.SetParts(preview);
    markerIndex = EquippedIndexOfTab();
    const int count = PartCount();
    upArrowShown = scroll > 0;
    // True while a part lies below the last row: with 6 parts, scroll 1 shows the arrow and scroll
    // 2 hides it.
    downArrowShown = scroll <= count - (kVisibleRows + 1);
    preview = CWeaponPartsInventory::Combine(Inventory()->GetPart(PartType::Stock, preview.stockIndex),
                                             Inventory()->GetPart(PartType::Body, preview.bodyIndex),
                                             Inventory()->GetPart(PartType::Barrel, preview.barrelIndex));
    const std::array<int, kBarCount> previewed = BarValues(preview);
    for (int i = 0; i < kBarCount; ++i) {
        bars[i].SetNew(previewed[i]);
        bars[i].Update();
    }
}

void CWeaponCustomMenu::MoveUp() {
    if (highlight <= 0) {
        JumpTo(PartCount() - 1);  // round to the last part
    } else {
        // The window follows when the highlight leaves it at the top: from highlight 2 and scroll
        // 2, both go to 1.
        --highlight;
        if (highlight < scroll) --scroll;
    }
    selectSound.Play();
}

void CWeaponCustomMenu::MoveDown() {
    if (highlight >= PartCount() - 1) {
        highlight = 0;  // round to the first part
        scroll = 0;
    } else {
        // Stepping down from the fourth row pulls the window along: with scroll 0, highlight 3
        // becomes 4 and scroll becomes 1, so parts 1 to 4 show.
        ++highlight;
        if (highlight >= scroll + kVisibleRows) ++scroll;
    }
    selectSound.Play();
}

// Equips the highlighted part at once. The bars then hold the preview as it
// was built in the previous frame, which already shows that part.
void CWeaponCustomMenu::Decide() {
    decisionSound.Play();
    Inventory()->Select(TypeOf(tab), highlight);
    Inventory()->Recompute();
    const std::array<int, kBarCount> previewed = BarValues(preview);
    for (int i = 0; i < kBarCount; ++i) bars[i].SetCurrent(previewed[i]);
}

// Rows below the last part get id -1 and keep their old type and kind, so the id has to be tested
// before those are used. With 2 parts, rows 2 and 3 are empty.
void CWeaponCustomMenu::FillRows() {
    const int count = PartCount();
    for (int i = 0; i < kVisibleRows; ++i) {
        Row& row = rows[i];
        const int index = scroll + i;
        if (index >= 0 && index < count) {
            const WeaponPartData part = Inventory()->GetPart(TypeOf(tab), index);
            row.id = part.id;
            row.type = tab;
            row.kind = part.kind;
        } else {
            row.id = -1;
        }
    }
}

// Only the current tab's part changes: the other two types keep what was
// highlighted on their tabs.
void CWeaponCustomMenu::PreviewHighlightedPart() {
    const WeaponPartData part = Inventory()->GetPart(TypeOf(tab), highlight);
    switch (TypeOf(tab)) {
        case PartType::Stock:
            preview.stockIndex = part.id;
            preview.stockKind = part.kind;
            break;
        case PartType::Body:
            preview.bodyIndex = part.id;
            preview.bodyKind = part.kind;
            break;
        case PartType::Barrel:
            preview.barrelIndex = part.id;
            preview.barrelKind = part.kind;
            break;
    }
}

void CWeaponCustomMenu::UpdateMatrix() {
    headerMatrix = Matrix::CreateTranslation(-320.0f, 240.0f);
    tabMatrix = Matrix::CreateTranslation(listPosition.x, listPosition.y);
    cursorSprite.UpdateMatrix();
    previewGun.UpdateMatrix(kGunX, kGunY);
    for (int i = 0; i < kVisibleRows; ++i) rows[i].matrix = Matrix::CreateTranslation(256.0f, RowY(i));
    // While the equipped part is scrolled out of sight the matrix keeps its old value; Draw makes
    // the same test and leaves the marker out.
    const int markerRow = markerIndex - scroll;
    if (markerRow >= 0 && markerRow < kVisibleRows) {
        markerMatrix = Matrix::CreateTranslation(256.0f + kMarkerOffsetX, RowY(markerRow));
    }
    upArrowMatrix = Matrix::CreateTranslation(upArrowPosition.x, upArrowPosition.y);
    // One arrow image serves both directions; here it is turned half round about its centre before
    // it is moved into place.
    downArrowMatrix = Matrix::CreateRotationZ(180.0f * kDegreesToRadians) *
                      Matrix::CreateTranslation(downArrowPosition.x, downArrowPosition.y);
    for (int i = 0; i < kBarCount; ++i) {
        barLabelMatrices[i] = Matrix::CreateTranslation(barLabelPositions[i].x, barLabelPositions[i].y);
        bars[i].UpdateMatrix();
    }
}

void CWeaponCustomMenu::Draw() {
    const Float4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const Float4 black{0.0f, 0.0f, 0.0f, 1.0f};
    const Float4 veil{1.0f, 1.0f, 1.0f, 0.2f};
    // The veil is given no matrix of its own, so the world matrix left by the last sprite has to
    // be cleared first.
    StoreWorld(Matrix::Identity());
    GqShaderManager::GetInstance()->GetSpriteShader().DrawRect(0, 0, 640, 360, &veil, true);

    DrawQuad(headerImage, headerMatrix, 520, 64, nullptr, white);
    DrawQuad(tabImages[static_cast<std::size_t>(tab)], tabMatrix, 640, 360, nullptr, white);
    cursorSprite.Draw();
    previewGun.Draw();

    const SpriteRect labelSource{0, 0, 508, 52};
    int drawnRows = 0;
    for (int i = 0; i < kVisibleRows; ++i) {
        const Row& row = rows[i];
        if (row.id < 0) continue;
        // The kind indexes the label array, so an invalid one skips the label; the level is still
        // drawn.
        if (IsValidWeaponKind(row.kind)) {
            DrawQuad(kindLabels[static_cast<std::size_t>(row.kind)], row.matrix, 508, 52, &labelSource, black);
        }
        NumberDisplay& number = rowNumbers[i];
        number.SetMode(3);
        number.SetSize(18.0f, 36.0f);
        number.SetColour(0.0f, 0.0f, 0.0f, 1.0f);
        number.SetValue(Inventory()->GetPart(TypeOf(row.type), row.id).level);
        // FillRows leaves empty rows only at the end of the list, so drawnRows equals i here and
        // the number lines up with its label.
        number.SetPos(256.0f + kNumberOffsetX, RowY(drawnRows));
        number.UpdateMatrix();
        number.Draw();
        ++drawnRows;
    }

    const int markerRow = markerIndex - scroll;
    if (markerRow >= 0 && markerRow < kVisibleRows) {
        const SpriteRect markerSource{0, 0, 132, 41};
        DrawQuad(equipMarkerImage, markerMatrix, 66, 20, &markerSource, white);
    }
    const SpriteRect arrowSource{0, 0, 32, 32};
    if (upArrowShown) DrawQuad(arrowImage, upArrowMatrix, 32, 16, &arrowSource, white);
    if (downArrowShown) DrawQuad(arrowImage, downArrowMatrix, 32, 16, &arrowSource, white);

    const SpriteRect barLabelSource{0, 0, 184, 31};
    for (int i = 0; i < kBarCount; ++i) DrawQuad(barLabelImages[i], barLabelMatrices[i], 184, 31, &barLabelSource, white);
    for (const StatusBarGUI& bar : bars) bar.Draw();
}
