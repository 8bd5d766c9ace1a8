#include "screens/hud/pop_up_banner.h"

#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"

void DrawPopUpBanner(const PopUpBanner& banner) {
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = banner.matrix;
    sprite.spriteDirty = true;
    const SpriteRect source{0, 0, 360, 84};
    const Float4 colour{1.0f, 1.0f, 1.0f, banner.alpha};
    const Float2 pivot{0.5f, 0.5f};
    sprite.DrawTex(banner.texture.get(), 0, 0, 360, 84, &source, &colour, &pivot);
}
