// Lays out a floor of the labyrinth on the 80 × 80 generator grid: cuts the
// grid into a chain of areas, puts a room in each, paints the rooms and joins
// consecutive rooms by corridors with a door at each end. The fixed floors
// give their areas and rooms and are painted and joined the same way.
//
// The map manager owns the grid and the area list; the generator works on
// them in place. Every draw goes through one random source, in a fixed order,
// so a floor depends on the order of the draws as well as on the seed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "gameplay/floor/door_side.h"
#include "gameplay/floor/grid_pos.h"
#include "gameplay/floor/tile_code.h"

// One area of a floor, in chain order; rooms are given with their wall ring.
struct AreaData {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int index = 0;
    int roomX = 0;
    int roomY = 0;
    int roomW = 0;
    int roomH = 0;
    // Kept by the map manager; the generator leaves it alone.
    int livingEnemies = 0;
};

struct TileData {
    std::uint8_t corridor = 0;
    std::uint8_t occupied = 0;  // used while rooms are filled
    TileCode code = kTileEmpty;
};

// Indexed [row][column].
using TileGrid = std::array<std::array<TileData, kGridSize>, kGridSize>;

class CFloorGenerator {
public:
    // A uniform integer between lo and hi, both included; lo <= hi always.
    // Without one, the generator draws from GqRandom.
    using RandomSource = std::function<int(int lo, int hi)>;
    using DoorSink = std::function<void(int column, int row, int roomIndex, DoorSide side)>;

    CFloorGenerator(TileGrid& grid, std::vector<AreaData>& areas);

    void SetRandomSource(RandomSource source) { random = std::move(source); }
    void SetDoorSink(DoorSink sink) { addDoor = std::move(sink); }

    // Empties the area list and clears every cell (code and both flags).
    void ClearFloor();

    // Splits, places and paints again until the corridors keep off the
    // grid's border, which the chain of areas always allows.
    void BuildRandomFloor();
    void SplitAreas(const AreaData& rect);
    void PlaceRooms();
    void PaintRooms();
    // False when a corridor would reach the grid's outermost rows or columns:
    // such cells are not made, no door is handed over and nothing is fitted
    // (PlaceRooms clears what was made for the next try).
    bool ConnectRooms();
    // Corridor cells on the border have no neighbours on one side and are
    // left alone.
    void FixJunctions();

    // The fixed floors, on a cleared grid: areas, rooms, paint and corridors.
    void LayOutFirstFloor();
    void LayOutSpecialFloor();
    // One area with one room in the top-left corner, painted, nothing else.
    void LayOutSingleRoom();

    // The kind of the last accepted cut (0 none yet, 1 to 4). It lives for the
    // whole program: neither a new floor nor a new game resets it.
    static int GetLastCutCode();
    static void SetLastCutCode(int code);

private:
    int Draw(int lo, int hi);
    // A random integer between a and b in whichever order they come.
    int Between(int a, int b);
    TileData& Cell(int column, int row) { return grid[row][column]; }
    void MakeCorridor(int column, int row);
    void LayOutFixed(const std::array<AreaData, 4>& layout);
    // The wall of a's room that faces b, or -1 when the two share no edge.
    static DoorSide FacingSide(const AreaData& a, const AreaData& b);
    // Places a's door toward its neighbour and runs corridor to a's edge;
    // gives the door's row (left and right walls) or column (top and bottom).
    int MakeDoorAndRun(const AreaData& a, DoorSide side, int roomIndex);
    void ConnectToPredecessor(const AreaData& previous, DoorSide side, int doorLine);

    struct Door {
        int column, row, roomIndex;
        DoorSide side;
    };

    TileGrid& grid;
    std::vector<AreaData>& areas;
    RandomSource random;
    DoorSink addDoor;
    // While ConnectRooms runs: the doors made so far, handed over once every
    // corridor cell lay inside the border.
    std::vector<Door> pendingDoors;
    bool corridorsInside = true;
};
