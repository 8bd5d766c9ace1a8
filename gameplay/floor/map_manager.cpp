/*
 * Builds a floor, fills it, steps it each frame and swaps it for the next one. The generator works
 * on grid and areas and reports doors through a sink; InitChips then carries the codes over to the
 * chips, and the spawning code adds enemies and items. Update watches the gate and the screen
 * fade, and calls NextFloor while the screen is black. The areas' living-enemy counts tie the
 * parts together: they unlock doors, choose radio messages and decide when the game is cleared.
 */
#include "gameplay/floor/map_manager.h"

#include <algorithm>

#include "framework/collision_manager.h"
#include "framework/keyboard.h"
#include "framework/random.h"
#include "framework/scene_manager.h"
#include "gameplay/enemies/bomb_launch_enemy.h"
#include "gameplay/enemies/charger_enemy.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_homing.h"
#include "gameplay/enemies/enemy_horizontal.h"
#include "gameplay/enemies/energy_assult_enemy.h"
#include "gameplay/enemies/energy_shot_gun_enemy.h"
#include "gameplay/enemies/movable_enemy.h"
#include "gameplay/enemies/shot_gun_enemy.h"
#include "gameplay/floor/grid_pos.h"
#include "gameplay/items/heal_item.h"
#include "gameplay/items/shot_gun_item.h"
#include "gameplay/items/weapon_part_item.h"
#include "gameplay/player/player.h"

namespace {

constexpr int kKeyM = 0x4D;
constexpr int kToughHP = 250;
constexpr int kFirstFloorGuardHP = 60;
// Failed fill passes a whole floor may spend before each area gets one pass.
constexpr int kPassBudget = 10000;
// Matches the most failed passes a single room can use in PopulateRooms, where the loop ends once
// the count goes above 10000.
constexpr int kBossRoomPassLimit = 10001;

// The fixed rooms of the fixed floors, in cells.
struct RoomRect {
    int x, y, w, h;
};
// Spawning on the fixed floors uses these rectangles, while the living counts and the player tests
// use areas, so the two have to agree. Single objects are mostly put on the middle cell: for this
// room 22 + 13 / 2 = 28 and 2 + 13 / 2 = 8.
constexpr RoomRect kFirstFloorRoom1{22, 2, 13, 13};
constexpr RoomRect kFirstFloorRoom2{42, 50, 10, 10};
constexpr RoomRect kSpecialBossRoom{22, 2, 30, 30};
constexpr RoomRect kSpecialPartRoom{62, 2, 10, 10};

// A tough kind shares its class with the plain kind; SpawnObject raises the HP afterwards. Null
// means the kind is not an enemy and tells SpawnObject to try the items.
std::unique_ptr<CBaseEnemy> MakeEnemy(SpawnKind kind) {
    switch (kind) {
    case kSpawnEnemy: return std::make_unique<CEnemy>();
    case kSpawnEnemyHoming: return std::make_unique<CEnemyHoming>();
    case kSpawnEnemyHorizontal: return std::make_unique<CEnemyHorizontal>();
    case kSpawnMovableEnemy:
    case kSpawnToughMovableEnemy: return std::make_unique<CMovableEnemy>();
    case kSpawnShotGunEnemy:
    case kSpawnToughShotGunEnemy: return std::make_unique<CShotGunEnemy>();
    case kSpawnChargerEnemy:
    case kSpawnToughChargerEnemy: return std::make_unique<CChargerEnemy>();
    case kSpawnEnergyAssultEnemy:
    case kSpawnToughEnergyAssultEnemy: return std::make_unique<CEnergyAssultEnemy>();
    case kSpawnEnergyShotGunEnemy:
    case kSpawnToughEnergyShotGunEnemy: return std::make_unique<CEnergyShotGunEnemy>();
    case kSpawnBombLaunchEnemy:
    case kSpawnToughBombLaunchEnemy: return std::make_unique<CBombLaunchEnemy>();
    default: return nullptr;
    }
}

// Relies on the tough kinds being one unbroken run, 13 to 18. A new kind numbered inside that run
// would get the tough HP as well.
bool IsToughKind(SpawnKind kind) { return kind >= kSpawnToughMovableEnemy && kind <= kSpawnToughBombLaunchEnemy; }

}  // namespace

