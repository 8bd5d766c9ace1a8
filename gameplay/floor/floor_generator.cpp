/*
 * Builds a floor as a chain of areas whose consecutive members are neighbours, so joining each one
 * to the next connects them all. For a random floor, SplitAreas fills the list, PlaceRooms picks a
 * room inside each area, PaintRooms writes the rooms to the grid, and ConnectRooms carves
 * corridors and doors before FixJunctions adds the walls. Each stage reads what the one before
 * left in the shared area list and grid, so the order is fixed. The fixed layouts supply areas and
 * rooms themselves and join in at the painting stage. The direction of the last cut is global
 * state that outlives any generator.
 */
#include "gameplay/floor/floor_generator.h"

#include <algorithm>

#include "framework/random.h"

namespace {

// Cut kinds: which part of the current rectangle is kept.
constexpr int kCutKeepLeft = 1;
constexpr int kCutKeepRight = 2;
constexpr int kCutKeepUpper = 3;
constexpr int kCutKeepLower = 4;

// Survives floors and games on purpose: the first cut of a floor may not undo
// the direction of the last cut of the floor before.
int g_lastCutCode = 0;

// Suppose the last cut kept the left part and handed over the right. Keeping the right part now
// would hand over the far left piece, which does not touch the area handed over before it, and the
// chain would break. The initial 0 matches no kind, so it forbids nothing.
bool UndoesLastCut(int code) {
    switch (code) {
        case kCutKeepLeft: return g_lastCutCode == kCutKeepRight;
        case kCutKeepRight: return g_lastCutCode == kCutKeepLeft;
        case kCutKeepUpper: return g_lastCutCode == kCutKeepLower;
        case kCutKeepLower: return g_lastCutCode == kCutKeepUpper;
        default: return false;
    }
}

AreaData Rect(int x, int y, int w, int h) {
    AreaData area;
    area.x = x;
    area.y = y;
    area.w = w;
    area.h = h;
    return area;
}

bool IsInGrid(int column, int row) { return column >= 0 && column < kGridSize && row >= 0 && row < kGridSize; }

// Corridors keep off the outermost rows and columns, so that every corridor
// cell has all eight neighbours for its wall pieces.
bool IsInsideBorder(int column, int row) {
    return column > 0 && column < kGridSize - 1 && row > 0 && row < kGridSize - 1;
}

AreaData FixedArea(int index, AreaData area, AreaData room) {
    area.index = index;
    area.roomX = room.x;
    area.roomY = room.y;
    area.roomW = room.w;
    area.roomH = room.h;
    return area;
}

}  // namespace

CFloorGenerator::CFloorGenerator(TileGrid& grid, std::vector<AreaData>& areas)
    : grid(grid), areas(areas) {}

int CFloorGenerator::GetLastCutCode() { return g_lastCutCode; }

void CFloorGenerator::SetLastCutCode(int code) { g_lastCutCode = code; }

int CFloorGenerator::Draw(int lo, int hi) {
    return random ? random(lo, hi) : GqRandom::GetInstance()->RandomInt(lo, hi);
}

// Sorting the bounds matters for small rectangles: a height of 24 gives Between(16, 8), which must
// reach the random source as 8 to 16.
int CFloorGenerator::Between(int a, int b) { return Draw(std::min(a, b), std::max(a, b)); }

void CFloorGenerator::ClearFloor() {
    areas.clear();
    for (auto& row : grid) row.fill(TileData{});
}

void CFloorGenerator::BuildRandomFloor() {
    do {
        // Splits again until there are at least three areas. A failure in ConnectRooms starts over
        // from the split, and the draws already used stay used, so retries also shape the result
        // of a seed.
        do {
            areas.clear();
            SplitAreas(Rect(0, 0, kGridSize, kGridSize));
        } while (areas.size() <= 2);
        PlaceRooms();
        PaintRooms();
    } while (!ConnectRooms());
}

