/*
 * Lays out floors on an 80 by 80 grid and judges them cell by cell. FloorFixture owns the grid,
 * the areas and the recorded doors, and feeds the generator seeded or scripted draws.
 * CheckRandomAreasAndRooms judges the split and the rooms, CheckConnectedFloor the corridors,
 * doors and walls; both return the first fault as text, or an empty string. Smaller tests script a
 * few draws to pin down one rule, and the catalog tests compare whole floors with stored text. The
 * last cut code is static and survives Reset, so the split tests set it back to 0 themselves.
 */
#include "gameplay/floor/floor_generator.h"

#include "framework/random.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// One call of the door sink. The order of the calls matters, because CheckConnectedFloor takes
// entries 2i and 2i + 1 as the two ends of corridor i.
struct DoorRecord {
    int column = 0;
    int row = 0;
    int roomIndex = 0;
    DoorSide side = 0;
};

// Hands out scripted values first, then falls back to a seeded source, and
// records every draw's bounds.
struct ScriptedRandom {
    std::deque<int> script;
    std::vector<std::pair<int, int>> calls;

    int Draw(int lo, int hi) {
        // Recorded before the script is looked at, so fallback draws appear in calls too. A
        // scripted value outside its bounds fails the test but is still returned, so the generator
        // runs on.
        calls.emplace_back(lo, hi);
        if (script.empty()) return GqRandom::GetInstance()->RandomInt(lo, hi);
        const int value = script.front();
        script.pop_front();
        EXPECT_LE(lo, value);
        EXPECT_LE(value, hi);
        return value;
    }
};

class FloorFixture {
public:
    // The generator is built on grid and areas, so both are declared before it. The sink captures
    // this, so a fixture must stay where it was built.
    FloorFixture() : grid(std::make_unique<TileGrid>()), generator(*grid, areas) {
        generator.SetDoorSink([this](int column, int row, int roomIndex, DoorSide side) {
            doors.push_back({column, row, roomIndex, side});
        });
    }

    // The game's own source, seeded.
    void UseSeed(std::uint32_t seed) {
        GqRandom::GetInstance()->Seed(seed);
        generator.SetRandomSource(nullptr);
    }

    std::shared_ptr<ScriptedRandom> UseScript(std::deque<int> script) {
        // The lambda shares ownership with the caller, so the generator can go on drawing when a
        // test ignores the returned pointer. The seed makes the draws beyond the script the same
        // in every run.
        auto scripted = std::make_shared<ScriptedRandom>();
        scripted->script = std::move(script);
        GqRandom::GetInstance()->Seed(7);
        generator.SetRandomSource([scripted](int lo, int hi) { return scripted->Draw(lo, hi); });
        return scripted;
    }

    void Reset() {
        // The recorded doors belong to the fixture, so they are emptied here. Otherwise the doors
        // of two floors would pile up and the count in CheckConnectedFloor would be wrong.
        generator.ClearFloor();
        doors.clear();
    }

    const TileData& At(int column, int row) const { return (*grid)[row][column]; }

    std::unique_ptr<TileGrid> grid;
    std::vector<AreaData> areas;
    std::vector<DoorRecord> doors;
    CFloorGenerator generator;
};

// On the given wall of the room, two cells or more from its corners.
bool OnRoomWall(const AreaData& a, int column, int row, DoorSide side) {
    const int lastColumn = a.roomX + a.roomW - 1;
    const int lastRow = a.roomY + a.roomH - 1;
    // A room 12 wide at column 3 ends at column 14, so its top wall may have a door from column 5
    // to 12. With a door at 5, the junction piece lies at 4 and the corner piece keeps column 3.
    const bool innerRow = row >= a.roomY + 2 && row <= lastRow - 2;
    const bool innerColumn = column >= a.roomX + 2 && column <= lastColumn - 2;
    switch (side) {
        case kDoorLeft: return column == a.roomX && innerRow;
        case kDoorRight: return column == lastColumn && innerRow;
        case kDoorTop: return row == a.roomY && innerColumn;
        case kDoorBottom: return row == lastRow && innerColumn;
        default: return false;
    }
}

// Areas i and i + 1 touch along a whole shared stretch of edge.
bool ShareAnEdge(const AreaData& a, const AreaData& b) {
    const bool sideBySide = a.x + a.w == b.x || b.x + b.w == a.x;
    const bool stacked = a.y + a.h == b.y || b.y + b.h == a.y;
    // The comparison is strict, so areas that meet only at a corner do not count: rows 0 to 40 and
    // 40 to 80 give 40 < 40, which is false.
    const bool rowsOverlap = std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
    const bool columnsOverlap = std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w);
    return (sideBySide && rowsOverlap) || (stacked && columnsOverlap);
}

