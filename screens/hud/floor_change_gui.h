// The floor banner: a large teal floor number with its letter F that sweeps
// once across the middle of the screen whenever a floor begins, braking to a
// crawl left of the centre and speeding off to the right. The map manager
// owns it and drives it.
#pragma once

#include <memory>

#include "platform/simple_math.h"
#include "screens/hud/number_display.h"

class GqTexture;

class FloorChangeGUI {
public:
    // Inactive, letter texture fetched, teal, floor 0, speed 40.
    void Init();
    void SetFloor(int value) { floor = value; }
    // (Re)starts the sweep from beyond the left edge, whatever its state.
    void Start();

    void Update();
    void UpdateMatrix();
    void Draw();

    bool IsActive() const { return active; }
    Float2 GetPos() const { return position; }
    float GetSpeed() const { return speed; }
    Float2 GetLetterPos() const { return letterPosition; }
    const std::shared_ptr<GqTexture>& GetLetterTexture() const { return letter; }

private:
    bool active = false;
    std::shared_ptr<GqTexture> letter;
    Float2 letterPosition;
    Matrix letterMatrix;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    float size = 128.0f;  // the digits' width and height and the letter's size
    int floor = 0;
    float speed = 0.0f;
    NumberDisplay number;
    Float2 position;  // centre of the first digit cell; y stays 0
};
