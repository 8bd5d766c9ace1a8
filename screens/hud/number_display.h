// A non-negative number of up to three digits, one sprite per digit, from a
// sheet of 32 × 64 digit cells. The owner calls Init once, then each frame the
// setters, UpdateMatrix (which splits the digits) and Draw.
#pragma once

#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"

class GqTexture;

class NumberDisplay {
public:
    // Digit sheet, position (320, 0), digits 32 × 64, white, value -1 (nothing
    // shown). The mode is kept.
    void Init();

    void SetValue(int value) { this->value = value; }
    // 0 and 1: left-aligned; 2: below 100 right-aligned in two cells;
    // 3: right-aligned in three cells. Any other mode shows nothing.
    void SetMode(int mode) { this->mode = mode; }
    // The centre of the first digit cell.
    void SetPos(float x, float y) { position = {x, y}; }
    void SetSize(float width, float height) {
        digitWidth = width;
        digitHeight = height;
    }
    void SetColour(float r, float g, float b, float a) { colour = {r, g, b, a}; }

    void UpdateMatrix();
    void Draw();

    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

private:
    void PlaceDigit(Matrix& matrix, int cell) const;
    void DrawDigit(const Matrix& matrix, int digit);

    std::shared_ptr<GqTexture> texture;
    Matrix hundredsMatrix;
    Matrix tensMatrix;
    Matrix onesMatrix;
    Float2 position;
    SpriteRect source;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    int value = 0;
    int mode = 0;
    int hundreds = 0;
    int tens = 0;
    int ones = 0;
    bool threeDigits = false;
    float digitWidth = 0.0f;
    float digitHeight = 0.0f;
};
