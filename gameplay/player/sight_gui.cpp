/*
 * Draws a sprite at 42 × 42 at a whole-pixel position; UpdateMatrix must run between SetPosition
 * and Draw, or the sprite stays at its old place.
 */
#include "gameplay/player/sight_gui.h"

#include "framework/resource_manager.h"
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
    DrawCentred(texture.get(), world, 42, 42, {0, 0, 64, 64});
}