bool Walkable(TileCode code) { return code == kTileRoomFloor || code == kTileCorridor; }

// Cells reachable over room floor and corridor from a start cell, flat by row.
std::vector<char> FloodFrom(const FloorFixture& f, int column, int row) {
    std::vector<char> seen(kGridSize * kGridSize, 0);
    std::vector<int> open{row * kGridSize + column};
    // A cell is marked when it is put on the stack, not when it is taken off, so it enters only
    // once and the loop ends. Cell (5, 3) is stored as 3 * 80 + 5 = 245. The start cell itself is
    // not tested for being walkable.
    seen[open.back()] = 1;
    while (!open.empty()) {
        const int cell = open.back();
        open.pop_back();
        const int x = cell % kGridSize;
        const int y = cell / kGridSize;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (nx < 0 || ny < 0 || nx >= kGridSize || ny >= kGridSize) continue;
            const int next = ny * kGridSize + nx;
            if (seen[next] || !Walkable(f.At(nx, ny).code)) continue;
            seen[next] = 1;
            open.push_back(next);
        }
    }
    return seen;
}

// The gate stands on the last room's centre cell, the player starts on the
// first room's.
std::pair<int, int> CentreCell(const AreaData& a) {
    return {a.roomX + a.roomW / 2, a.roomY + a.roomH / 2};
}

// Everything that must hold for every laid-out floor, random or fixed; the
// first failure is returned as text.
std::string CheckConnectedFloor(const FloorFixture& f) {
    std::ostringstream fail;
    const int count = static_cast<int>(f.areas.size());
    // A chain of 4 areas has 3 corridors and so 6 doors. This has to be settled first, because the
    // loop below reads entries 2i and 2i + 1 without a bounds check.
    if (static_cast<int>(f.doors.size()) != 2 * (count - 1)) {
        fail << f.doors.size() << " doors for " << count << " areas";
        return fail.str();
    }
    for (int i = 0; i + 1 < count; ++i) {
        // The corridor between areas i and i + 1: one door in each room, both
        // carrying index i.
        const DoorRecord& near = f.doors[2 * i];
        const DoorRecord& far = f.doors[2 * i + 1];
        const AreaData& a = f.areas[i];
        const AreaData& b = f.areas[i + 1];
        if (near.roomIndex != i || far.roomIndex != i) {
            fail << "corridor " << i << " doors carry " << near.roomIndex << "," << far.roomIndex;
            return fail.str();
        }
        // Both doors carry index i, but the far one stands in room i + 1, so it is held against
        // the walls of b.
        if (!OnRoomWall(a, near.column, near.row, near.side) ||
            !OnRoomWall(b, far.column, far.row, far.side)) {
            fail << "corridor " << i << " door off its room wall";
            return fail.str();
        }
    }
    for (const DoorRecord& door : f.doors) {
        const int x = door.column;
        const int y = door.row;
        if (f.At(x, y).code != kTileCorridor || !f.At(x, y).corridor) {
            fail << "door (" << x << "," << y << ") not on corridor";
            return fail.str();
        }
        // The wall pieces that close the gap beside each door.
        std::pair<TileCode, TileCode> expected;
        std::pair<TileCode, TileCode> actual;
        // Compares the door's two neighbours along its wall: above and below for a left or right
        // wall, left and right for a top or bottom one. OnRoomWall has already placed the door two
        // cells from the corners, so these neighbours are on the grid and are not corner cells.
        switch (door.side) {
            case kDoorLeft:
                expected = {kTileJunction8193, kTileJunction2049};
                actual = {f.At(x, y - 1).code, f.At(x, y + 1).code};
                break;
            case kDoorRight:
                expected = {kTileJunction4097, kTileJunction1025};
                actual = {f.At(x, y - 1).code, f.At(x, y + 1).code};
                break;
            case kDoorTop:
                expected = {kTileJunction8193, kTileJunction4097};
                actual = {f.At(x - 1, y).code, f.At(x + 1, y).code};
                break;
            default:
                expected = {kTileJunction2049, kTileJunction1025};
                actual = {f.At(x - 1, y).code, f.At(x + 1, y).code};
                break;
        }
        if (actual != expected) {
            fail << "door (" << x << "," << y << ") side " << door.side << " beside " << actual.first
                 << "/" << actual.second;
            return fail.str();
        }
    }
    // Which cells lie in a room, and which are doors.
    std::vector<char> inRoom(kGridSize * kGridSize, 0);
    for (const AreaData& a : f.areas)
        for (int y = a.roomY; y < a.roomY + a.roomH; ++y)
            for (int x = a.roomX; x < a.roomX + a.roomW; ++x) inRoom[y * kGridSize + x] = 1;
    // A door cell is a corridor cell within its room's rectangle. It is taken out here so that the
    // test for corridors inside rooms below reports only the others.
    for (const DoorRecord& door : f.doors) inRoom[door.row * kGridSize + door.column] = 0;
    for (int y = 0; y < kGridSize; ++y) {
        for (int x = 0; x < kGridSize; ++x) {
            if (!f.At(x, y).corridor) continue;
            if (x == 0 || y == 0 || x == kGridSize - 1 || y == kGridSize - 1) {
                fail << "corridor on the border at (" << x << "," << y << ")";
                return fail.str();
            }
            // The corridor flag and the tile code are separate fields, so a wall piece could
            // replace the code and leave the flag standing. Walkable goes by the code, and such a
            // cell would block the way.
            if (f.At(x, y).code != kTileCorridor) {
                fail << "corridor cell (" << x << "," << y << ") rewritten to " << f.At(x, y).code;
                return fail.str();
            }
            if (inRoom[y * kGridSize + x]) {
                fail << "corridor (" << x << "," << y << ") inside a room";
                return fail.str();
            }
        }
    }
    const auto [startX, startY] = CentreCell(f.areas.front());
    const auto reached = FloodFrom(f, startX, startY);
    for (const AreaData& a : f.areas) {
        const auto [cx, cy] = CentreCell(a);
        if (!reached[cy * kGridSize + cx]) {
            fail << "room " << a.index << " not reachable from room 0";
            return fail.str();
        }
    }
    return {};
}

