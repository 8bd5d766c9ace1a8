#include "gameplay/effects/explosion.h"

#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr const char* kSheet = "Data/Texture/Animation/explosion.png";
constexpr const char* kPlayerSheet = "Data/Texture/Animation/explosion2.png";
constexpr int kCellSize = 64;

}  // namespace

void CExplosion::Init() {
    playing = false;
    position = {0.0f, 0.0f};
    frame = 0;
    tick = 0;
    halfSize = 32;
    texture = GqResourceManager::GetInstance()->GetTexture(kSheet);
}

void CExplosion::Begin(float x, float y, const char* sheet) {
    position = {x, y};
    frame = 0;
    tick = 0;
    playing = true;
    texture = GqResourceManager::GetInstance()->GetTexture(sheet);
}

void CExplosion::Start(float x, float y) { Begin(x, y, kSheet); }

void CExplosion::Start2(float x, float y) { Begin(x, y, kPlayerSheet); }

void CExplosion::Update() {
    if (!playing) return;
    offScreen = !IsOnScreen(position.x, position.y, halfSize, halfSize);
    if (++tick >= ticksPerFrame) {
        tick = 0;
        ++frame;
    }
    if (frame > lastFrame) {
        frame = 0;
        tick = 0;
        playing = false;
    }
}

void CExplosion::UpdateMatrix() {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateTranslation(position.x - camera.x, position.y - camera.y, 0.0f);
}

void CExplosion::Draw() {
    if (!playing || offScreen) return;
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = world;
    sprite.spriteDirty = true;
    const SpriteRect source{frame * kCellSize, 0, kCellSize, kCellSize};
    const Float4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const Float2 pivot{0.5f, 0.5f};
    sprite.DrawTex(texture.get(), 0, 0, 2 * halfSize, 2 * halfSize, &source, &white, &pivot);
}
