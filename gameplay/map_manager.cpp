/*
 * Turns the generator's grid of codes into the chips and doors of a floor. The fixed floors are
 * laid out first and then pass through InitChips, which copies the codes to the chips. Doors
 * arrive from the generator through the sink set in the constructor.
 */
#include "gameplay/map_manager.h"

#include "gameplay/grid_pos.h"

CMapManager::CMapManager() {
    // The captured this stays valid, because the generator is a member and the manager cannot be
    // copied.
    generator.SetDoorSink(
        [this](int column, int row, int roomIndex, DoorSide side) { AddDoor(column, row, roomIndex, side); });
}

CMapManager::~CMapManager() { ClearDoors(); }

void CMapManager::BuildFirstFloor() {
    generator.LayOutFirstFloor();
    InitChips();
}

void CMapManager::BuildSpecialFloor() {
    generator.LayOutSpecialFloor();
    InitChips();
}

void CMapManager::BuildSingleRoomFloor() {
    generator.LayOutSingleRoom();
    InitChips();
}

void CMapManager::InitChips() {
    const bool coloured = floorNumber >= 1 && floorNumber <= 6;
    for (int y = 0; y < kGridSize; ++y) {
        for (int x = 0; x < kGridSize; ++x) {
            CMapChip& chip = chips[y][x];
            // Has to come before SetWallColor, or its green would replace the floor's colour.
            chip.Init(x, y);
            chip.SetType(grid[y][x].code, true);
            // Floors outside 1 to 6 keep the green that Init set.
            if (coloured) chip.SetWallColor(WallColorForFloor(floorNumber));
        }
    }
}

void CMapManager::AddDoor(int column, int row, int roomIndex, DoorSide side) {
    auto door = std::make_unique<CDoor>();
    door->Init();
    const Float2 position = GridPos(column, row).ToWorld();
    door->SetPosition(position.x, position.y);
    door->SetRoomIndex(roomIndex);
    door->SetDirection(side);
    doors.push_back(std::move(door));
}

void CMapManager::ClearDoors() { doors.clear(); }
