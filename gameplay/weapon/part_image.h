// The sprite of one weapon part: a texture drawn at a given matrix in a given
// colour. The gun has three (stock, body, barrel), and so does the gun panel.
#pragma once

#include <memory>

#include "framework/sprite_rect.h"
#include "gameplay/weapon/weapon_part_data.h"
#include "platform/simple_math.h"

class GqTexture;

class CPartImage {
public:
    void SetTexture(const char* path);
    // The assault barrel, which the gun shows until it knows its parts.
    void SetDefault();
    void SetSize(int w, int h) {
        width = w;
        height = h;
    }
    // Nothing without a texture.
    void Draw(const Matrix& matrix, const Float4& colour, const SpriteRect& source) const;

    void Release() {}
    void Update() {}
    void UpdateMatrix() {}

    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

private:
    std::shared_ptr<GqTexture> texture;
    int width = 64;
    int height = 64;
};

// The picture of a part of that kind and type; a kind outside the table keeps
// the picture the image already has.
void ShowWeaponPart(CPartImage& image, int kind, PartType type);