// Each accepted cut hands one part over to the list and keeps cutting the
// other. A cut is never taken on the far side of the previous one along the
// same axis, so every area shares an edge with the next one of the list.
// The cut position is drawn from the other side's length (height for a
// vertical cut, width for a horizontal one); the floors are built that way.
void CFloorGenerator::SplitAreas(const AreaData& rect) {
    AreaData current = Rect(rect.x, rect.y, rect.w, rect.h);
    for (;;) {
        // Even a rejected cut uses up two draws, the coin and the position.
        const int coin = Draw(0, 1);
        const int x = current.x;
        const int y = current.y;
        const int w = current.w;
        const int h = current.h;
        int code = 0;
        AreaData kept;
        AreaData handedOver;
        if (coin == 0) {
            // In the full 80 × 80 grid m runs from 16 to 64. With h at 32 or less the draw cannot
            // exceed 16, so a vertical cut then ends the splitting.
            const int m = Between(16, h - 16);
            // One unusable draw ends the whole split, not just this attempt. The test leaves both
            // parts at least 17 wide, which PlaceRooms relies on to fit a room.
            if (m <= 16 || h <= 16 || w - m <= 16) break;
            const AreaData left = Rect(x, y, m, h);
            const AreaData right = Rect(x + m, y, w - m, h);
            // The larger part is kept for more cutting: m = 50 of 80 keeps the left 50 columns and
            // hands over the right 30. On a tie, as with m = 40, the right part is kept.
            code = m > w - m ? kCutKeepLeft : kCutKeepRight;
            kept = code == kCutKeepLeft ? left : right;
            handedOver = code == kCutKeepLeft ? right : left;
        } else {
            const int m = Between(16, w - 16);
            if (w <= 16 || m <= 16 || h - m <= 16) break;
            const AreaData upper = Rect(x, y, w, m);
            const AreaData lower = Rect(x, y + m, w, h - m);
            code = m > h - m ? kCutKeepUpper : kCutKeepLower;
            kept = code == kCutKeepUpper ? upper : lower;
            handedOver = code == kCutKeepUpper ? lower : upper;
        }
        // Nothing has been stored yet, so continuing simply draws a new coin and position for the
        // same rectangle.
        if (UndoesLastCut(code)) continue;
        g_lastCutCode = code;
        // The index equals the position in the list; ConnectRooms passes it on as the room index
        // of the doors.
        handedOver.index = static_cast<int>(areas.size());
        areas.push_back(handedOver);
        current = kept;
    }
    // The remainder closes the chain. It touches the last area handed over, because the two came
    // from the same cut.
    current.index = static_cast<int>(areas.size());
    areas.push_back(current);
}

void CFloorGenerator::PlaceRooms() {
    for (auto& row : grid) {
        for (TileData& cell : row) {
            cell.code = kTileEmpty;
            cell.corridor = 0;
        }
    }
    for (AreaData& area : areas) {
        // Offset and size are drawn so that the area's last columns stay free for connectors. In
        // an area 30 wide, dx = 5 starts the room at column 7 and allows widths of 12 to 19, so it
        // ends at column 25 at the latest, with 26 to 29 free. A 17-wide area can draw dx = −1,
        // which still leaves one free column on the left.
        const int dx = Between(0, area.w - 18);
        const int dy = Between(0, area.h - 18);
        area.roomX = area.x + 2 + dx;
        area.roomY = area.y + 2 + dy;
        area.roomW = Between(12, (area.w - 6) - dx);
        area.roomH = Between(12, (area.h - 6) - dy);
    }
}

void CFloorGenerator::PaintRooms() {
    for (const AreaData& area : areas) {
        const int lastColumn = area.roomX + area.roomW - 1;
        const int lastRow = area.roomY + area.roomH - 1;
        for (int row = area.roomY; row <= lastRow; ++row) {
            for (int column = area.roomX; column <= lastColumn; ++column) {
                const bool first = column == area.roomX;
                const bool last = column == lastColumn;
                TileCode code;
                if (row == area.roomY) {
                    code = first ? kTileCornerTopLeft : last ? kTileCornerTopRight : kTileWallTop;
                } else if (row == lastRow) {
                    code = first ? kTileCornerBottomLeft
                                 : last ? kTileCornerBottomRight : kTileWallBottom;
                } else {
                    code = first ? kTileWallLeft : last ? kTileWallRight : kTileRoomFloor;
                }
                Cell(column, row).code = code;
            }
        }
    }
}

// Overwrites whatever the cell held, which is how a run starting in a room's wall opens the door
// gap. The separate corridor flag lets FixJunctions still find the cell if its code is replaced.
void CFloorGenerator::MakeCorridor(int column, int row) {
    if (!IsInsideBorder(column, row)) {
        corridorsInside = false;
        return;
    }
    TileData& cell = Cell(column, row);
    cell.code = kTileCorridor;
    cell.corridor = 1;
}

// Compares edge lines only, without checking that the areas overlap along them. That suits
// consecutive areas, which are cut from one rectangle. With a.x = 20 and b spanning columns 0 to
// 19, b lies to the left, so the door goes in a's left wall.
DoorSide CFloorGenerator::FacingSide(const AreaData& a, const AreaData& b) {
    if (a.x == b.x + b.w) return kDoorLeft;
    if (a.x + a.w - 1 == b.x - 1) return kDoorRight;
    if (a.y == b.y + b.h) return kDoorTop;
    if (a.y + a.h - 1 == b.y - 1) return kDoorBottom;
    return -1;
}

