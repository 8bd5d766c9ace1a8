/*
 * Keeps a sprite at an owner-given spot relative to the camera and draws it at half opacity.
 * Update must follow the owner's setters each frame, because Draw relies on the matrix and cull
 * flag it leaves behind.
 */
#include "gameplay/player/shadow.h"

#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"

void CShadow::Init() {
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/Shadow/shadow.png");
    size = {1.0f, 1.0f};
    scale = {1.0f, 1.0f};
    position = {200.0f, -200.0f};
}

void CShadow::Update() {
    // The full width and height serve as the margins.
    culled = !IsOnScreen(position.x, position.y, static_cast<int>(size.x), static_cast<int>(size.y));
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    translation = Matrix::CreateTranslation(position.x - camera.x, position.y - camera.y, 0.0f);
    scaling = Matrix::CreateScale(scale.x, scale.y, 1.0f);
    // Scaling comes first, so it squashes the sprite about its own centre; the reverse order would
    // scale the camera offset too.
    world = scaling * translation;
}

void CShadow::Draw() {
    if (culled) return;
    source = {0, 0, 64, 64};
    colour = {1.0f, 1.0f, 1.0f, 0.5f};
    DrawCentred(texture.get(), world, static_cast<int>(size.x), static_cast<int>(size.y), source, colour);
}
