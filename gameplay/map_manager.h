// The current floor of the labyrinth: its generator grid and areas, the map
// chips that show and wall it, its doors and its exit gate.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gameplay/door.h"
#include "gameplay/floor_generator.h"
#include "gameplay/gate.h"
#include "gameplay/map_chip.h"

// Indexed [row][column], as the generator grid.
using MapChipGrid = std::array<std::array<CMapChip, kGridSize>, kGridSize>;

class CMapManager {
public:
    CMapManager();
    ~CMapManager();
    CMapManager(const CMapManager&) = delete;
    CMapManager& operator=(const CMapManager&) = delete;

    // Layouts. A random floor leaves the chips to InitChips; the fixed floors
    // apply their codes to the chips at once.
    void BuildRandomFloor() { generator.BuildRandomFloor(); }
    void BuildFirstFloor();
    void BuildSpecialFloor();
    void BuildSingleRoomFloor();
    void SplitAreas(const AreaData& rect) { generator.SplitAreas(rect); }
    void PlaceRooms() { generator.PlaceRooms(); }
    void PaintRooms() { generator.PaintRooms(); }
    void ConnectRooms() { generator.ConnectRooms(); }
    void FixJunctions() { generator.FixJunctions(); }

    // Every chip takes its cell, its code from the grid and the floor's wall
    // colour, row by row.
    void InitChips();
    void AddDoor(int column, int row, int roomIndex, DoorSide side);
    void ClearDoors();

    const std::vector<std::unique_ptr<CDoor>>& GetDoors() const { return doors; }
    CGate& GetGate() { return gate; }
    const MapChipGrid& GetMapChips() const { return chips; }
    MapChipGrid& GetMapChips() { return chips; }
    const TileGrid& GetGrid() const { return grid; }
    TileGrid& GetGrid() { return grid; }
    const std::vector<AreaData>& GetAreas() const { return areas; }
    int GetFloor() const { return floorNumber; }
    // Set by the floor cycle before a floor is built.
    void SetFloor(int floor) { floorNumber = floor; }
    CFloorGenerator& GetGenerator() { return generator; }

private:
    std::vector<std::unique_ptr<CDoor>> doors;
    CGate gate;
    MapChipGrid chips;
    TileGrid grid{};
    std::vector<AreaData> areas;
    int floorNumber = 1;
    CFloorGenerator generator{grid, areas};
};
