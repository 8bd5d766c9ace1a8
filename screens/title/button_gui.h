// One textured rectangle of the title scene's menus: every menu button and
// every highlight cursor is one. Centred on (x, y) in screen space.
#pragma once

#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"

class GqTexture;

class ButtonGUI {
public:
    // The general reset of a button: the GameStart image, visible, at (0, 0),
    // white, 640 × 64 from {0, 0, 640, 64}. Owners then swap the image.
    void InitGameStart();
    // The same with the cursor image.
    void InitCursor();
    void SetTexture(const char* path);
    // The drawn size only; the source rectangle stays, so the image scales.
    void SetWidth(int value) { width = value; }
    void SetHeight(int value) { height = value; }

    void Update() {}
    void UpdateMatrix();
    void Draw() const;
    void Release() {}

    const Matrix& GetWorldMatrix() const { return worldMatrix; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    bool visible = false;
    // The owner places the button by writing these.
    float x = 0.0f;
    float y = 0.0f;

private:
    void Reset(const char* path);

    Matrix worldMatrix;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    SpriteRect source;
    int width = 0;
    int height = 0;
    std::shared_ptr<GqTexture> texture;
};