int CFloorGenerator::MakeDoorAndRun(const AreaData& a, DoorSide side, int roomIndex) {
    if (side == kDoorLeft || side == kDoorRight) {
        // Keeps the door at least two cells from the room's corners, so the pieces fitted beside
        // the gap do not replace a corner. A room at row 2 with height 10 has corners in rows 2
        // and 11 and takes doors in rows 4 to 9.
        const int row = Between(a.roomY + 2, a.roomY + a.roomH - 3);
        const int door = side == kDoorLeft ? a.roomX : a.roomX + a.roomW - 1;
        pendingDoors.push_back({door, row, roomIndex, side});
        const int end = side == kDoorLeft ? a.x : a.x + a.w - 1;
        for (int column = std::min(door, end); column <= std::max(door, end); ++column)
            MakeCorridor(column, row);
        return row;
    }
    const int column = Between(a.roomX + 2, a.roomX + a.roomW - 3);
    const int door = side == kDoorTop ? a.roomY : a.roomY + a.roomH - 1;
    pendingDoors.push_back({column, door, roomIndex, side});
    const int end = side == kDoorTop ? a.y : a.y + a.h - 1;
    for (int row = std::min(door, end); row <= std::max(door, end); ++row) MakeCorridor(column, row);
    return column;
}

// The connector joins the end of the previous area's run, found on the
// previous area's edge line, to this area's door line. It runs along the last
// column or row of whichever area lies left or above, where no room reaches.
void CFloorGenerator::ConnectToPredecessor(const AreaData& previous, DoorSide side, int doorLine) {
    const bool alongColumn = side == kDoorLeft || side == kDoorRight;
    int searchLine = 0;
    int drawLine = 0;
    switch (side) {
        case kDoorLeft: searchLine = drawLine = previous.x + previous.w - 1; break;
        case kDoorRight:
            // The previous area lies to the right here, so its run ends in its first column. The
            // connector goes one column further left, into this area's last column, where the new
            // run ends.
            searchLine = previous.x;
            drawLine = previous.x - 1;
            break;
        case kDoorTop: searchLine = drawLine = previous.y + previous.h - 1; break;
        default:
            searchLine = previous.y;
            drawLine = previous.y - 1;
            break;
    }
    const int from = alongColumn ? previous.y : previous.x;
    const int length = alongColumn ? previous.h : previous.w;
    for (int i = from; i < from + length; ++i) {
        const int column = alongColumn ? searchLine : i;
        const int row = alongColumn ? i : searchLine;
        if (!IsInGrid(column, row) || Cell(column, row).code != kTileCorridor) continue;
        for (int j = std::min(i, doorLine); j <= std::max(i, doorLine); ++j) {
            if (alongColumn)
                MakeCorridor(drawLine, j);
            else
                MakeCorridor(j, drawLine);
        }
        // The first corridor cell found on the line decides the connector; later ones are ignored.
        return;
    }
}

bool CFloorGenerator::ConnectRooms() {
    pendingDoors.clear();
    corridorsInside = true;
    const int count = static_cast<int>(areas.size());
    for (int i = 0; i < count; ++i) {
        const AreaData& area = areas[i];
        if (i > 0) {
            const AreaData& previous = areas[i - 1];
            const DoorSide side = FacingSide(area, previous);
            if (side >= 0) {
                // Both doors of a corridor carry the index of the earlier room: this one takes
                // previous.index, and the door at the other end got the same value in the pass
                // before. They therefore depend on the same room.
                const int doorLine = MakeDoorAndRun(area, side, previous.index);
                ConnectToPredecessor(previous, side, doorLine);
            }
        }
        if (i + 1 < count) {
            const DoorSide side = FacingSide(area, areas[i + 1]);
            if (side >= 0) MakeDoorAndRun(area, side, area.index);
        }
    }
    if (!corridorsInside) return false;
    if (addDoor) {
        for (const Door& door : pendingDoors) addDoor(door.column, door.row, door.roomIndex, door.side);
    }
    // Has to wait until all corridors are carved, because bends are recognised by their corridor
    // neighbours.
    FixJunctions();
    return true;
}

