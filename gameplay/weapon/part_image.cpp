/*
 * Loads a picture chosen by path or by part kind and type, and draws it at the caller's matrix,
 * stretched to the image's own width and height.
 */
#include "gameplay/weapon/part_image.h"

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

void CPartImage::SetTexture(const char* path) {
    texture = GqResourceManager::GetInstance()->GetTexture(path);
}

void CPartImage::SetDefault() { SetTexture("Data/Texture/Weapon/weapon/AssultBarrel.png"); }

void CPartImage::Draw(const Matrix& matrix, const Float4& colour, const SpriteRect& source) const {
    if (texture == nullptr) return;
    DrawCentred(texture.get(), matrix, width, height, source, colour);
}

void ShowWeaponPart(CPartImage& image, int kind, PartType type) {
    const char* path = WeaponPartTexturePath(kind, static_cast<int>(type));
    // The first character is read directly, so the lookup must not return null.
    if (path[0] != '\0') image.SetTexture(path);
}
