// One cell of the floor as shown and walled: its picture and its collider
// come from the cell's tile code.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/collider.h"
#include "framework/sprite_shader.h"
#include "gameplay/floor/grid_pos.h"
#include "gameplay/floor/tile_code.h"
#include "gameplay/floor/wall_color.h"
#include "platform/simple_math.h"

class GqTexture;

class CMapChip {
public:
    CMapChip();
    // The collider points at the chip's own position.
    CMapChip(const CMapChip&) = delete;
    CMapChip& operator=(const CMapChip&) = delete;

    // Fetches the sheets, places the chip on cell (x, y) and switches its
    // collider off; the code and the wall flag stay.
    void Init(int x, int y);
    void SetType(TileCode code, bool registerCollider);
    void SetWallColor(WallColor colour) { wallColor = colour; }
    TileCode GetType() const { return code; }
    void Reset();

    void Update();
    void UpdateMatrix();
    void Draw();

    WallColor GetWallColor() const { return wallColor; }
    bool IsWall() const { return wallFlag != 0; }
    const SpriteRect& GetSourceRect() const { return source; }
    const CCollider& GetCollider() const { return collider; }
    CCollider& GetCollider() { return collider; }
    // The sheet Draw uses.
    GqTexture* GetSheet() const;

private:
    int cellX = 0;
    int cellY = 0;
    float position[2] = {0.0f, 0.0f};
    Matrix world;
    TileCode code = kTileEmpty;
    CCollider collider{false};
    std::uint8_t wallFlag = 0;
    std::shared_ptr<GqTexture> floorSheet;
    std::array<std::shared_ptr<GqTexture>, kWallColorCount> wallSheets;
    WallColor wallColor = kWallGreen;
    SpriteRect source{0, 0, 64, 64};
    Float4 colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// Every chip of a floor, indexed [row][column] as the generator grid.
using MapChipGrid = std::array<std::array<CMapChip, kGridSize>, kGridSize>;