CMapManager::CMapManager() {
    // The sink keeps a pointer to this manager, which stays good because the manager cannot be
    // copied or moved. It is set in the constructor so that it is there before the first layout.
    generator.SetDoorSink(
        [this](int column, int row, int roomIndex, DoorSide side) { AddDoor(column, row, roomIndex, side); });
}

CMapManager::~CMapManager() { ClearAll(); }

void CMapManager::SetPlayer(CPlayer* value) {
    if (value) player = value;
}

bool CMapManager::IsEndless() const { return SceneManager::GetInstance()->endlessMode; }

void CMapManager::SetPlayerCanMove(bool value) {
    if (player) player->SetCanMove(value);
}

// ---- The floor cycle -------------------------------------------------------

void CMapManager::Init() {
    // Set before anything is built, because the wall colours, the spawn kinds and the spawned
    // objects' floor all come from it.
    floorNumber = 1;
    gameClearGUI.Init();
    gameClear = false;
    floorChangeGUI.Init();
    floorChangeGUI.SetFloor(1);
    floorChangeGUI.Start();
    radioCallGUI.Init();
    radioCallGUI.SetPlayer(player);
    if (IsEndless()) {
        BuildRandomFloor();
        InitChips();
        PopulateRooms();
    } else {
        BuildFirstFloor();
    }
    // The counts have to be fresh before the next call, which unlocks doors by them.
    CountLivingEnemies();
    UnlockEmptyRoomsSilently();
    earlierKills = 0;
    deadEnemies = 0;
}

void CMapManager::NextFloor(int n) {
    // -1 is let through because LayOutFloor uses it for the single-room floor.
    if (n < -1) return;
    // Has to come before ClearEnemies, which empties the list that CountDead reads. With 12
    // earlier kills and 5 dead here, the new base is 17.
    earlierKills += CountDead();
    ClearEnemies();
    ClearItems();
    ClearDoors();
    // The chips and the gate outlive the floor and register their colliders again during the
    // layout, so the manager is emptied first.
    CCollisionManager::GetInstance()->Clear();
    generator.ClearFloor();
    for (auto& row : chips)
        for (CMapChip& chip : row) chip.Reset();
    // A flag left set would start another fade as soon as this floor has faded in.
    gate.SetTouched(false);
    if (player) player->StopSounds();
    // Comes before the layout, which reads floorNumber as well as n. The player's Init also goes
    // first, so that the layout has the last word on where the player stands.
    floorNumber = n;
    if (player) player->Init();
    LayOutFloor(n);
    CountLivingEnemies();
    UnlockEmptyRoomsSilently();
    floorChangeGUI.SetFloor(n);
    floorChangeGUI.Start();
}

void CMapManager::LayOutFloor(int n) {
    // In endless mode floors 0, 3, 6 and so on are special; otherwise just 4 and 6 are. The n >= 0
    // test guards the remainder: -3 % 3 is also 0. IsSpecialFloor repeats this rule for
    // floorNumber, so change both together.
    const bool special = IsEndless() ? n >= 0 && n % 3 == 0 : n == 4 || n == 6;
    if (special) {
        BuildSpecialFloor();
    } else if (!IsEndless() && n == -1) {
        BuildSingleRoomFloor();
    } else if (!IsEndless() && n == 1) {
        BuildFirstFloor();
    } else {
        BuildRandomFloor();
        InitChips();
        PopulateRooms();
    }
}

// Gives a new floor its counts without stepping the enemies. An enemy whose room index lies
// outside areas is left out, so no door waits for it.
void CMapManager::CountLivingEnemies() {
    for (AreaData& area : areas) area.livingEnemies = 0;
    for (const auto& enemy : enemies) {
        const int room = enemy->GetRoomIndex();
        if (enemy->IsAlive() && room >= 0 && room < static_cast<int>(areas.size())) ++areas[room].livingEnemies;
    }
}

int CMapManager::LivingEnemiesOf(int roomIndex) const {
    // Reads as an empty room, so a door with such an index unlocks instead of reaching past the
    // end of areas.
    if (roomIndex < 0 || roomIndex >= static_cast<int>(areas.size())) return 0;
    return areas[roomIndex].livingEnemies;
}

