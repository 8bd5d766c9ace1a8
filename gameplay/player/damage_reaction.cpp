/*
 * Fades a full-screen overlay by lowering its alpha on each update, after the old value has been
 * copied to the colour that Draw uses.
 */
#include "gameplay/player/damage_reaction.h"

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

void CDamageReaction::Init() {
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Player/DamageReaction.png");
    position = {0.0f, 0.0f};
    alpha = 0.0f;
    colour = {1.0f, 1.0f, 1.0f, 1.0f};
    lowHP = false;
}

void CDamageReaction::Update() {
    colour.w = alpha;
    alpha -= 0.04f;
    // Low on HP the overlay never fades below a faint glow.
    if (lowHP) {
        // From 0.2 the step gives 0.16, which this lifts back to 0.2, so the glow holds there.
        if (alpha <= 0.3f) alpha = 0.2f;
    } else if (alpha <= 0.0f) {
        alpha = 0.0f;
    }
}

void CDamageReaction::UpdateMatrix() { world = Matrix::CreateTranslation(position.x, position.y, 0.0f); }

void CDamageReaction::Draw() {
    DrawCentred(texture.get(), world, static_cast<int>(size.x), static_cast<int>(size.y), {0, 0, 1280, 720}, colour);
}
