// The current floor of the labyrinth: its generator grid and areas, the map
// chips that show and wall it, its doors and exit gate, the enemies and items
// spawned on it, and the floor's own widgets (floor banner, radio panel,
// game-clear screen). It builds the first floor at the start of a game and
// every later floor behind the screen fade once the player touches the gate.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gameplay/enemies/base_enemy.h"
#include "gameplay/enemies/enemy_marker.h"
#include "gameplay/floor/door.h"
#include "gameplay/floor/floor_generator.h"
#include "gameplay/floor/gate.h"
#include "gameplay/floor/map_chip.h"
#include "gameplay/items/base_item.h"
#include "screens/hud/floor_change_gui.h"
#include "screens/hud/game_clear_gui.h"
#include "screens/hud/radio_call_gui.h"

class CPlayer;

// What SpawnObject makes. Kinds 13 to 18 are the tough (HP 250) versions of
// 5 to 10; any other value makes nothing.
using SpawnKind = int;
inline constexpr SpawnKind kSpawnEnemy = 1;
inline constexpr SpawnKind kSpawnEnemyHoming = 2;
inline constexpr SpawnKind kSpawnEnemyHorizontal = 3;
inline constexpr SpawnKind kSpawnHealItem = 4;
inline constexpr SpawnKind kSpawnMovableEnemy = 5;
inline constexpr SpawnKind kSpawnShotGunEnemy = 6;
inline constexpr SpawnKind kSpawnChargerEnemy = 7;
inline constexpr SpawnKind kSpawnEnergyAssultEnemy = 8;
inline constexpr SpawnKind kSpawnEnergyShotGunEnemy = 9;
inline constexpr SpawnKind kSpawnBombLaunchEnemy = 10;
inline constexpr SpawnKind kSpawnShotGunItem = 11;
inline constexpr SpawnKind kSpawnWeaponPartItem = 12;
inline constexpr SpawnKind kSpawnToughMovableEnemy = 13;
inline constexpr SpawnKind kSpawnToughShotGunEnemy = 14;
inline constexpr SpawnKind kSpawnToughChargerEnemy = 15;
inline constexpr SpawnKind kSpawnToughEnergyAssultEnemy = 16;
inline constexpr SpawnKind kSpawnToughEnergyShotGunEnemy = 17;
inline constexpr SpawnKind kSpawnToughBombLaunchEnemy = 18;

using EnemyList = std::vector<std::unique_ptr<CBaseEnemy>>;
using ItemList = std::vector<std::unique_ptr<CBaseItem>>;
using DoorList = std::vector<std::unique_ptr<CDoor>>;

class CMapManager {
public:
    CMapManager();
    ~CMapManager();
    CMapManager(const CMapManager&) = delete;
    CMapManager& operator=(const CMapManager&) = delete;

    // The game scene's player; a null pointer is ignored. Set before Init.
    void SetPlayer(CPlayer* value);
    // The start of a game: floor 1, built at once.
    void Init();
    // Builds floor n in place of the current one; n below -1 is ignored.
    void NextFloor(int n);

    // The frame protocol.
    void Update();
    void UpdateMatrix();
    void Draw();
    // Door pop-ups, the floor banner and the game-clear screen, over the HUD.
    void DrawGUI();
    // The radio panel's message and its back plate, for the HUD's left panel.
    void DrawRadioCall();
    void DrawRadioCallBack();

    const DoorList& GetDoors() const { return doors; }
    const EnemyMarkerList& GetEnemyMarkers() const { return markers; }
    const EnemyList& GetEnemies() const { return enemies; }
    const ItemList& GetItems() const { return items; }
    int GetFloor() const { return floorNumber; }
    CGate& GetGate() { return gate; }
    const CGate& GetGate() const { return gate; }
    const MapChipGrid& GetMapChips() const { return chips; }
    MapChipGrid& GetMapChips() { return chips; }
    const TileGrid& GetGrid() const { return grid; }
    TileGrid& GetGrid() { return grid; }
    const std::vector<AreaData>& GetAreas() const { return areas; }
    const GameClearGUI& GetGameClearGUI() const { return gameClearGUI; }
    const FloorChangeGUI& GetFloorChangeGUI() const { return floorChangeGUI; }
    const RadioCallGUI& GetRadioCallGUI() const { return radioCallGUI; }