std::string CheckRandomAreasAndRooms(const FloorFixture& f) {
    std::ostringstream fail;
    if (f.areas.size() < 3) return "fewer than three areas";
    // Holds the index of the area that covers a cell, or -1. A second claim on a cell is an
    // overlap, and a -1 left at the end is a gap, so passing both checks means that the areas tile
    // the grid exactly.
    std::vector<int> owner(kGridSize * kGridSize, -1);
    for (const AreaData& a : f.areas) {
        // A cut that leaves a part of 16 cells is refused, so 17 is the smallest side an area can
        // have.
        if (a.w < 17 || a.h < 17) {
            fail << "area " << a.index << " is " << a.w << "x" << a.h;
            return fail.str();
        }
        for (int y = a.y; y < a.y + a.h; ++y) {
            for (int x = a.x; x < a.x + a.w; ++x) {
                if (x < 0 || y < 0 || x >= kGridSize || y >= kGridSize) return "area off the grid";
                int& cell = owner[y * kGridSize + x];
                if (cell >= 0) {
                    fail << "areas " << cell << " and " << a.index << " overlap";
                    return fail.str();
                }
                cell = a.index;
            }
        }
        // At least one cell in front of the room and three behind it, the
        // area's last column and row among them.
        if (a.roomX < a.x + 1 || a.roomY < a.y + 1 || a.roomX + a.roomW - 1 > a.x + a.w - 4 ||
            a.roomY + a.roomH - 1 > a.y + a.h - 4) {
            fail << "room " << a.index << " outside its margins";
            return fail.str();
        }
        // A 17-cell area gives a room of 11 when the room starts 2 cells in;
        // BoundsOfTheRoomDrawsArePutInOrder works this out.
        if (a.roomW < 11 || a.roomH < 11) {
            fail << "room " << a.index << " is " << a.roomW << "x" << a.roomH;
            return fail.str();
        }
    }
    if (std::count(owner.begin(), owner.end(), -1) != 0) return "cells left outside every area";
    for (size_t i = 0; i < f.areas.size(); ++i) {
        if (f.areas[i].index != static_cast<int>(i)) return "index out of chain order";
        if (i > 0 && !ShareAnEdge(f.areas[i - 1], f.areas[i])) {
            fail << "areas " << i - 1 << " and " << i << " share no edge";
            return fail.str();
        }
    }
    return {};
}

