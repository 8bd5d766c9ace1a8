/*
 * Places and draws a turret's fixed base and turning gun. SetRotation has to come before
 * UpdateMatrix to show in the same frame.
 */
#include "gameplay/enemies/turret_sprites.h"

#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kDrawnSize = 50;
constexpr int kCellSize = 64;
constexpr SpriteRect kSource{0, 0, kCellSize, kCellSize};

}  // namespace

void CTurretSprites::Init() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    baseTexture = cache->GetTexture("Data/Texture/Enemy/ReTalletBase.png");
    gunTexture = cache->GetTexture("Data/Texture/Enemy/enemyTallet.png");
}

void CTurretSprites::UpdateMatrix(float x, float y) {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    // World to view: a turret at (300, 200) with the camera at (100, 50) lands at (200, 150).
    translation = Matrix::CreateTranslation(x - camera.x, y - camera.y, 0.0f);
    baseWorld = translation;
    // Rotation first, so the gun turns on the spot; the other order would swing it around the
    // origin.
    gunWorld = rotation * translation;
}

void CTurretSprites::Draw(const Float4& colour) const {
    DrawCentred(baseTexture.get(), baseWorld, kDrawnSize, kDrawnSize, kSource, colour);
    DrawCentred(gunTexture.get(), gunWorld, kDrawnSize, kDrawnSize, kSource, colour);
}
