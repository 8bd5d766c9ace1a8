/*
 * Draws the gun panel: three weapon-part pictures, the ammunition row and, during a reload, a
 * translucent notice with a turning spinner. Init fetches the textures and reads the equipped
 * parts from the inventory, and SetPos moves the anchor that the panel shares with the ammunition
 * row. UpdateMatrix turns that anchor into the matrices Draw and DrawBack use, so a move shows
 * only once it has run.
 */
#include "screens/gun_gui.h"

#include "framework/resource_manager.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/weapon_part_data.h"
#include "gameplay/weapon_parts_inventory.h"

namespace {

// The panel's pictures stand a little below its anchor.
constexpr float kPictureDrop = 18.0f;
constexpr float kPartScale = 2.5f;
constexpr double kSpinnerStep = 0.1;

void DrawSprite(const Matrix& matrix, GqTexture* texture, int width, int height, const SpriteRect& source,
                const Float4& colour) {
    // The shader object is shared and keeps its world matrix between calls, so each picture sets
    // its own matrix and raises the flag before drawing.
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = matrix;
    sprite.spriteDirty = true;
    const Float2 pivot{0.5f, 0.5f};
    sprite.DrawTex(texture, 0, 0, width, height, &source, &colour, &pivot);
}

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
    // The equipped parts are read once, here, so a later change in the inventory does not reach
    // these pictures through Update or Draw.
    const WeaponCustomData equipped = CWeaponPartsInventory::GetInstance()->GetCustom();
    ShowWeaponPart(parts[0], equipped.stockKind, PartType::Stock);
    ShowWeaponPart(parts[1], equipped.bodyKind, PartType::Body);
    ShowWeaponPart(parts[2], equipped.barrelKind, PartType::Barrel);
}

void GunGUI::SetPos(float x, float y) {
    position = {x, y};
    ammunition.SetPos(x, y);
}

void GunGUI::UpdateMatrix() {
    ammunition.UpdateMatrix();
    // Runs once per call, not per unit of time: at 0.1 radian a step, a full turn takes about 63
    // calls. Outside a reload the angle returns to 0, so each reload starts from the same
    // position.
    spinnerAngle = reloading ? static_cast<float>(static_cast<double>(spinnerAngle) - kSpinnerStep) : 0.0f;
    const float pictureY = position.y - kPictureDrop;
    backMatrix = Matrix::CreateTranslation(position.x, pictureY, 0.0f);
    reloadingMatrix = backMatrix;
    panelTranslation = backMatrix;
    // Mirrored left to right.
    iconScale = Matrix::CreateScale(-kPartScale, kPartScale, 1.0f);
    // The left factor applies first: the picture is scaled and mirrored about its own origin, then
    // moved. The other order would also scale the position, sending an anchor x of 400 to -1000.
    partMatrix = iconScale * panelTranslation;
    spinnerRotation = Matrix::CreateRotationZ(spinnerAngle);
    spinnerTranslation = backMatrix;
    spinnerMatrix = spinnerRotation * spinnerTranslation;
}

void GunGUI::DrawBack() const {
    DrawSprite(backMatrix, backTexture.get(), 312, 120, {0, 0, 775, 183}, {1.0f, 1.0f, 1.0f, 1.0f});
}

void GunGUI::Draw() {
    if (!active) return;
    const Float4 white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const CPartImage& image : parts) image.Draw(partMatrix, white, {0, 0, 64, 64});
    ammunition.Draw();
    // What follows is drawn last so that it lies over the parts and the ammunition.
    if (!reloading) return;
    DrawSprite(reloadingMatrix, reloadingTexture.get(), 312, 95, {0, 0, 128, 32}, {1.0f, 1.0f, 1.0f, 0.7f});
    DrawSprite(spinnerMatrix, spinnerTexture.get(), 95, 95, {0, 0, 512, 512}, {1.0f, 1.0f, 1.0f, 0.5f});
}
