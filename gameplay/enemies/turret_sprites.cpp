#include "gameplay/enemies/turret_sprites.h"

#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kDrawnSize = 50;
constexpr int kCellSize = 64;

void DrawSprite(GqTexture* texture, const Matrix& world, const Float4& colour) {
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = world;
    sprite.spriteDirty = true;
    const SpriteRect source{0, 0, kCellSize, kCellSize};
    const Float2 pivot{0.5f, 0.5f};
    sprite.DrawTex(texture, 0, 0, kDrawnSize, kDrawnSize, &source, &colour, &pivot);
}

}  // namespace

void CTurretSprites::Init() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    baseTexture = cache->GetTexture("Data/Texture/Enemy/ReTalletBase.png");
    gunTexture = cache->GetTexture("Data/Texture/Enemy/enemyTallet.png");
}

void CTurretSprites::UpdateMatrix(float x, float y) {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    translation = Matrix::CreateTranslation(x - camera.x, y - camera.y, 0.0f);
    baseWorld = translation;
    gunWorld = rotation * translation;
}

void CTurretSprites::Draw(const Float4& colour) const {
    DrawSprite(baseTexture.get(), baseWorld, colour);
    DrawSprite(gunTexture.get(), gunWorld, colour);
}