void CMapManager::UnlockEmptyRoomsSilently() {
    for (const auto& door : doors) {
        // The sound is off just for this unlocking, so rooms that start empty open unheard. It is
        // switched on again for the doors that open later, when their room is cleared.
        door->SetSoundEnabled(false);
        if (LivingEnemiesOf(door->GetRoomIndex()) <= 0) door->SetUnlocked(true);
        door->SetSoundEnabled(true);
    }
}

void CMapManager::Update() {
    SceneManager* scenes = SceneManager::GetInstance();
    // A touched gate starts the fade-out and ends the frame. During the fade-out the floor stands
    // still; at black the next floor is built and the fade-in begins. The floor runs during the
    // fade-in with the player held, and the player is released once no fade is left.
    switch (scenes->GetFadeState()) {
    case kFadeNone:
        SetPlayerCanMove(true);
        if (gate.IsTouched()) {
            SetPlayerCanMove(false);
            scenes->StartFadeOut();
            return;
        }
        break;
    case kFadeOut: return;
    case kFadeBlack:
        NextFloor(floorNumber + 1);
        scenes->StartFadeIn();
        return;
    case kFadeIn: SetPlayerCanMove(false); break;
    default: break;
    }

    // Uses the counts left by the previous frame or by the building of the floor, as this frame's
    // enemies have not been stepped yet. The gameClear test keeps the screen from being started
    // again on later frames.
    if (!IsEndless() && floorNumber == 4 && !gameClear && LivingEnemiesOf(1) <= 0) {
        gameClear = true;
        gameClearGUI.Start();
        SetPlayerCanMove(false);
    }
    UpdateFloorContents();
    gameClearGUI.Update();
    floorChangeGUI.Update();
    radioCallGUI.Update();
    SelectRadioMessage();
}

void CMapManager::UpdateFloorContents() {
    // The counts are rebuilt while the enemies are stepped. Each enemy is counted after its own
    // Update, so one that dies there is already left out, and the doors, which come next, can open
    // in the same frame.
    for (AreaData& area : areas) area.livingEnemies = 0;
    for (const auto& enemy : enemies) {
        enemy->Update();
        const int room = enemy->GetRoomIndex();
        if (enemy->IsAlive() && room >= 0 && room < static_cast<int>(areas.size())) ++areas[room].livingEnemies;
    }
    for (const auto& door : doors) {
        // Doors are unlocked here but not locked again, so the call may repeat on later frames.
        if (LivingEnemiesOf(door->GetRoomIndex()) <= 0) door->SetUnlocked(true);
        door->Update();
    }
    for (const auto& item : items) item->Update();
    // The boss of the simple mode's last floor drops the shotgun where it died.
    if (!IsEndless() && floorNumber == 4 && !enemies.empty() && !enemies.front()->IsAlive() && !items.empty()) {
        // Front is the boss and the shotgun because PlaceSpecialFloorContents makes them as the
        // first enemy and first item of floor 4. Spawning something ahead of them would break
        // this.
        const Float2 at = enemies.front()->GetPosition();
        items.front()->SetEnabled(true);
        items.front()->SetPosition(at.x, at.y);
    }
    gate.Update();
    for (auto& row : chips)
        for (CMapChip& chip : row) chip.Update();
}

void CMapManager::SelectRadioMessage() {
    // Developers' key: steps through the messages; lives for the whole program.
    static int developerMessage = 0;
    if (GqKeyboard::GetInstance()->IsPressed(kKeyM)) {
        developerMessage = (developerMessage + 1) % RadioCallGUI::kMessageCount;
        radioCallGUI.SetMessage(developerMessage);
    }
    radioCallGUI.SetMessage(RadioMessageForPlace());
}