TEST(FloorGenerator, TenThousandRandomFloorsAreWellFormed) {
    FloorFixture f;
    for (std::uint32_t seed = 1; seed <= 10000; ++seed) {
        // Reset keeps the last cut code, so the first cut of a floor also depends on the floor
        // before it. A seed that fails here may give another floor when it is run alone.
        f.Reset();
        f.UseSeed(seed);
        f.generator.BuildRandomFloor();
        const std::string areasFault = CheckRandomAreasAndRooms(f);
        ASSERT_EQ(areasFault, "") << "seed " << seed;
        const std::string floorFault = CheckConnectedFloor(f);
        ASSERT_EQ(floorFault, "") << "seed " << seed;
    }
}

TEST(FloorGenerator, FixedLayoutsAreConnected) {
    FloorFixture f;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        for (int layout = 0; layout < 2; ++layout) {
            f.Reset();
            f.UseSeed(seed);
            if (layout == 0)
                f.generator.LayOutFirstFloor();
            else
                f.generator.LayOutSpecialFloor();
            ASSERT_EQ(f.areas.size(), 4u);
            // Only the rules for corridors and doors are applied; the sizes and margins in
            // CheckRandomAreasAndRooms are asked of random floors alone.
            const std::string fault = CheckConnectedFloor(f);
            ASSERT_EQ(fault, "") << "layout " << layout << " seed " << seed;
        }
    }
}

AreaData Area(int index, int x, int y, int w, int h, int roomX, int roomY, int roomW, int roomH) {
    AreaData a;
    a.index = index;
    a.x = x;
    a.y = y;
    a.w = w;
    a.h = h;
    a.roomX = roomX;
    a.roomY = roomY;
    a.roomW = roomW;
    a.roomH = roomH;
    return a;
}

bool AnyCorridorOnTheBorder(const FloorFixture& f) {
    for (int i = 0; i < kGridSize; ++i) {
        for (auto [column, row] : {std::pair{i, 0}, {i, kGridSize - 1}, {0, i}, {kGridSize - 1, i}}) {
            if (f.At(column, row).corridor || f.At(column, row).code == kTileCorridor) return true;
        }
    }
    return false;
}

