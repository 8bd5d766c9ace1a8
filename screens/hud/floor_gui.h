// The floor counter in the HUD's top right corner: the floor number in three
// right-aligned digit cells followed by a small letter F, all in one colour.
// The game scene places it and hands it the floor every frame.
#pragma once

#include <memory>

#include "platform/simple_math.h"
#include "screens/hud/number_display.h"

class GqTexture;

class FloorGUI {
public:
    // Black, letter texture fetched, floor 0; the position is kept.
    void Init();
    // The centre of the first digit cell, in screen space.
    void SetPos(float x, float y) { position = {x, y}; }
    void SetFloor(int value) { floor = value; }
    void SetColour(float r, float g, float b, float a) { colour = {r, g, b, a}; }

    // Hands the floor, position, digit size and colour to the number.
    void UpdateNumber();
    void UpdateMatrix();
    void Draw();

    int GetFloor() const { return floor; }
    Float2 GetLetterPos() const { return letterPosition; }
    const std::shared_ptr<GqTexture>& GetLetterTexture() const { return letter; }

private:
    Float2 letterPosition;
    Matrix letterMatrix;
    std::shared_ptr<GqTexture> letter;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    int floor = 0;
    float size = 32.0f;  // the digits' width and height
    NumberDisplay number;
    Float2 position;
};