int CMapManager::RadioMessageForPlace() const {
    constexpr int kNone = RadioCallGUI::kNoMessage;
    if (IsEndless() || floorNumber != 1 || !player) return kNone;
    // On the corridors message 4 is shown while the player slides and 3 otherwise.
    const int slideOrWalk = player->IsSliding() ? 4 : 3;
    if (IsPlayerInRoom(0)) return 0;
    if (IsPlayerInArea(1)) {
        // In area 1 the room shows message 1 while enemies live, and the corridor shows its
        // message once they are dead. Other combinations show none.
        const bool enemiesLeft = LivingEnemiesOf(1) > 0;
        if (IsPlayerInRoom(1)) return enemiesLeft && !player->IsOnCorridor() ? 1 : kNone;
        return !enemiesLeft && player->IsOnCorridor() ? slideOrWalk : kNone;
    }
    if (IsPlayerInArea(2)) {
        // Only x is compared: left of the room's second column the player counts as still coming
        // in. With roomX at 42 the border is 43 × 52 = 2236. Indexing areas[2] is in range because
        // IsPlayerInArea has already checked it.
        const Float2 firstColumn = GridPos(areas[2].roomX + 1, areas[2].roomY + 1).ToWorld();
        return player->GetPosition().x < firstColumn.x ? slideOrWalk : 5;
    }
    if (IsPlayerInRoom(3)) return 6;
    return kNone;
}

void CMapManager::UpdateMatrix() {
    // The gate and the chips subtract the camera position in these calls, so the camera has to be
    // in place for the frame before this runs.
    for (const auto& door : doors) door->UpdateMatrix();
    for (const auto& enemy : enemies) enemy->UpdateMatrix();
    for (const auto& item : items) item->UpdateMatrix();
    gate.UpdateMatrix();
    for (auto& row : chips)
        for (CMapChip& chip : row) chip.UpdateMatrix();
    gameClearGUI.UpdateMatrix();
    floorChangeGUI.UpdateMatrix();
    radioCallGUI.UpdateMatrix();
}

void CMapManager::Draw() {
    for (auto& row : chips)
        for (CMapChip& chip : row) chip.Draw();
    gate.Draw();
    for (const auto& door : doors) door->Draw();
    for (const auto& item : items) item->Draw();
    for (const auto& enemy : enemies) enemy->Draw();
}

void CMapManager::DrawGUI() {
    for (const auto& door : doors) door->DrawGUI();
    floorChangeGUI.Draw();
    gameClearGUI.Draw();
}

void CMapManager::DrawRadioCall() { radioCallGUI.Draw(); }

void CMapManager::DrawRadioCallBack() { radioCallGUI.DrawBack(); }

// ---- Queries ---------------------------------------------------------------

int CMapManager::CountDead() {
    // Counts afresh from the list, so calling it repeatedly adds nothing twice, and an empty list
    // gives 0.
    deadEnemies = static_cast<int>(
        std::count_if(enemies.begin(), enemies.end(), [](const auto& enemy) { return !enemy->IsAlive(); }));
    return deadEnemies;
}

// NextFloor moves a floor's dead into earlierKills and then clears its enemies, so an enemy is in
// one of the two numbers but not in both.
int CMapManager::GetTotalKills() { return CountDead() + earlierKills; }

bool CMapManager::IsSpecialFloor() const {
    if (IsEndless()) return floorNumber >= 0 && floorNumber % 3 == 0;
    return floorNumber == 4 || floorNumber == 6;
}

bool CMapManager::IsBossBattle() const { return IsSpecialFloor() && IsPlayerInRoom(1) && LivingEnemiesOf(1) > 0; }

namespace {

// Strictly inside the cells [x, x + w) × [y, y + h), less half a cell on each side.
bool IsStrictlyInside(Float2 p, int x, int y, int w, int h) {
    // A cell is centred on its world point and reaches half a cell, 26 units, to each side. The
    // bounds therefore run from the far edge of the first cell to the near edge of the cell just
    // past the last. The y bounds are swapped and negated because world y falls as rows grow.
    const float c = static_cast<float>(kCellSize);
    const float half = c / 2.0f;
    return c * x + half < p.x && p.x < c * (x + w) - half && -c * (y + h) + half < p.y && p.y < -c * y - half;
}

}  // namespace

