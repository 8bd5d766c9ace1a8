/*
 * Turns a cell's tile code into its picture, layer and collision data. LookUpTile picks the row in
 * one switch, and the helpers above it build that row from TileInfo's defaults, setting only what
 * differs. Rows are returned by value and nothing is kept between calls, so a caller may change
 * its copy.
 */
#include "gameplay/floor/tile_code.h"

#include "framework/collider.h"

namespace {

TileInfo WallPiece(int sourceX, int sourceY) {
    TileInfo info;
    info.sheet = TileSheet::Wall;
    info.sourceX = sourceX;
    info.sourceY = sourceY;
    info.layer = kLayerWall;
    info.setsWallFlag = true;
    info.collides = true;
    return info;
}

// Leaves setsWallFlag false, so the walls drawn from this sheet collide on the wall layer without
// setting the wall flag.
TileInfo FloorSheetPiece(int sourceX, int sourceY, std::uint32_t layer, bool collides) {
    TileInfo info;
    info.sheet = TileSheet::Floor;
    info.sourceX = sourceX;
    info.sourceY = sourceY;
    info.layer = layer;
    info.collides = collides;
    return info;
}

// Works on a copy of the row. A from of 98 gives the variant to two values in a hundred, 98 and
// 99; a from of 99 gives it to one.
TileInfo WithVariant(TileInfo info, int from, int x, int y) {
    info.variantFrom = from;
    info.variantX = x;
    info.variantY = y;
    return info;
}

}  // namespace

TileInfo LookUpTile(TileCode code) {
    switch (code) {
        case kTileEmpty: {
            TileInfo info;
            info.sheet = TileSheet::None;
            info.setsLayer = false;
                    return info;
        }
        case kTileWall: return WallPiece(64, 64);
        case kTileWallLeft: return WallPiece(0, 64);
        case kTileWallRight: return WallPiece(128, 64);
        case kTileWallTop: return WallPiece(64, 0);
        case kTileWallBottom: return WallPiece(64, 128);
        case kTileCornerTopLeft: return WallPiece(0, 0);
        case kTileCornerTopRight: return WallPiece(128, 0);
        case kTileCornerBottomLeft: return WallPiece(0, 128);
        case kTileCornerBottomRight: return WallPiece(128, 128);
        case kTileJunction1025: return WallPiece(0, 192);
        case kTileJunction2049: return WallPiece(128, 192);
        case kTileJunction4097: return WallPiece(0, 256);
        case kTileJunction8193: return WallPiece(128, 256);
        case kTileFloorWall32769:
            return WithVariant(FloorSheetPiece(0, 192, kLayerWall, true), 98, 64, 256);
        case kTileFloorWall65537: return FloorSheetPiece(64, 64, kLayerWall, true);
        case kTileRoomFloor: return WithVariant(FloorSheetPiece(0, 64, 0, false), 99, 0, 256);
        // Collides although bit 0 of 0x600000 is clear, so IsWallCode alone does not tell which
        // cells collide.
        case kTileCorridor: return FloorSheetPiece(128, 256, kLayerCorridor, true);
        default: return FloorSheetPiece(0, 0, 0, false);
    }
}