    // Counts this floor's dead enemies again and adds the earlier floors'.
    int GetTotalKills();
    bool IsSpecialFloor() const;
    // A special floor whose room of area 1 holds the player and a living enemy.
    bool IsBossBattle() const;
    bool IsGameClear() const { return gameClear; }
    bool IsPlayerInArea(int index) const;
    bool IsPlayerInRoom(int index) const;
    // Sets the dead count to the listed enemies that are not alive and gives it.
    int CountDead();

    // Layouts. A random floor leaves the chips to InitChips; the fixed floors
    // apply their codes to the chips and place their contents at once.
    void BuildRandomFloor() { generator.BuildRandomFloor(); }
    void BuildFirstFloor();
    void BuildSpecialFloor();
    void BuildSingleRoomFloor();
    void SplitAreas(const AreaData& rect) { generator.SplitAreas(rect); }
    void PlaceRooms() { generator.PlaceRooms(); }
    void PaintRooms() { generator.PaintRooms(); }
    bool ConnectRooms() { return generator.ConnectRooms(); }
    void FixJunctions() { generator.FixJunctions(); }

    // Every chip takes its cell, its code from the grid and the floor's wall
    // colour, row by row.
    void InitChips();
    void AddDoor(int column, int row, int roomIndex, DoorSide side);

    // Room population: the player in the first room, the gate in the last,
    // enemies and heal items scattered over the rooms between.
    void PopulateRooms();
    // Makes the object of a kind on a cell of the given room (cells) and area.
    void SpawnObject(SpawnKind kind, int column, int row, int roomX, int roomY, int roomW, int roomH,
                     int roomIndex);
    void SetupEnemy(CBaseEnemy& enemy, float x, float y, int roomIndex, float originX, float originY,
                    int roomW, int roomH);
    void ClearEnemies();
    void ClearItems();
    void ClearDoors();
    // Enemies, then items, then doors.
    void ClearAll();

    // Set by the floor cycle before a floor is built.
    void SetFloor(int floor) { floorNumber = floor; }
    CFloorGenerator& GetGenerator() { return generator; }

private:
    // A rectangle of candidate cells, [firstColumn, endColumn) × [firstRow, endRow).
    struct SpawnWindow {
        int firstColumn = 0;
        int endColumn = 0;
        int firstRow = 0;
        int endRow = 0;
    };
    // One fill pass over a room: each free candidate cell spawns with one
    // chance in 100, and a square of blockRadius cells around a spawn is
    // marked occupied. Leaves the number of enemies made in spawnCounter.
    template <typename DrawKind>
    void FillPass(const AreaData& area, const SpawnWindow& window, int blockRadius, DrawKind drawKind);
    void MarkOccupied(int column, int row, int blockRadius);
    void PutPlayerOnCell(int column, int row);
    void PutGateOnCell(int column, int row);
    void PlaceSpecialFloorContents();
    void FillEndlessBossRoom();
    bool IsEndless() const;
    void SetPlayerCanMove(bool value);
    // Sets every area's living-enemy count from the enemies' alive flags.
    void CountLivingEnemies();
    int LivingEnemiesOf(int roomIndex) const;
    void UnlockEmptyRoomsSilently();
    void LayOutFloor(int n);
    void UpdateFloorContents();
    void SelectRadioMessage();
    int RadioMessageForPlace() const;

    CPlayer* player = nullptr;
    EnemyList enemies;
    ItemList items;
    DoorList doors;
    CGate gate;
    EnemyMarkerList markers;
    int spawnCounter = 0;
    int deadEnemies = 0;
    int earlierKills = 0;
    MapChipGrid chips;
    TileGrid grid{};
    std::vector<AreaData> areas;
    int floorNumber = 1;
    GameClearGUI gameClearGUI;
    bool gameClear = false;
    FloorChangeGUI floorChangeGUI;
    RadioCallGUI radioCallGUI;
    CFloorGenerator generator{grid, areas};
};