bool CMapManager::IsPlayerInArea(int index) const {
    if (!player || index < 0 || index >= static_cast<int>(areas.size())) return false;
    const AreaData& a = areas[index];
    // With the full width and height, just the first column and the first row of the area are cut
    // off.
    return IsStrictlyInside(player->GetPosition(), a.x, a.y, a.w, a.h);
}

bool CMapManager::IsPlayerInRoom(int index) const {
    if (!player || index < 0 || index >= static_cast<int>(areas.size())) return false;
    const AreaData& a = areas[index];
    // Taking one off the size drops the last column and row too, so the room's outer ring does not
    // count. For roomX 22 and roomW 13, x must lie between 1170 and 1742, which is columns 23 to
    // 33.
    return IsStrictlyInside(player->GetPosition(), a.roomX, a.roomY, a.roomW - 1, a.roomH - 1);
}

// ---- Layouts and their fixed contents ---------------------------------------

void CMapManager::BuildFirstFloor() {
    generator.LayOutFirstFloor();
    InitChips();
    PutPlayerOnCell(7, 7);
    const RoomRect& guardRoom = kFirstFloorRoom1;
    SpawnObject(kSpawnEnemy, 28, 8, guardRoom.x, guardRoom.y, guardRoom.w, guardRoom.h, 1);
    // back() is the enemy spawned just above. The HP is set after SpawnObject because that runs
    // the enemy's Init.
    enemies.back()->SetHP(kFirstFloorGuardHP);
    const RoomRect& healRoom = kFirstFloorRoom2;
    SpawnObject(kSpawnHealItem, 47, 55, healRoom.x, healRoom.y, healRoom.w, healRoom.h, 2);
    PutGateOnCell(67, 55);
}

void CMapManager::BuildSpecialFloor() {
    generator.LayOutSpecialFloor();
    InitChips();
    PlaceSpecialFloorContents();
}

void CMapManager::PlaceSpecialFloorContents() {
    PutPlayerOnCell(7, 7);
    const RoomRect& boss = kSpecialBossRoom;
    if (IsEndless()) {
        FillEndlessBossRoom();
        const RoomRect& part = kSpecialPartRoom;
        SpawnObject(kSpawnWeaponPartItem, 67, 7, part.x, part.y, part.w, part.h, 2);
    } else if (floorNumber == 4) {
        // The boss and its shotgun share a cell, and UpdateFloorContents finds both at the front
        // of their lists. Keep them first.
        SpawnObject(kSpawnToughShotGunEnemy, 37, 17, boss.x, boss.y, boss.w, boss.h, 1);
        SpawnObject(kSpawnShotGunItem, 37, 17, boss.x, boss.y, boss.w, boss.h, 1);
    } else if (floorNumber == 6) {
        struct Spawn {
            SpawnKind kind;
            int column, row;
        };
        const Spawn spawns[] = {{kSpawnToughShotGunEnemy, 29, 9},
                                {kSpawnMovableEnemy, 37, 9},
                                {kSpawnMovableEnemy, 29, 23},
                                {kSpawnToughShotGunEnemy, 43, 23}};
        for (const Spawn& s : spawns) SpawnObject(s.kind, s.column, s.row, boss.x, boss.y, boss.w, boss.h, 1);
    }
    PutGateOnCell(67, 47);
}

void CMapManager::FillEndlessBossRoom() {
    const RoomRect& r = kSpecialBossRoom;
    AreaData room;
    // Only the room's rectangle and index are filled in, as FillPass reads nothing else from the
    // area.
    room.roomX = r.x;
    room.roomY = r.y;
    room.roomW = r.w;
    room.roomH = r.h;
    room.index = 1;
    // Keeps spawns away from the room's edges: columns 25 to 48 and rows 6 to 27.
    const SpawnWindow window{r.x + 3, r.x + r.w - 3, r.y + 4, r.y + r.h - 4};
    const int target = GqRandom::GetInstance()->RandomInt(2, 4);
    for (int pass = 0; pass < kBossRoomPassLimit; ++pass) {
        // FillPass starts spawnCounter at 0, so the target of 2 to 4 is compared with one pass,
        // not with the sum. Enemies from earlier passes stay, and the squares around them stay
        // occupied. That can leave too little room to reach the target, and then the pass limit
        // ends the loop.
        FillPass(room, window, 6, [] { return GqRandom::GetInstance()->RandomInt(13, 18); });
        if (spawnCounter >= target) break;
    }
}

