// One of the small explosions that burst all over the game-clear screen: after
// a random delay it loops for ever through one row of the explosion sheet,
// each burst at a new random place, row and size.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class CGameClearExplosion {
public:
    // Inactive, with a new place, row, size and a delay of 0 to 250 frames.
    void Init();
    void SetActive(bool on) { active = on; }
    void Update();
    void UpdateMatrix();
    void Draw() const;

    bool IsActive() const { return active; }
    Float2 GetPosition() const { return position; }
    int GetFrame() const { return frame; }
    int GetTick() const { return tick; }
    int GetRow() const { return row; }
    float GetScale() const { return scale; }

private:
    void PlaceNewBurst();

    Float2 position;
    Matrix matrix;
    std::shared_ptr<GqTexture> texture;
    int frame = 0;
    int lastFrame = 7;
    int tick = 0;  // negative while the first burst is delayed
    int ticksPerFrame = 6;
    bool active = false;
    int row = 0;  // texel y of the sheet row
    float scale = 1.0f;
    Matrix scaleMatrix;
};