// Fits wall pieces around every corridor cell, row by row; later cells see
// what earlier ones wrote. The pieces beside a door gap come from the room
// floor next to the gap; bends get their outer corner and inner junction.
void CFloorGenerator::FixJunctions() {
    for (int y = 0; y < kGridSize; ++y) {
        for (int x = 0; x < kGridSize; ++x) {
            // The border test also keeps the eight references below inside the grid.
            if (!grid[y][x].corridor || !IsInsideBorder(x, y)) continue;
            // These are references, so a piece written by one test is what the following tests
            // see. Beside a door gap, the new pieces above and below can no longer count as
            // corridor in the bend tests.
            TileCode& up = grid[y - 1][x].code;
            TileCode& down = grid[y + 1][x].code;
            TileCode& left = grid[y][x - 1].code;
            TileCode& right = grid[y][x + 1].code;
            TileCode& upLeft = grid[y - 1][x - 1].code;
            TileCode& upRight = grid[y - 1][x + 1].code;
            TileCode& downLeft = grid[y + 1][x - 1].code;
            TileCode& downRight = grid[y + 1][x + 1].code;

            bool besideFloor = false;
            // A floor cell to the left or right means this cell is a gap in a side wall, so the
            // wall tiles above and below it are replaced.
            const bool leftFloor = left == kTileRoomFloor;
            const bool rightFloor = right == kTileRoomFloor;
            if (leftFloor) {
                up = kTileJunction4097;
                down = kTileJunction1025;
                besideFloor = true;
            }
            if (rightFloor) {
                up = kTileJunction8193;
                down = kTileJunction2049;
                besideFloor = true;
            } else if (!leftFloor && up == kTileRoomFloor) {
                left = kTileJunction2049;
                right = kTileJunction1025;
                besideFloor = true;
            }
            if (down == kTileRoomFloor) {
                left = kTileJunction8193;
                right = kTileJunction4097;
                besideFloor = true;
            }

            // Bend pieces overwrite without looking. In a bend from above to the left, upLeft
            // often holds kTileWallLeft already, written for the corridor cell above, and must
            // give way to the junction.
            if (up == kTileCorridor && left == kTileCorridor) {
                upLeft = kTileJunction8193;
                downRight = kTileCornerBottomRight;
            }
            if (up == kTileCorridor && right == kTileCorridor) {
                upRight = kTileJunction4097;
                downLeft = kTileCornerBottomLeft;
            }
            if (down == kTileCorridor && left == kTileCorridor) {
                upRight = kTileCornerTopRight;
                downLeft = kTileJunction2049;
            }
            if (down == kTileCorridor && right == kTileCorridor) {
                upLeft = kTileCornerTopLeft;
                downRight = kTileJunction1025;
            }

            // Straight walls fill empty cells only, so they spare corridors, room walls and the
            // bend pieces placed before.
            if (!besideFloor) {
                if (up == kTileEmpty) up = kTileWallTop;
                if (down == kTileEmpty) down = kTileWallBottom;
                if (left == kTileEmpty) left = kTileWallLeft;
                if (right == kTileEmpty) right = kTileWallRight;
            }
        }
    }
}

// Skips PlaceRooms, which would draw new rooms over the given ones. Door positions are still drawn
// at random, so even a fixed floor varies within its rooms' walls.
void CFloorGenerator::LayOutFixed(const std::array<AreaData, 4>& layout) {
    areas.assign(layout.begin(), layout.end());
    PaintRooms();
    ConnectRooms();  // the fixed areas keep their corridors off the border
}

// Four full-height strips side by side, so the doors all sit in left and right walls. Rooms 1 and
// 2 start at rows 2 and 50, which makes the connector between them a long vertical run in column
// 39.
void CFloorGenerator::LayOutFirstFloor() {
    LayOutFixed({FixedArea(0, Rect(0, 0, 20, 80), Rect(2, 2, 10, 10)),
                 FixedArea(1, Rect(20, 0, 20, 80), Rect(22, 2, 13, 13)),
                 FixedArea(2, Rect(40, 0, 20, 80), Rect(42, 50, 10, 10)),
                 FixedArea(3, Rect(60, 0, 20, 80), Rect(62, 50, 10, 10))});
}

// The last two areas are stacked, so room 2 gets a door in its bottom wall, room 3 one in its top
// wall, and their connector runs along row 39.
void CFloorGenerator::LayOutSpecialFloor() {
    LayOutFixed({FixedArea(0, Rect(0, 0, 20, 80), Rect(2, 2, 10, 10)),
                 FixedArea(1, Rect(20, 0, 40, 80), Rect(22, 2, 30, 30)),
                 FixedArea(2, Rect(60, 0, 20, 40), Rect(62, 2, 10, 10)),
                 FixedArea(3, Rect(60, 40, 20, 40), Rect(62, 42, 10, 10))});
}

// The room's wall ring may lie on the grid's border here, because no corridor is carved and
// FixJunctions does not run.
void CFloorGenerator::LayOutSingleRoom() {
    areas.assign(1, FixedArea(0, Rect(0, 0, kGridSize, kGridSize), Rect(0, 0, 20, 20)));
    PaintRooms();
}
