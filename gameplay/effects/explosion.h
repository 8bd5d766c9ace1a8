// A short sprite-sheet explosion at a world position: eight 64 × 64 cells in
// one row, six updates each. Enemies, bombs and the player own one and keep
// running it after they have died, so that it plays out.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class CExplosion {
public:
    // Idle, at (0, 0), with the default image and a half size of 32.
    void Init();
    // Starting again while playing restarts at the new position.
    void Start(float x, float y);
    // The same with the image of the player's death.
    void Start2(float x, float y);
    void SetSize(int value) { halfSize = value; }

    void Update();
    void UpdateMatrix();
    void Draw();

    bool IsPlaying() const { return playing; }
    int GetFrame() const { return frame; }
    bool IsOffScreen() const { return offScreen; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }
    Float2 GetPosition() const { return position; }

private:
    void Begin(float x, float y, const char* sheet);

    Float2 position;
    Matrix world;
    std::shared_ptr<GqTexture> texture;
    int frame = 0;
    int lastFrame = 7;
    int tick = 0;
    int ticksPerFrame = 6;
    bool playing = false;
    int halfSize = 32;
    bool offScreen = false;
};
