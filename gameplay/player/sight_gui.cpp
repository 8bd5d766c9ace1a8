#include "gameplay/player/sight_gui.h"

#include "framework/resource_manager.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"

void SightGUI::Init() { texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/SightGUI/sight.png"); }

void SightGUI::SetPosition(float newX, float newY) {
    x = static_cast<int>(newX);
    y = static_cast<int>(newY);
}

void SightGUI::UpdateMatrix() {
    world = Matrix::CreateTranslation(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

void SightGUI::Draw() {
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = world;
    sprite.spriteDirty = true;
    const SpriteRect source{0, 0, 64, 64};
    const Float4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const Float2 pivot{0.5f, 0.5f};
    sprite.DrawTex(texture.get(), 0, 0, 42, 42, &source, &white, &pivot);
}