// No chain the split makes leads a corridor onto the grid's outermost cells,
// but the rule holds in every build whatever the areas: such a corridor is
// not made, and the floor reports it instead of handing over its doors.
TEST(FloorGenerator, CorridorsThatWouldReachTheBorderAreNotMade) {
    // In the first case area 0 is nothing but column 0, so a door of its room could only stand on
    // the border. The other two cases do the same with column 79 and row 79. Painting comes first,
    // as the rooms must be on the grid before they are connected.
    struct Case {
        const char* name;
        std::vector<AreaData> areas;
    };
    const Case cases[] = {
        {"a one-cell strip along the left edge",
         {Area(0, 0, 0, 1, 80, 0, 2, 1, 12), Area(1, 1, 0, 40, 80, 3, 2, 12, 12)}},
        {"a one-cell strip along the right edge",
         {Area(0, 0, 0, 79, 80, 2, 2, 12, 12), Area(1, 79, 0, 1, 80, 79, 2, 1, 12)}},
        {"a strip along the bottom edge",
         {Area(0, 0, 0, 80, 79, 2, 2, 12, 12), Area(1, 0, 79, 80, 1, 2, 79, 12, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloorFixture f;
        f.areas = c.areas;
        f.generator.PaintRooms();
        EXPECT_FALSE(f.generator.ConnectRooms());
        EXPECT_FALSE(AnyCorridorOnTheBorder(f));
        EXPECT_TRUE(f.doors.empty());
    }
    // Wall pieces are fitted only around corridor cells inside the border.
    FloorFixture f;
    for (auto [column, row] : {std::pair{0, 40}, {kGridSize - 1, kGridSize - 1}, {40, 0}}) {
        (*f.grid)[row][column].code = kTileCorridor;
        (*f.grid)[row][column].corridor = 1;
    }
    // The marked cells are (0, 40), (79, 79) and (40, 0). Their neighbours inside the grid must
    // stay empty, which shows that border cells are passed over and not merely fitted on one side.
    f.generator.FixJunctions();
    EXPECT_EQ(f.At(1, 40).code, kTileEmpty);
    EXPECT_EQ(f.At(kGridSize - 2, kGridSize - 1).code, kTileEmpty);
    EXPECT_EQ(f.At(40, 1).code, kTileEmpty);
}

TEST(FloorGenerator, SingleRoomLayoutIsOnePaintedRoomWithoutCorridors) {
    FloorFixture f;
    f.UseScript({});
    f.generator.LayOutSingleRoom();
    ASSERT_EQ(f.areas.size(), 1u);
    EXPECT_TRUE(f.doors.empty());
    // The corner pieces at (0, 0) and (19, 19) fix the room at 20 by 20 cells, and the empty cell
    // in column 20 shows that nothing is painted beyond it.
    EXPECT_EQ(f.At(0, 0).code, kTileCornerTopLeft);
    EXPECT_EQ(f.At(19, 19).code, kTileCornerBottomRight);
    EXPECT_EQ(f.At(3, 3).code, kTileRoomFloor);
    EXPECT_EQ(f.At(20, 5).code, kTileEmpty);
    for (const auto& row : *f.grid)
        for (const TileData& cell : row) EXPECT_FALSE(cell.corridor);
}


// The rectangle of an area as one comparable value.
std::array<int, 4> Bounds(const AreaData& a) { return {a.x, a.y, a.w, a.h}; }

AreaData WholeGrid() {
    AreaData rect;
    rect.w = kGridSize;
    rect.h = kGridSize;
    return rect;
}

class FloorSplit : public ::testing::Test {
protected:
    void SetUp() override { CFloorGenerator::SetLastCutCode(0); }
    void TearDown() override { CFloorGenerator::SetLastCutCode(0); }
    FloorFixture f;
};

TEST_F(FloorSplit, AFirstCutThatLeavesOneAreaIsDrawnAgain) {
    // Coin 0 cuts vertically, coin 1 horizontally; 16 and 64 leave a part of
    // 16 cells, so the grid stays whole and the floor is split again.
    for (int coin : {0, 1}) {
        // The first cut is drawn between 16 and 80 - 16 = 64, so these are its two ends: 16 leaves
        // a first part of 16 cells, and 64 leaves a second one of 80 - 64 = 16. The script is then
        // used up, and the third recorded draw is the coin of the new split.
        for (int m : {16, 64}) {
            f.Reset();
            auto scripted = f.UseScript({coin, m});
            f.generator.BuildRandomFloor();
            ASSERT_GE(scripted->calls.size(), 3u);
            EXPECT_EQ(scripted->calls[1], std::make_pair(16, 64));
            EXPECT_EQ(scripted->calls[2], std::make_pair(0, 1)) << "a new split starts";
            EXPECT_GE(f.areas.size(), 3u);
            EXPECT_EQ(f.areas.front().index, 0);
        }
    }
}

TEST_F(FloorSplit, EqualPartsKeepTheRightOrLowerPart) {
    // The cut at 40 gives two parts of 40, so the tie rule decides: the right part is kept and the
    // left one is handed on to be split. The second pair of draws cuts that part at 16, which is
    // refused and ends the split. The part handed on last stands first in the list, before the
    // kept one.
    f.UseScript({0, 40, 0, 16});
    f.generator.SplitAreas(WholeGrid());
    ASSERT_EQ(f.areas.size(), 2u);
    EXPECT_EQ(Bounds(f.areas[0]), (std::array<int, 4>{0, 0, 40, 80}));
    EXPECT_EQ(Bounds(f.areas[1]), (std::array<int, 4>{40, 0, 40, 80}));
    EXPECT_EQ(CFloorGenerator::GetLastCutCode(), 2);

    f.Reset();
    CFloorGenerator::SetLastCutCode(0);
    f.UseScript({1, 40, 1, 16});
    f.generator.SplitAreas(WholeGrid());
    ASSERT_EQ(f.areas.size(), 2u);
    EXPECT_EQ(Bounds(f.areas[0]), (std::array<int, 4>{0, 0, 80, 40}));
    EXPECT_EQ(Bounds(f.areas[1]), (std::array<int, 4>{0, 40, 80, 40}));
    EXPECT_EQ(f.areas[1].index, 1);
    EXPECT_EQ(CFloorGenerator::GetLastCutCode(), 4);
}

TEST_F(FloorSplit, ACutAgainstTheLastOneIsDrawnAgainEvenOnTheNextFloor) {
    // Left 50 > right 30: keep the left part, hand over the right one (code 1).
    f.UseScript({0, 50, 1, 16});
    // The larger part is kept and the smaller one goes on: here the right part, 30 wide from
    // column 50. Its next cut at row 16 leaves 16 rows and ends the split.
    f.generator.SplitAreas(WholeGrid());
    ASSERT_EQ(f.areas.size(), 2u);
    EXPECT_EQ(Bounds(f.areas[0]), (std::array<int, 4>{50, 0, 30, 80}));
    EXPECT_EQ(CFloorGenerator::GetLastCutCode(), 1);

    // A new floor: keeping the right part (30 < 50) would undo that cut, so it
    // is drawn again on the same rectangle; a horizontal cut is allowed.
    f.Reset();
    // The first pair cuts at column 30 and would keep the right part, the reverse of code 1, so it
    // is thrown away. The second pair cuts the whole grid at row 30 and keeps the lower 50 rows.
    // The last pair leaves a 16-cell part and ends the split, which makes six draws. Had the
    // 30-wide part been taken instead, the fourth draw would have had the bounds 14 and 16.
    auto scripted = f.UseScript({0, 30, 1, 30, 0, 16});
    f.generator.SplitAreas(WholeGrid());
    ASSERT_EQ(scripted->calls.size(), 6u);
    EXPECT_EQ(scripted->calls[3], std::make_pair(16, 64)) << "same rectangle as the discarded cut";
    ASSERT_EQ(f.areas.size(), 2u);
    EXPECT_EQ(Bounds(f.areas[0]), (std::array<int, 4>{0, 0, 80, 30}));
    EXPECT_EQ(Bounds(f.areas[1]), (std::array<int, 4>{0, 30, 80, 50}));
    EXPECT_EQ(CFloorGenerator::GetLastCutCode(), 4);

    // Clearing the floor keeps the code as well.
    f.Reset();
    EXPECT_EQ(CFloorGenerator::GetLastCutCode(), 4);
}

// Both parts need 17 cells, so 34 is the shortest side that can be cut, and 32 is the largest size
// tried here. The test walks through every position that can be drawn, and the split must end
// after one coin and one position with the rectangle untouched.
TEST_F(FloorSplit, ARectangleThirtyTwoCellsAcrossOrLessIsNeverCut) {
    for (int size : {17, 24, 32}) {
        for (bool narrow : {true, false}) {
            AreaData rect = WholeGrid();
            (narrow ? rect.w : rect.h) = size;
            for (int coin : {0, 1}) {
                // The cut position comes from the other side's length.
                const int across = coin == 0 ? rect.h : rect.w;
                // With 17 cells the ends are 16 and 17 - 16 = 1, the wrong way round, so they are
                // put in order to give 1 to 16. With 80 cells they are 16 and 64.
                const int lo = std::min(16, across - 16);
                const int hi = std::max(16, across - 16);
                for (int m = lo; m <= hi; ++m) {
                    f.Reset();
                    auto scripted = f.UseScript({coin, m});
                    f.generator.SplitAreas(rect);
                    ASSERT_EQ(f.areas.size(), 1u) << size << " coin " << coin << " m " << m;
                    EXPECT_EQ(scripted->calls.size(), 2u);
                    EXPECT_EQ(Bounds(f.areas[0]), Bounds(rect));
                }
            }
        }
    }
}

TEST(FloorRooms, BoundsOfTheRoomDrawsArePutInOrder) {
    // A 17-cell area: dx and dy between 0 and -1; a width between 12 and 11.
    FloorFixture f;
    AreaData area;
    area.w = 17;
    area.h = 17;
    f.areas = {area};
    auto scripted = f.UseScript({0, -1, 11, 12});
    // The draws come in the order dx, dy, width, height. An offset of 0 puts the room at 2 and an
    // offset of -1 puts it at 1. From column 2 the width has the ends 12 and 11, which are swapped
    // to 11 and 12; from row 1 both ends of the height are 12, so only 12 is left.
    f.generator.PlaceRooms();
    const std::vector<std::pair<int, int>> expected{{-1, 0}, {-1, 0}, {11, 12}, {12, 12}};
    EXPECT_EQ(scripted->calls, expected);
    EXPECT_EQ(f.areas[0].roomX, 2);
    EXPECT_EQ(f.areas[0].roomY, 1);
    EXPECT_EQ(f.areas[0].roomW, 11);
    EXPECT_EQ(f.areas[0].roomH, 12);
}

TEST(FloorRooms, PaintingGivesTheWallRingAndTheFloor) {
    FloorFixture f;
    AreaData area;
    area.roomX = 1;
    area.roomY = 1;
    area.roomW = 4;
    area.roomH = 3;
    f.areas = {area};
    f.generator.PaintRooms();
    // With 3 rows there is a single row of floor, so the ring has its four corners, two cells of
    // top and bottom wall and one wall cell at each side. The two cells checked below lie just
    // outside the ring and must stay empty.
    const TileCode expected[3][4] = {{65, 17, 17, 129}, {5, kTileRoomFloor, kTileRoomFloor, 9}, {257, 33, 33, 513}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(f.At(1 + column, 1 + row).code, expected[row][column]) << column << "," << row;
    EXPECT_EQ(f.At(0, 0).code, kTileEmpty);
    EXPECT_EQ(f.At(5, 2).code, kTileEmpty);
}

TEST(FloorRooms, ABendInOpenGroundGetsItsCornerAndJunctionPieces) {
    // A corridor from the left that turns down at (5, 5).
    FloorFixture f;
    for (auto [x, y] : {std::pair{3, 5}, {4, 5}, {5, 5}, {5, 6}, {5, 7}}) {
        (*f.grid)[y][x].code = kTileCorridor;
        (*f.grid)[y][x].corridor = 1;
    }
    // The outer corner piece 129 belongs at (6, 4), diagonally across from the bend. The junction
    // piece 2049 belongs at (4, 6), which has corridor above it and to its right. The open ends at
    // (3, 5) and (5, 7) get plain walls, and the cells diagonal to them stay empty.
    f.generator.FixJunctions();
    constexpr TileCode C = kTileCorridor;
    // Columns 2 to 6, rows 4 to 8.
    const TileCode expected[5][5] = {{0, 17, 17, 17, 129},
                                     {5, C, C, C, 9},
                                     {0, 33, 2049, C, 9},
                                     {0, 0, 5, C, 9},
                                     {0, 0, 0, 33, 0}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(f.At(2 + column, 4 + row).code, expected[row][column]) << 2 + column << "," << 4 + row;
}

// The three other ways a corridor turns in open ground (the first is above):
// each bend gets the corner piece on its outer side and the junction piece
// where the two corridor walls meet inside it.
TEST(FloorRooms, EachWayOfTurningGetsItsOwnCornerAndJunctionPieces) {
    constexpr TileCode C = kTileCorridor;
    struct Case {
        const char* bend;
        std::vector<std::pair<int, int>> corridor;  // cells in the 5 × 5 window at (2, 2)
        TileCode expected[5][5];
    };
    // When the corridor turns up at (5, 5), for example, the junction piece 8193 lies inside the
    // bend at (4, 4) and the corner piece 513 outside it at (6, 6). Where a corridor reaches
    // column 6 or row 6, its end wall lies outside the window and is not compared.
    const Case cases[] = {
        {"from the left, turning up",
         {{5, 3}, {5, 4}, {3, 5}, {4, 5}, {5, 5}},
         {{0, 0, 0, 17, 0}, {0, 0, 5, C, 9}, {0, 17, 8193, C, 9}, {5, C, C, C, 9}, {0, 33, 33, 33, 513}}},
        {"from above, turning right",
         {{4, 3}, {4, 4}, {4, 5}, {5, 5}, {6, 5}},
         {{0, 0, 17, 0, 0}, {0, 5, C, 9, 0}, {0, 5, C, 4097, 17}, {0, 5, C, C, C}, {0, 257, 33, 33, 33}}},
        {"from the right, turning down",
         {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {4, 6}},
         {{0, 0, 0, 0, 0}, {0, 65, 17, 17, 17}, {0, 5, C, C, C}, {0, 5, C, 1025, 33}, {0, 5, C, 9, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bend);
        FloorFixture f;
        for (auto [x, y] : c.corridor) {
            (*f.grid)[y][x].code = kTileCorridor;
            (*f.grid)[y][x].corridor = 1;
        }
        f.generator.FixJunctions();
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column)
                EXPECT_EQ(f.At(2 + column, 2 + row).code, c.expected[row][column]) << 2 + column << "," << 2 + row;
    }
}

// One floor's layout in a few lines: areas with their rooms, then doors.
std::string Summary(const std::string& title, const FloorFixture& f) {
    std::ostringstream out;
    out << "[" << title << "]\n";
    for (const AreaData& a : f.areas) {
        out << "area " << a.index << ": " << a.x << " " << a.y << " " << a.w << " " << a.h << " room "
            << a.roomX << " " << a.roomY << " " << a.roomW << " " << a.roomH << "\n";
    }
    for (const DoorRecord& d : f.doors)
        out << "door " << d.column << " " << d.row << " room " << d.roomIndex << " side " << d.side << "\n";
    return out.str();
}

TEST_F(FloorSplit, SeedCatalogIsUnchanged) {
    std::string actual;
    for (std::uint32_t seed : {1u, 2u, 3u, 100u, 2024u, 65535u}) {
        f.Reset();
        // Set back for each seed, so that a catalog entry does not depend on the seed listed
        // before it.
        CFloorGenerator::SetLastCutCode(0);
        f.UseSeed(seed);
        f.generator.BuildRandomFloor();
        actual += Summary("random " + std::to_string(seed), f);
    }
    // Two random floors in a row: the second starts from the first one's last cut.
    f.Reset();
    // Neither the seed nor the cut code is set here, so the random draws also go on from where the
    // floor of seed 65535 stopped. That seed has to stay last in the list above, or this entry
    // changes.
    f.generator.BuildRandomFloor();
    actual += Summary("random 65535, next floor", f);
    for (int layout = 0; layout < 2; ++layout) {
        f.Reset();
        f.UseSeed(5);
        if (layout == 0)
            f.generator.LayOutFirstFloor();
        else
            f.generator.LayOutSpecialFloor();
        actual += Summary(layout == 0 ? "first 5" : "special 5", f);
    }

    const std::string path = QUORVANT_SOURCE_DIR "/tests/gameplay/floor/floor_catalog.txt";
    // A catalog that cannot be opened reads as empty text. It then differs from the floors just
    // built, so the actual file is written in that case too and the test fails.
    std::ifstream file(path);
    std::stringstream expected;
    expected << file.rdbuf();
    if (expected.str() != actual) {
        // Written beside the test so that an intended change can be copied over.
        std::ofstream("floor_catalog.actual.txt") << actual;
    }
    EXPECT_EQ(expected.str(), actual)
        << "The floors of the catalog seeds changed (did the order of the random draws move?). "
           "If the change is intended, copy floor_catalog.actual.txt from the test's working "
           "directory to "
        << path;
}

// Every cell's code as one character, so that the tile catalog reads as a map.
char TileChar(TileCode code) {
    switch (code) {
        case kTileEmpty: return '.';
        case kTileRoomFloor: return '_';
        case kTileCorridor: return ':';
        case kTileWallLeft: return '[';
        case kTileWallRight: return ']';
        case kTileWallTop: return '^';
        case kTileWallBottom: return 'v';
        case kTileCornerTopLeft: return 'a';
        case kTileCornerTopRight: return 'b';
        case kTileCornerBottomLeft: return 'c';
        case kTileCornerBottomRight: return 'd';
        case kTileJunction1025: return '1';
        case kTileJunction2049: return '2';
        case kTileJunction4097: return '4';
        case kTileJunction8193: return '8';
        default: return '?';
    }
}

std::string TileMap(const std::string& title, const FloorFixture& f) {
    std::string out = "[" + title + "]\n";
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) out += TileChar(f.At(column, row).code);
        out += '\n';
    }
    return out;
}

// The wall piece of every cell, for the floors of the seed catalog: a wrong
// piece at a bend or beside a door shows here before it shows in play.
TEST_F(FloorSplit, TileCatalogIsUnchanged) {
    // These legend lines are part of the compared text, so a change to them has to be made in the
    // stored catalog as well.
    std::string actual =
        "# . empty  _ room floor  : corridor  [ ] left and right walls  ^ v top and bottom walls\n"
        "# a b c d corners: top left, top right, bottom left, bottom right\n"
        "# 1 2 4 8 junction pieces 1025, 2049, 4097, 8193  ? any other code\n";
    for (std::uint32_t seed : {1u, 2u, 3u, 100u, 2024u, 65535u}) {
        f.Reset();
        CFloorGenerator::SetLastCutCode(0);
        f.UseSeed(seed);
        f.generator.BuildRandomFloor();
        actual += TileMap("random " + std::to_string(seed), f);
    }
    for (int layout = 0; layout < 2; ++layout) {
        f.Reset();
        f.UseSeed(5);
        if (layout == 0)
            f.generator.LayOutFirstFloor();
        else
            f.generator.LayOutSpecialFloor();
        actual += TileMap(layout == 0 ? "first 5" : "special 5", f);
    }

    const std::string path = QUORVANT_SOURCE_DIR "/tests/gameplay/floor/floor_tile_catalog.txt";
    std::ifstream file(path);
    std::stringstream expected;
    expected << file.rdbuf();
    if (expected.str() != actual) std::ofstream("floor_tile_catalog.actual.txt") << actual;
    EXPECT_EQ(expected.str(), actual)
        << "The wall pieces of the catalog floors changed. If the change is intended, copy "
           "floor_tile_catalog.actual.txt from the test's working directory to "
        << path;
}

}  // namespace