void CMapManager::BuildSingleRoomFloor() {
    generator.LayOutSingleRoom();
    InitChips();
    PutPlayerOnCell(3, 3);
}

void CMapManager::InitChips() {
    const bool coloured = floorNumber >= 1 && floorNumber <= 6;
    for (int y = 0; y < kGridSize; ++y) {
        for (int x = 0; x < kGridSize; ++x) {
            CMapChip& chip = chips[y][x];
            // Init goes first because it turns the collider off and puts the layer and the green
            // colour back; SetType and SetWallColor then build on that.
            chip.Init(x, y);
            chip.SetType(grid[y][x].code, true);
            // Floors outside 1 to 6 keep the green that Init set.
            if (coloured) chip.SetWallColor(WallColorForFloor(floorNumber));
        }
    }
}

void CMapManager::AddDoor(int column, int row, int roomIndex, DoorSide side) {
    auto door = std::make_unique<CDoor>();
    // Init runs before the setters so that it cannot undo them.
    door->Init();
    const Float2 position = GridPos(column, row).ToWorld();
    door->SetPosition(position.x, position.y);
    door->SetRoomIndex(roomIndex);
    door->SetDirection(side);
    doors.push_back(std::move(door));
}

void CMapManager::PutPlayerOnCell(int column, int row) {
    if (!player) return;
    const Float2 at = GridPos(column, row).ToWorld();
    player->SetPosition(at.x, at.y);
}

void CMapManager::PutGateOnCell(int column, int row) {
    // Run for each placing: it clears the touch and registers the collider, which NextFloor has
    // dropped from the collision manager.
    gate.Init();
    const Float2 at = GridPos(column, row).ToWorld();
    gate.SetPosition(at.x, at.y);
}

// ---- Room population --------------------------------------------------------

void CMapManager::PopulateRooms() {
    for (const auto& enemy : enemies) enemy->SetPlayer(player);
    // One count for the whole floor, not per room, so a room that is hard to fill uses up the
    // budget of those after it.
    int failedPasses = 0;
    const int lastIndex = static_cast<int>(areas.size()) - 1;
    for (const AreaData& area : areas) {
        const int centreColumn = area.roomX + area.roomW / 2;
        const int centreRow = area.roomY + area.roomH / 2;
        // Tested before the last index, so a floor with a single area gets the player there and no
        // gate.
        if (area.index == 0) {
            PutPlayerOnCell(centreColumn, centreRow);
            continue;
        }
        if (area.index == lastIndex || area.index < 0) {
            PutGateOnCell(centreColumn, centreRow);
            continue;
        }
        // Leaves three cells free along each side: a room with roomX 22 and roomW 13 offers
        // columns 25 to 31. A room six cells wide or high has an empty window, so its passes all
        // fail until the budget is spent.
        const SpawnWindow window{area.roomX + 3, area.roomX + area.roomW - 3, area.roomY + 3,
                                 area.roomY + area.roomH - 3};
        // Floors up to 2 draw from kinds 1 to 4, later floors from 1 to 10. Heal items are in both
        // ranges.
        const int lastKind = floorNumber <= 2 ? kSpawnHealItem : kSpawnBombLaunchEnemy;
        for (;;) {
            FillPass(area, window, 3, [lastKind] { return GqRandom::GetInstance()->RandomInt(1, lastKind); });
            // Heal items do not raise spawnCounter, so a pass that made nothing else counts as
            // failed, though its items stay. The loop goes on until a pass makes an enemy or the
            // budget runs out.
            if (spawnCounter >= 1) break;
            ++failedPasses;
            if (failedPasses > kPassBudget) break;
        }
    }
}

