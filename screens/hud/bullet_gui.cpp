/*
 * Shows the magazine as a row of icons and as two numbers with a slash between them, all placed
 * from one anchor. SetPos spreads the anchor to the pieces, UpdateNumbers hands the values and
 * places to the digits, and UpdateMatrix builds the matrices that Draw reads. They need to run in
 * that order for a change to appear in the same frame.
 */
#include "screens/hud/bullet_gui.h"

#include <algorithm>

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

namespace {

// Offsets from the anchor.
constexpr Float2 kBackOffset{-78.0f, -40.0f};
constexpr Float2 kRoundsLeftOffset{30.0f, -40.0f};
constexpr Float2 kMagazineOffset{102.0f, -40.0f};
constexpr Float2 kSlashOffset{77.0f, -40.0f};
constexpr Float2 kFirstIconOffset{-133.0f, -40.0f};
// Equal to the icon's drawn width, so neighbours touch without a gap. With the anchor at 0, icon 0
// is centred at -133 and icon 9 at -61.
constexpr float kIconSpacing = 8.0f;

constexpr float kDigitWidth = 20.0f;
constexpr float kDigitHeight = 30.0f;
constexpr int kRightAlignedInTwoCells = 2;
constexpr int kLeftAligned = 1;

}  // namespace

void BulletGUI::Init() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    iconTexture = cache->GetTexture("Data/Texture/GUI/BulletGUI/bulletGUI_bullet.png");
    backTexture = cache->GetTexture("Data/Texture/GUI/BulletGUI/BulletGUI_Back.png");
    slashTexture = cache->GetTexture("Data/Texture/GUI/GunGUI/slash.png");
    active = true;
    magazineSize = 10;
    roundsLeft = 5;
    anchor = {0.0f, 0.0f};
    backPosition = kBackOffset;
    // Needs the anchor and magazine size set above. Only the backing and the icons are placed
    // during Init; the numbers and the slash get their places from SetPos.
    PlaceIcons();
    roundsLeftNumber.Init();
    magazineNumber.Init();
}

// The limit keeps every loop over the icons inside the array. The rounds left are not limited
// here: with 12 rounds in a magazine of 10, all ten icons are full while the number is still given
// 12.
void BulletGUI::SetMax(int size) { magazineSize = std::clamp(size, 0, kMaxIcons); }

void BulletGUI::SetPos(float x, float y) {
    anchor = {x, y};
    backPosition = {x + kBackOffset.x, y + kBackOffset.y};
    roundsLeftPosition = {x + kRoundsLeftOffset.x, y + kRoundsLeftOffset.y};
    magazinePosition = {x + kMagazineOffset.x, y + kMagazineOffset.y};
    slashPosition = {x + kSlashOffset.x, y + kSlashOffset.y};
    PlaceIcons();
}

void BulletGUI::PlaceIcons() {
    for (int i = 0; i < magazineSize; ++i) {
        icons[i].position = {anchor.x + kFirstIconOffset.x + kIconSpacing * static_cast<float>(i),
                             anchor.y + kFirstIconOffset.y};
    }
}

void BulletGUI::UpdateNumbers() {
    roundsLeftNumber.SetMode(kRightAlignedInTwoCells);
    roundsLeftNumber.SetValue(roundsLeft);
    roundsLeftNumber.SetPos(roundsLeftPosition.x, roundsLeftPosition.y);
    roundsLeftNumber.SetSize(kDigitWidth, kDigitHeight);
    magazineNumber.SetMode(kLeftAligned);
    magazineNumber.SetValue(magazineSize);
    magazineNumber.SetPos(magazinePosition.x, magazinePosition.y);
    magazineNumber.SetSize(kDigitWidth, kDigitHeight);
    slashMatrix = Matrix::CreateTranslation(slashPosition.x, slashPosition.y, 0.0f);
    // SetMax does not place icons, so this gives newly added slots their positions before
    // UpdateMatrix reads them. Growing from 10 to 12 rounds, for example, brings slots 10 and 11
    // into use.
    PlaceIcons();
}

void BulletGUI::UpdateMatrix() {
    roundsLeftNumber.UpdateMatrix();
    magazineNumber.UpdateMatrix();
    backMatrix = Matrix::CreateTranslation(backPosition.x, backPosition.y, 0.0f);
    for (int i = 0; i < magazineSize; ++i) {
        icons[i].matrix = Matrix::CreateTranslation(icons[i].position.x, icons[i].position.y, 0.0f);
    }
}

void BulletGUI::Draw() {
    if (!active) return;
    roundsLeftNumber.Draw();
    magazineNumber.Draw();
    // Drawn before the icons, so that they lie on top of it.
    DrawCentred(backTexture.get(), backMatrix, 128, 32, {0, 0, 128, 32}, {1.0f, 1.0f, 1.0f, 0.6f});
    const SpriteRect full{0, 0, 8, 16};
    const SpriteRect empty{8, 0, 8, 16};
    const Float4 white{1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < magazineSize; ++i) {
        // Rounds empty from the right: with 5 left of 10, icons 0 to 4 are full and 5 to 9 empty.
        DrawCentred(iconTexture.get(), icons[i].matrix, 8, 16, i < roundsLeft ? full : empty, white);
    }
    DrawCentred(slashTexture.get(), slashMatrix, 15, 30, {0, 0, 24, 38}, white);
}
