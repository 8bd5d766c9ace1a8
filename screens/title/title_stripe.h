// One of the translucent stripes that scroll behind the title: a strip of one
// of three images, drawn at a random place, size and strength, whose source
// moves by a few texels a frame so that the image runs endlessly.
#pragma once

#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"

class GqTexture;

class CTitleStripe {
public:
    // A fresh random stripe.
    void Init();
    void Update();
    void UpdateMatrix();
    void Draw() const;

    float GetSpeed() const { return speed; }
    float GetScale() const { return scale; }
    int GetHeight() const { return height; }
    Float2 GetPosition() const { return {x, y}; }
    const Float4& GetColour() const { return colour; }
    const SpriteRect& GetSource() const { return source; }
    const Matrix& GetWorldMatrix() const { return worldMatrix; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

private:
    float x = 0.0f;
    float y = 0.0f;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    float scale = 0.5f;
    Matrix scaleMatrix;
    Matrix worldMatrix;
    SpriteRect source;
    int height = 0;
    float speed = 0.0f;
    std::shared_ptr<GqTexture> texture;
};