// The body can stay out of the header because both callers, PopulateRooms and FillEndlessBossRoom,
// are in this file.
template <typename DrawKind>
void CMapManager::FillPass(const AreaData& area, const SpawnWindow& window, int blockRadius, DrawKind drawKind) {
    GqRandom* random = GqRandom::GetInstance();
    spawnCounter = 0;
    for (int row = window.firstRow; row < window.endRow; ++row) {
        for (int column = window.firstColumn; column < window.endColumn; ++column) {
            // The window comes from room data and may reach past the grid, so this test has to
            // precede the grid lookup below.
            if (row < 0 || row >= kGridSize || column < 0 || column >= kGridSize) continue;
            if (grid[row][column].occupied) continue;
            if (random->RandomInt(0, 99) != 0) continue;
            SpawnObject(drawKind(), column, row, area.roomX, area.roomY, area.roomW, area.roomH, area.index);
            // Done at once, so that later cells of the same pass already keep their distance. A
            // radius of 3 blocks a square of 7 × 7 cells, for items as well as enemies.
            MarkOccupied(column, row, blockRadius);
        }
    }
}

void CMapManager::MarkOccupied(int column, int row, int blockRadius) {
    // Clamped to the grid: column 1 with radius 3 marks columns 0 to 4.
    for (int y = std::max(0, row - blockRadius); y <= std::min(kGridSize - 1, row + blockRadius); ++y)
        for (int x = std::max(0, column - blockRadius); x <= std::min(kGridSize - 1, column + blockRadius); ++x)
            grid[y][x].occupied = 1;
}

void CMapManager::SpawnObject(SpawnKind kind, int column, int row, int roomX, int roomY, int roomW, int roomH,
                              int roomIndex) {
    const Float2 at = GridPos(column, row).ToWorld();
    if (std::unique_ptr<CBaseEnemy> enemy = MakeEnemy(kind)) {
        enemy->Init();
        // The origin is the centre of the room's top-left cell in world units, while the width and
        // height stay in cells. Room cell (22, 2) gives (1144, -104).
        const Float2 origin = GridPos(roomX, roomY).ToWorld();
        SetupEnemy(*enemy, at.x, at.y, roomIndex, origin.x, origin.y, roomW, roomH);
        // Comes after Init so that the tough HP is what remains.
        if (IsToughKind(kind)) enemy->SetHP(kToughHP);
        // The marker keeps pointers into the enemy. They survive the move below, since the list
        // takes over the owning pointer and the enemy itself stays where it is. They have to be
        // read first, because enemy is null after the move.
        markers.push_back(EnemyMarker{enemy->GetAlivePtr(), enemy->GetPositionPtr(), kind});
        enemies.push_back(std::move(enemy));
        ++spawnCounter;
        return;
    }
    std::unique_ptr<CBaseItem> item;
    switch (kind) {
    case kSpawnHealItem: item = std::make_unique<CHealItem>(); break;
    case kSpawnShotGunItem: item = std::make_unique<CShotGunItem>(); break;
    case kSpawnWeaponPartItem: item = std::make_unique<CWeaponPartItem>(); break;
    default: return;
    }
    if (kind == kSpawnWeaponPartItem) {
        // The part is made from the floor number in Init.
        item->SetFloor(floorNumber);
        item->Init();
        item->SetPosition(at.x, at.y);
    } else {
        item->Init();
        item->SetPosition(at.x, at.y);
        item->SetFloor(floorNumber);
    }
    items.push_back(std::move(item));
}

void CMapManager::SetupEnemy(CBaseEnemy& enemy, float x, float y, int roomIndex, float originX, float originY,
                             int roomW, int roomH) {
    enemy.SetAlive(true);
    enemy.SetPlayer(player);
    enemy.SetPosition(x, y);
    enemy.SetRoomIndex(roomIndex);
    enemy.SetRoomOrigin(originX, originY);
    enemy.SetRoomWidth(roomW);
    enemy.SetRoomHeight(roomH);
    enemy.SetFloor(floorNumber);
}

void CMapManager::ClearEnemies() {
    for (const auto& enemy : enemies) enemy->StopSound();
    // The markers point into the enemies, so they go before the enemies are destroyed.
    markers.clear();
    enemies.clear();
}

void CMapManager::ClearItems() {
    for (const auto& item : items) item->StopSound();
    items.clear();
}

void CMapManager::ClearDoors() { doors.clear(); }

void CMapManager::ClearAll() {
    ClearEnemies();
    ClearItems();
    ClearDoors();
}
