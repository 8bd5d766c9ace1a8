/*
 * Puts the gun panel together from the equipped weapon's part pictures, the ammunition row and a
 * reload display, all hung from one anchor. Init loads the pictures, SetPos passes the anchor on
 * to the ammunition row, and UpdateMatrix must follow a move before Draw or DrawBack can show it.
 * The reloading flag both turns the spinner and decides whether the reload display is drawn.
 */
#include "screens/hud/gun_gui.h"

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/weapon/weapon_part_data.h"
#include "gameplay/weapon/weapon_parts_inventory.h"

namespace {

// The panel's pictures stand a little below its anchor.
constexpr float kPictureDrop = 18.0f;
constexpr float kPartScale = 2.5f;
constexpr double kSpinnerStep = 0.1;

}  // namespace

void GunGUI::Init() {
    ammunition.Init();
    position = {0.0f, 0.0f};
    spinnerAngle = 0.0f;
    GqResourceManager* cache = GqResourceManager::GetInstance();
    backTexture = cache->GetTexture("Data/Texture/GUI/GunGUI/GunGUI_Back_name.png");
    weaponIcon0Texture = cache->GetTexture("Data/Texture/GUI/GunGUI/Gun1.png");
    weaponIcon1Texture = cache->GetTexture("Data/Texture/GUI/GunGUI/shotgun.png");
    reloadingTexture = cache->GetTexture("Data/Texture/GUI/BulletGUI/RELOADING_withBack.png");
    spinnerTexture = cache->GetTexture("Data/Texture/GUI/BulletGUI/RELOADING1.png");
    for (CPartImage& image : parts) image.SetDefault();
    const WeaponCustomData equipped = CWeaponPartsInventory::GetInstance()->GetCustom();
    // The slots are filled as stock, body, barrel, and Draw goes through them in that order.
    ShowWeaponPart(parts[0], equipped.stockKind, PartType::Stock);
    ShowWeaponPart(parts[1], equipped.bodyKind, PartType::Body);
    ShowWeaponPart(parts[2], equipped.barrelKind, PartType::Barrel);
}

void GunGUI::SetPos(float x, float y) {
    position = {x, y};
    // The row keeps its own copy of the anchor, so both must be set together or the ammunition
    // would stay behind.
    ammunition.SetPos(x, y);
}

void GunGUI::UpdateMatrix() {
    ammunition.UpdateMatrix();
    // The angle falls by 0.1 radian per call, so ten calls into a reload it stands at about -1.
    // Without a reload it is held at 0.
    spinnerAngle = reloading ? static_cast<float>(static_cast<double>(spinnerAngle) - kSpinnerStep) : 0.0f;
    const float pictureY = position.y - kPictureDrop;
    backMatrix = Matrix::CreateTranslation(position.x, pictureY, 0.0f);
    reloadingMatrix = backMatrix;
    panelTranslation = backMatrix;
    // Mirrored left to right.
    iconScale = Matrix::CreateScale(-kPartScale, kPartScale, 1.0f);
    // Scale before translation: the mirroring turns the picture about its own centre line and
    // leaves the panel's place alone.
    partMatrix = iconScale * panelTranslation;
    spinnerRotation = Matrix::CreateRotationZ(spinnerAngle);
    spinnerTranslation = backMatrix;
    // Rotating before moving spins the picture on the spot; reversed, it would circle the screen's
    // origin.
    spinnerMatrix = spinnerRotation * spinnerTranslation;
}

// Tests neither active nor reloading, so the caller alone decides when the backing appears.
void GunGUI::DrawBack() const {
    DrawCentred(backTexture.get(), backMatrix, 312, 120, {0, 0, 775, 183}, {1.0f, 1.0f, 1.0f, 1.0f});
}

void GunGUI::Draw() {
    if (!active) return;
    const Float4 white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const CPartImage& image : parts) image.Draw(partMatrix, white, {0, 0, 64, 64});
    ammunition.Draw();
    if (!reloading) return;
    DrawCentred(reloadingTexture.get(), reloadingMatrix, 312, 95, {0, 0, 128, 32}, {1.0f, 1.0f, 1.0f, 0.7f});
    // Comes after the notice and at half opacity, so the notice shows through it.
    DrawCentred(spinnerTexture.get(), spinnerMatrix, 95, 95, {0, 0, 512, 512}, {1.0f, 1.0f, 1.0f, 0.5f});
}
