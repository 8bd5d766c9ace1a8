// What each cell of a floor becomes: walls have bit 0 set, floors have it clear.
#pragma once

#include <cstdint>

using TileCode = int;

inline constexpr TileCode kTileEmpty = 0;
inline constexpr TileCode kTileWall = 1;
inline constexpr TileCode kTileWallLeft = 5;     // a room's left wall: floor to its right
inline constexpr TileCode kTileWallRight = 9;    // a room's right wall: floor to its left
inline constexpr TileCode kTileWallTop = 17;     // a room's top wall: floor below it
inline constexpr TileCode kTileWallBottom = 33;  // a room's bottom wall: floor above it
inline constexpr TileCode kTileCornerTopLeft = 65;
inline constexpr TileCode kTileCornerTopRight = 129;
inline constexpr TileCode kTileCornerBottomLeft = 257;
inline constexpr TileCode kTileCornerBottomRight = 513;
inline constexpr TileCode kTileJunction1025 = 1025;
inline constexpr TileCode kTileJunction2049 = 2049;
inline constexpr TileCode kTileJunction4097 = 4097;
inline constexpr TileCode kTileJunction8193 = 8193;
inline constexpr TileCode kTileFloorWall32769 = 32769;  // walls drawn from the floor sheet
inline constexpr TileCode kTileFloorWall65537 = 65537;
inline constexpr TileCode kTileRoomFloor = 0x200000;
inline constexpr TileCode kTileCorridor = 0x600000;

inline bool IsWallCode(TileCode code) { return (code & 1) != 0; }

// Which sheet a chip draws a code from.
enum class TileSheet { None, Floor, Wall };

// One row of the chip table: the picture and the collision of a code.
struct TileInfo {
    TileSheet sheet = TileSheet::Floor;
    int sourceX = 0;
    int sourceY = 0;
    // Another cell of the same sheet shown when the simple generator's value
    // mod 100 reaches variantFrom; -1 when the code has no variant.
    int variantFrom = -1;
    int variantX = 0;
    int variantY = 0;
    std::uint32_t layer = 0;
    bool setsLayer = true;   // code 0 leaves the layer as it was
    bool setsWallFlag = false;
    bool collides = false;
};

// The row for a code; a code outside the table gets the floor sheet's cell
// (0, 0) and no collision.
TileInfo LookUpTile(TileCode code);
