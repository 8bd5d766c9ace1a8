// The HP gauge at the top left of the HUD: a green bar for the HP over a red
// bar that jumps up with the HP and slides down behind it one HP a frame.
// The player pushes HP and maximum in every frame.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class HPBarGUI {
public:
    void Init();
    // A negative maximum is stored as 1.
    void SetMax(int max);
    // Clamped to 0 and to the maximum stored before.
    void SetHP(int hp);
    void SetPos(float x, float y) { position = {x, y}; }
    void UpdateVisible() { visible = hp > 0; }
    void UpdateMatrix();
    void Draw();

    int GetHP() const { return hp; }
    int GetMax() const { return maxHP; }
    int GetLaggingHP() const { return laggingHP; }
    bool IsVisible() const { return visible; }
    bool IsFalling() const { return falling; }
    int GetGreenLength() const { return greenLength; }
    int GetRedLength() const { return redLength; }

private:
    // The drawn length of a bar for a value; 0 while there is no maximum.
    int LengthOf(int value) const;

    std::shared_ptr<GqTexture> greenBar;
    std::shared_ptr<GqTexture> redBar;
    std::shared_ptr<GqTexture> blackPlate;
    std::shared_ptr<GqTexture> backPlate;
    std::shared_ptr<GqTexture> label;
    Matrix greenMatrix;
    Matrix redMatrix;
    Matrix blackMatrix;
    Matrix backMatrix;
    Float2 position;
    int hp = 0;
    int maxHP = 0;
    int laggingHP = 0;
    float fallStep = 0.0f;
    bool firstFrame = true;
    bool visible = true;
    bool falling = false;
    int fullLength = 350;
    int greenLength = 0;
    int redLength = 0;
};
