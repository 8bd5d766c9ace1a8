/*
 * Drives a real CMapManager through building floors, filling rooms, unlocking doors, fading to the
 * next floor, choosing radio messages and clearing the game, and compares the result with fixed
 * values or with the floors' rules. One fixture builds doors without a player; a second adds a
 * player and runs whole frames, in which the hits of one frame's collision pass are there for the
 * map's update in the next; a third puts a loopback audio device under the second. Mode, fade,
 * camera, random streams, input and collision entries sit in singletons that outlive a test, so
 * SetUp seeds or clears them and TearDown destroys the map before clearing the collision manager.
 * The mode has to be set before a floor is built, because it decides what the floor holds.
 */
#include "gameplay/floor/map_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_instance.h"
#include "gameplay/enemies/bomb_launch_enemy.h"
#include "gameplay/enemies/charger_enemy.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_homing.h"
#include "gameplay/enemies/enemy_horizontal.h"
#include "gameplay/enemies/energy_assult_enemy.h"
#include "gameplay/enemies/energy_shot_gun_enemy.h"
#include "gameplay/enemies/movable_enemy.h"
#include "gameplay/enemies/shot_gun_enemy.h"
#include "gameplay/items/heal_item.h"
#include "gameplay/items/shot_gun_item.h"
#include "gameplay/items/weapon_part_item.h"
#include "gameplay/player/player.h"
#include "gameplay/tension/tension_manager.h"
#include "platform/audio/testing.h"
#include "platform/testing.h"
#include "tests/support/equip_parts.h"
#include "tests/support/image_files.h"
#include "tests/support/sound_fixtures.h"

namespace {

// Needs no player, because the doors can be built and read without one. The fixed seed makes the
// generator draw the same doors in each run.
class MapManagerDoorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCollisionManager::GetInstance()->Clear();
        GqRandom::GetInstance()->Seed(3);
    }
    void TearDown() override {
        // The map goes before the collision manager is emptied, so its doors are destroyed while
        // their entries can still be there.
        map.reset();
        CCollisionManager::GetInstance()->Clear();
    }
    std::unique_ptr<CMapManager> map = std::make_unique<CMapManager>();
};

// Doors come in pairs, one pair for each connection between neighbouring rooms: doors 0 and 1
// carry index 0, doors 2 and 3 index 1, doors 4 and 5 index 2, which is i / 2. Within a pair the
// first stands on the wall of the earlier room and the second on the facing wall of the next.
TEST_F(MapManagerDoorsTest, TheGeneratorsDoorsStandOnTheirCellsReadyToPlay) {
    map->BuildSpecialFloor();
    const auto& doors = map->GetDoors();
    ASSERT_EQ(doors.size(), 6u);
    // Room 0 to 1 and 1 to 2 side by side, area 3 below area 2.
    const DoorSide sides[] = {kDoorRight, kDoorLeft, kDoorRight, kDoorLeft, kDoorBottom, kDoorTop};
    for (size_t i = 0; i < doors.size(); ++i) {
        const CDoor& door = *doors[i];
        const Float2 home = door.GetPosition();
        // The division truncates, and the comparison below multiplies back, so a door has to stand
        // exactly on a multiple of 52. An x of 1144 gives column 22 and 1144 again; 1150 would
        // also give 22 and then fail. Rows grow downwards while y grows upwards, hence the minus
        // sign.
        const int column = static_cast<int>(home.x) / 52;
        const int row = static_cast<int>(-home.y) / 52;
        EXPECT_EQ(home.x, 52.0f * column);
        EXPECT_EQ(home.y, -52.0f * row);
        EXPECT_EQ(map->GetGrid()[row][column].code, kTileCorridor) << i;
        EXPECT_EQ(map->GetMapChips()[row][column].GetType(), kTileCorridor) << "chips applied";
        EXPECT_EQ(door.GetRoomIndex(), static_cast<int>(i) / 2);
        EXPECT_EQ(door.GetDirection(), sides[i]) << i;
        EXPECT_FALSE(door.IsUnlocked());
        // A locked door blocks the way, so its body has to be enabled, and already placed on the
        // door, before any update has run.
        EXPECT_TRUE(door.GetBody().IsEnabled());
        EXPECT_EQ(door.GetBody().GetPosition().x, home.x);
    }
    map->ClearDoors();
    EXPECT_TRUE(map->GetDoors().empty());
}

// ---- The floor cycle and room population ------------------------------------

namespace pt = platform::testing;

// Rounds to the nearest cell centre, so a position somewhat off the centre still counts for its
// cell: x = 1169 gives 22, x = 1171 gives 23. The door test above divides with truncation instead
// because it wants exact positions.
int CellColumn(Float2 world) { return static_cast<int>(std::lround(world.x / 52.0f)); }
int CellRow(Float2 world) { return static_cast<int>(std::lround(-world.y / 52.0f)); }

// The spawn kinds that make items; the tables in the spawn tests below tie each of them to its
// class.
bool IsItemKind(int kind) { return kind == 4 || kind == 11 || kind == 12; }

// A map manager with a real player, driven in the game scene's frame order:
// the floor's update, the collision pass, the matrices, then the sprite pass
// that steps the screen fade.
class MapManagerFloorTest : public ::testing::Test {
protected:
    // The platform is reset first and scripted input switched on before the keyboard and key
    // settings are initialised on top of it. Two random sources are seeded, GqRandom and the one
    // behind SimpleSrand, so that no draw depends on the tests run before.
    void SetUp() override {
        pt::ResetAll();
        pt::UseScriptedInput(true);
        GqKeyboard::GetInstance()->Clear();
        GqKeyboard::GetInstance()->Init();
        KeyConfig::GetInstance()->Init();
        CCollisionManager::GetInstance()->Clear();
        CTensionManager::GetInstance()->Init();
        scenes->SetCameraPos(0.0f, 0.0f);
        scenes->endlessMode = false;
        GqRandom::GetInstance()->Seed(7);
        SimpleSrand(5);
        test_support::EquipParts(0, 0, 0);
        player.Init();
        map->SetPlayer(&player);
    }
    void TearDown() override {
        map.reset();
        CCollisionManager::GetInstance()->Clear();
        // Leave the screen unfaded for the next test.
        if (scenes->GetFadeState() != kFadeNone) {
            // A fade takes 31 sprite passes, the same number the gate test below counts until the
            // map sees black. Drawing them here brings the scene manager back to kFadeNone even if
            // a test stopped in the middle of a fade.
            scenes->StartFadeIn();
            for (int i = 0; i < 31; ++i) scenes->Draw();
        }
        scenes->endlessMode = false;
        pt::ResetAll();
        GqKeyboard::GetInstance()->Clear();
    }

    // The hits are cleared after the map's update and before the new pass, so they last until the
    // next frame's update. A player moved by a test is therefore found by the pass of one frame
    // and acted on by the map in the following one. The player's own Update is not part of a
    // frame; a test that needs it calls it itself.
    void Frame() {
        map->Update();
        CCollisionManager::GetInstance()->ClearHits();
        CCollisionManager::GetInstance()->Update(SceneManager::GetInstance()->GetCameraPos());
        map->UpdateMatrix();
        player.UpdateMatrix();
        scenes->Draw();
    }
    // The mode goes in before Init, because the first floor differs by mode: fixed rooms in the
    // simple mode, random ones in the endless mode.
    void Start(bool endless) {
        scenes->endlessMode = endless;
        map->Init();
    }
    int DoorsUnlocked() const {
        int count = 0;
        for (const auto& door : map->GetDoors()) count += door->IsUnlocked() ? 1 : 0;
        return count;
    }
    // Flips just the alive flag. What follows from the deaths, such as doors unlocking or the game
    // being cleared, comes with later frames.
    void KillAll() {
        for (const auto& enemy : map->GetEnemies()) enemy->SetAlive(false);
    }

    SceneManager* scenes = SceneManager::GetInstance();
    // Declared before the map, which holds a pointer to it, so that even without TearDown the map
    // would be destroyed first.
    CPlayer player;
    std::unique_ptr<CMapManager> map = std::make_unique<CMapManager>();
};

TEST_F(MapManagerFloorTest, TheSimpleModesFirstFloorHoldsOneGuardAndOneHealItem) {
    Start(false);
    EXPECT_EQ(map->GetFloor(), 1);
    EXPECT_FALSE(map->IsSpecialFloor());
    ASSERT_EQ(map->GetEnemies().size(), 1u);
    const CBaseEnemy& guard = *map->GetEnemies()[0];
    EXPECT_EQ(guard.GetHP(), 60);
    EXPECT_EQ(guard.GetRoomIndex(), 1);
    EXPECT_EQ(guard.GetFloor(), 1);
    EXPECT_EQ(guard.GetPlayer(), &player);
    // The guard stands in the middle of its room: origin 22 plus 13 / 2 = 6 gives column 28, and
    // row 2 plus 6 gives 8.
    EXPECT_EQ(CellColumn(guard.GetPosition()), 28);
    EXPECT_EQ(CellRow(guard.GetPosition()), 8);
    EXPECT_EQ(guard.GetRoomOrigin().x, 52.0f * 22);
    EXPECT_EQ(guard.GetRoomOrigin().y, -52.0f * 2);
    EXPECT_EQ(guard.GetRoomWidth(), 13);
    ASSERT_EQ(map->GetEnemyMarkers().size(), 1u);
    EXPECT_EQ(map->GetEnemyMarkers()[0].kind, 1);
    // A marker points at the enemy's own flag instead of copying it, so a death shows on the
    // marker without an update, and markers have to be cleared together with the enemies they
    // point into.
    EXPECT_EQ(map->GetEnemyMarkers()[0].alive, guard.GetAlivePtr());
    ASSERT_EQ(map->GetItems().size(), 1u);
    EXPECT_NE(dynamic_cast<const CHealItem*>(map->GetItems()[0].get()), nullptr);
    EXPECT_EQ(CellColumn(player.GetPosition()), 7);
    EXPECT_EQ(CellRow(player.GetPosition()), 7);
    EXPECT_EQ(CellColumn(map->GetGate().GetPosition()), 67);
    EXPECT_EQ(CellRow(map->GetGate().GetPosition()), 55);
    EXPECT_TRUE(map->GetFloorChangeGUI().IsActive());
    // Only the guard's room keeps its doors locked, and the others opened silently.
    for (const auto& door : map->GetDoors()) {
        EXPECT_EQ(door->IsUnlocked(), door->GetRoomIndex() != 1) << door->GetRoomIndex();
        // One update gives a pop-up that the unlocking had set going the chance to become visible;
        // an alpha still at zero shows that none was.
        door->Update();
        EXPECT_EQ(door->GetPopUp().GetAlpha(), 0.0f);
    }
}

// Random floors: the player in the centre of room 0, the gate in the centre
// of the last room, every room between with at least one enemy, each spawn
// inside its room's margin, at least 4 cells from the others of its pass.
struct RandomFloorCase {
    bool endless;
    int floor;
    // Upper bound for the enemy kinds drawn on this floor. Since 4 is an item kind and is ruled
    // out separately, a bound of 4 leaves kinds 1 to 3, and a bound of 10 leaves 1 to 3 and 5 to
    // 10.
    int lastKind;
};

TEST_F(MapManagerFloorTest, RandomFloorsFillEveryRoomBetweenTheFirstAndTheLast) {
    // Floor 1 of the simple mode is absent because its layout is fixed, and so are the special
    // floors, 3 in the endless mode and 4 in the simple one. One map serves all the cases, so
    // enemies or items left over from the previous floor would show up by their floor number.
    const RandomFloorCase cases[] = {{true, 1, 4}, {false, 2, 4}, {false, 3, 10}, {true, 4, 10}, {true, 5, 10}};
    for (const RandomFloorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor << (c.endless ? " endless" : " simple"));
        scenes->endlessMode = c.endless;
        if (c.floor == 1) {
            map->Init();
        } else {
            map->NextFloor(c.floor);
        }
        EXPECT_FALSE(map->IsSpecialFloor());
        const auto& areas = map->GetAreas();
        ASSERT_GE(areas.size(), 3u);
        const AreaData& first = areas.front();
        // Integer halves, the same rounding the map has to use: a room 13 cells wide has its
        // centre 6 cells from its left edge.
        EXPECT_EQ(CellColumn(player.GetPosition()), first.roomX + first.roomW / 2);
        EXPECT_EQ(CellRow(player.GetPosition()), first.roomY + first.roomH / 2);
        const AreaData& last = areas.back();
        EXPECT_EQ(CellColumn(map->GetGate().GetPosition()), last.roomX + last.roomW / 2);
        EXPECT_EQ(CellRow(map->GetGate().GetPosition()), last.roomY + last.roomH / 2);

        std::vector<int> enemiesPerArea(areas.size(), 0);
        const auto& markers = map->GetEnemyMarkers();
        ASSERT_EQ(markers.size(), map->GetEnemies().size());
        for (size_t i = 0; i < markers.size(); ++i) {
            const CBaseEnemy& enemy = *map->GetEnemies()[i];
            // Markers and enemies are matched by index, and comparing the addresses proves that
            // marker i belongs to enemy i.
            EXPECT_EQ(markers[i].position, enemy.GetPositionPtr());
            EXPECT_GE(markers[i].kind, 1);
            EXPECT_LE(markers[i].kind, c.lastKind);
            EXPECT_FALSE(IsItemKind(markers[i].kind));
            EXPECT_EQ(enemy.GetFloor(), c.floor);
            const int room = enemy.GetRoomIndex();
            // Assertions rather than expectations, because the room index is used to address both
            // vectors right below.
            ASSERT_GT(room, 0);
            ASSERT_LT(room, static_cast<int>(areas.size()) - 1);
            ++enemiesPerArea[room];
            const AreaData& a = areas[room];
            const int column = CellColumn(enemy.GetPosition());
            const int row = CellRow(enemy.GetPosition());
            // Three cells stay free along each wall. A room at column 22 with a width of 13 allows
            // columns 25 to 31.
            EXPECT_GE(column, a.roomX + 3);
            EXPECT_LT(column, a.roomX + a.roomW - 3);
            EXPECT_GE(row, a.roomY + 3);
            EXPECT_LT(row, a.roomY + a.roomH - 3);
        }
        for (size_t i = 1; i + 1 < areas.size(); ++i) EXPECT_GE(enemiesPerArea[i], 1) << "area " << i;
        EXPECT_EQ(enemiesPerArea.front(), 0);
        EXPECT_EQ(enemiesPerArea.back(), 0);
        for (const auto& item : map->GetItems()) {
            EXPECT_NE(dynamic_cast<const CHealItem*>(item.get()), nullptr);
            EXPECT_EQ(item->GetFloor(), c.floor);
        }
        // Everything spawned keeps the 7 × 7 block of its neighbours free.
        std::vector<Float2> spawns;
        for (const auto& enemy : map->GetEnemies()) spawns.push_back(enemy->GetPosition());
        for (const auto& item : map->GetItems()) spawns.push_back(item->GetPosition());
        for (size_t i = 0; i < spawns.size(); ++i)
            for (size_t j = i + 1; j < spawns.size(); ++j) {
                // The larger of the two distances decides, which makes the kept area a square:
                // (25, 5) and (29, 5) are 4 apart and pass, while (25, 5) and (28, 8) are 3 apart
                // and fail.
                const int dx = std::abs(CellColumn(spawns[i]) - CellColumn(spawns[j]));
                const int dy = std::abs(CellRow(spawns[i]) - CellRow(spawns[j]));
                EXPECT_GE(std::max(dx, dy), 4) << i << " " << j;
            }
    }
}

TEST_F(MapManagerFloorTest, SpawnKindsMakeTheirObjectsAndOthersNothing) {
    Start(false);
    map->ClearAll();
    struct Case {
        SpawnKind kind;
        bool enemy;
        int hp;  // 0: the class's own
    };
    // Besides valid kinds the table holds 0, 19 and -1, which lie just outside the range; they
    // have to leave both lists and the markers unchanged.
    const Case cases[] = {{0, false, 0},   {1, true, 0},   {4, false, 0},  {5, true, 0},   {10, true, 0},
                          {11, false, 0},  {12, false, 0}, {13, true, 250}, {14, true, 250}, {18, true, 250},
                          {19, false, 0},  {-1, false, 0}};
    for (const Case& c : cases) {
        const size_t enemies = map->GetEnemies().size();
        const size_t items = map->GetItems().size();
        // Each call uses the same cell, and the objects pile up there: SpawnObject itself keeps no
        // distance, which is left to the passes that fill a room. The counts are therefore
        // compared with those taken just before the call.
        map->SpawnObject(c.kind, 30, 10, 22, 2, 30, 30, 1);
        const bool madeItem = map->GetItems().size() == items + 1;
        EXPECT_EQ(map->GetEnemies().size(), enemies + (c.enemy ? 1 : 0)) << c.kind;
        EXPECT_EQ(map->GetEnemyMarkers().size(), map->GetEnemies().size());
        EXPECT_EQ(madeItem, IsItemKind(c.kind)) << c.kind;
        if (c.enemy && c.hp) {
            EXPECT_EQ(map->GetEnemies().back()->GetHP(), c.hp) << c.kind;
        }
        if (c.enemy) {
            EXPECT_EQ(map->GetEnemyMarkers().back().kind, c.kind);
        }
        if (madeItem) {
            EXPECT_EQ(CellColumn(map->GetItems().back()->GetPosition()), 30) << c.kind;
            EXPECT_EQ(map->GetItems().back()->GetFloor(), 1);
        }
    }
    // Clearing the enemies has to take the markers along, or they would keep pointers into
    // destroyed enemies.
    map->ClearEnemies();
    EXPECT_TRUE(map->GetEnemyMarkers().empty());
}

TEST_F(MapManagerFloorTest, EachSpawnKindMakesItsOwnClassSetUpForItsRoom) {
    struct Case {
        SpawnKind kind;
        std::type_index made;
        int hp;  // 0 for an item
    };
    // Kinds 13 to 18 repeat the classes of 5 to 10 in the same order with 250 HP in place of 90:
    // kind 14 makes the class of kind 14 - 8 = 6, CShotGunEnemy.
    const Case cases[] = {
        {1, typeid(CEnemy), 90},
        {2, typeid(CEnemyHoming), 90},
        {3, typeid(CEnemyHorizontal), 90},
        {4, typeid(CHealItem), 0},
        {5, typeid(CMovableEnemy), 90},
        {6, typeid(CShotGunEnemy), 90},
        {7, typeid(CChargerEnemy), 90},
        {8, typeid(CEnergyAssultEnemy), 90},
        {9, typeid(CEnergyShotGunEnemy), 90},
        {10, typeid(CBombLaunchEnemy), 90},
        {11, typeid(CShotGunItem), 0},
        {12, typeid(CWeaponPartItem), 0},
        {13, typeid(CMovableEnemy), 250},
        {14, typeid(CShotGunEnemy), 250},
        {15, typeid(CChargerEnemy), 250},
        {16, typeid(CEnergyAssultEnemy), 250},
        {17, typeid(CEnergyShotGunEnemy), 250},
        {18, typeid(CBombLaunchEnemy), 250},
    };
    Start(false);
    // Sets a number that differs from the floor just built, so an object carrying 7 must have
    // taken it from the map at the moment it was spawned.
    map->SetFloor(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        map->ClearAll();
        // The arguments are kind, column, row, room column, room row, room width, room height and
        // room index. Their values differ where a mix-up could hide, such as width 30 against
        // height 28, so swapped arguments would fail one of the checks below.
        map->SpawnObject(c.kind, 31, 12, 22, 2, 30, 28, 2);
        if (c.hp == 0) {
            ASSERT_TRUE(map->GetEnemies().empty());
            ASSERT_EQ(map->GetItems().size(), 1u);
            const CBaseItem& item = *map->GetItems()[0];
            // typeid on a reference to a polymorphic object gives its actual class and compares it
            // exactly, whereas dynamic_cast would also accept a class derived from the expected
            // one.
            EXPECT_EQ(std::type_index(typeid(item)), c.made);
            EXPECT_EQ(item.GetPosition().x, 52.0f * 31);
            EXPECT_EQ(item.GetPosition().y, -52.0f * 12);
            EXPECT_EQ(item.GetFloor(), 7);
            continue;
        }
        ASSERT_TRUE(map->GetItems().empty());
        ASSERT_EQ(map->GetEnemies().size(), 1u);
        const CBaseEnemy& enemy = *map->GetEnemies()[0];
        EXPECT_EQ(std::type_index(typeid(enemy)), c.made);
        EXPECT_EQ(enemy.GetHP(), c.hp);
        EXPECT_TRUE(enemy.IsAlive());
        EXPECT_EQ(enemy.GetPlayer(), &player);
        EXPECT_EQ(enemy.GetPosition().x, 52.0f * 31);
        EXPECT_EQ(enemy.GetPosition().y, -52.0f * 12);
        EXPECT_EQ(enemy.GetRoomIndex(), 2);
        EXPECT_EQ(enemy.GetRoomOrigin().x, 52.0f * 22);
        EXPECT_EQ(enemy.GetRoomOrigin().y, -52.0f * 2);
        EXPECT_EQ(enemy.GetRoomWidth(), 30);
        EXPECT_EQ(enemy.GetRoomHeight(), 28);
        EXPECT_EQ(enemy.GetFloor(), 7);
        ASSERT_EQ(map->GetEnemyMarkers().size(), 1u);
        const EnemyMarker& marker = map->GetEnemyMarkers()[0];
        EXPECT_EQ(marker.kind, c.kind);
        EXPECT_EQ(marker.alive, enemy.GetAlivePtr());
        EXPECT_EQ(marker.position, enemy.GetPositionPtr());
    }
}

TEST_F(MapManagerFloorTest, ClearingARoomUnlocksItsDoorsWithThePopUpInTheSameFrame) {
    Start(false);
    Frame();
    const int unlockedBefore = DoorsUnlocked();
    for (const auto& door : map->GetDoors()) EXPECT_EQ(door->GetPopUp().GetAlpha(), 0.0f);
    // An update that unlocked the doors but left their pop-ups to the next frame would fail below,
    // since a single frame runs between the death and the checks.
    map->GetEnemies()[0]->SetAlive(false);
    Frame();
    EXPECT_EQ(DoorsUnlocked(), static_cast<int>(map->GetDoors().size()));
    EXPECT_GT(DoorsUnlocked(), unlockedBefore);
    for (const auto& door : map->GetDoors()) {
        const bool shown = door->GetPopUp().GetAlpha() > 0.0f;
        EXPECT_EQ(shown, door->GetRoomIndex() == 1) << "room " << door->GetRoomIndex();
    }
    EXPECT_EQ(map->GetTotalKills(), 1);
}

TEST_F(MapManagerFloorTest, TheGateFadesOutAndBuildsTheNextFloorAtBlackWithThePlayerFrozen) {
    Start(false);
    Frame();
    EXPECT_TRUE(player.CanMove());
    map->GetEnemies()[0]->SetAlive(false);
    player.SetPosition(map->GetGate().GetPosition().x, map->GetGate().GetPosition().y);
    int frame = 0;
    // The touch comes from the collision pass and not from SetPosition, so a few frames are
    // allowed for it; the limit keeps a gate that misses the player from hanging the test.
    while (!map->GetGate().IsTouched() && frame < 5) {
        Frame();
        ++frame;
    }
    ASSERT_TRUE(map->GetGate().IsTouched());
    Frame();
    EXPECT_EQ(scenes->GetFadeState(), kFadeOut);
    EXPECT_FALSE(player.CanMove());
    // While the screen darkens nothing of the floor runs.
    const Float2 banner = map->GetFloorChangeGUI().GetPos();
    int fadeFrames = 0;
    while (map->GetFloor() == 1 && fadeFrames < 40) {
        EXPECT_EQ(map->GetFloorChangeGUI().GetPos().x, banner.x);
        EXPECT_FALSE(player.CanMove());
        Frame();
        ++fadeFrames;
    }
    // The frame before the loop started the fade and drew its first step, and loop frames 1 to 30
    // drew steps 2 to 31. The update of loop frame 31 is then the first to find the screen black.
    EXPECT_EQ(fadeFrames, 31) << "the update that sees black builds the floor";
    EXPECT_EQ(map->GetFloor(), 2);
    EXPECT_EQ(scenes->GetFadeState(), kFadeIn);
    EXPECT_FALSE(map->GetGate().IsTouched());
    EXPECT_FALSE(map->IsSpecialFloor());
    EXPECT_GE(map->GetAreas().size(), 3u);
    EXPECT_EQ(map->GetTotalKills(), 1) << "the first floor's guard";
    const AreaData& first = map->GetAreas().front();
    EXPECT_EQ(CellColumn(player.GetPosition()), first.roomX + first.roomW / 2);
    // The new floor runs while the screen clears; the player waits.
    const int livingBefore = static_cast<int>(map->GetEnemies().size());
    ASSERT_GT(livingBefore, 0);
    int inFrames = 0;
    // The freeze is decided in the map's update, which comes before the draw that ends the fade.
    // The player is thus still held after the last round, and it takes the extra frame below to
    // set it free.
    while (scenes->GetFadeState() != kFadeNone && inFrames < 40) {
        Frame();
        EXPECT_FALSE(player.CanMove());
        ++inFrames;
    }
    EXPECT_LT(inFrames, 40);
    Frame();
    EXPECT_TRUE(player.CanMove());
}

TEST_F(MapManagerFloorTest, TouchingTheGateWhileFadingInWaitsForTheFadeToEnd) {
    Start(false);
    scenes->StartFadeIn();
    // Sets the flag directly, so the gate counts as touched during the fade in without the player
    // having to walk there.
    map->GetGate().SetTouched(true);
    Frame();
    EXPECT_EQ(scenes->GetFadeState(), kFadeIn);
    EXPECT_FALSE(player.CanMove());
    for (int i = 0; i < 40 && scenes->GetFadeState() == kFadeIn; ++i) {
        Frame();
        EXPECT_EQ(map->GetFloor(), 1);
    }
    // The last draw of the loop ended the fade, so this update is the first that may start the
    // fade out. The touch has to be remembered until then.
    Frame();
    EXPECT_EQ(scenes->GetFadeState(), kFadeOut) << "at once when the fade has ended";
    EXPECT_EQ(map->GetFloor(), 1);
}

// Special floors: the boss room of area 1, the gate at (67, 47).
struct SpecialFloorCase {
    bool endless;
    int floor;
    bool special;
};

TEST_F(MapManagerFloorTest, SpecialFloorsByMode) {
    // Floors are entered directly, without passing through those before them. In the endless mode
    // 3, 6 and 9 are special and 4 is not; in the simple mode 4 and 6 are, but 3 is not.
    const SpecialFloorCase cases[] = {{true, 3, true},  {true, 4, false}, {true, 6, true}, {true, 9, true},
                                      {false, 3, false}, {false, 4, true}, {false, 6, true}};
    for (const SpecialFloorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor << (c.endless ? " endless" : " simple"));
        scenes->endlessMode = c.endless;
        map->NextFloor(c.floor);
        EXPECT_EQ(map->IsSpecialFloor(), c.special);
        if (!c.special) continue;
        EXPECT_EQ(CellColumn(player.GetPosition()), 7);
        EXPECT_EQ(CellColumn(map->GetGate().GetPosition()), 67);
        EXPECT_EQ(CellRow(map->GetGate().GetPosition()), 47);
        for (const auto& enemy : map->GetEnemies()) EXPECT_EQ(enemy->GetRoomIndex(), 1);
        std::vector<int> kinds;
        for (const EnemyMarker& marker : map->GetEnemyMarkers()) kinds.push_back(marker.kind);
        if (c.endless) {
            EXPECT_GE(kinds.size(), 2u);
            for (size_t i = 0; i < kinds.size(); ++i) {
                const CBaseEnemy& enemy = *map->GetEnemies()[i];
                EXPECT_GE(kinds[i], 13);
                EXPECT_LE(kinds[i], 18);
                EXPECT_EQ(enemy.GetHP(), 250);
                const int column = CellColumn(enemy.GetPosition());
                const int row = CellRow(enemy.GetPosition());
                EXPECT_GE(column, 25);
                EXPECT_LE(column, 48);
                EXPECT_GE(row, 6);
                EXPECT_LE(row, 27);
            }
            ASSERT_EQ(map->GetItems().size(), 1u);
            const CBaseItem& part = *map->GetItems()[0];
            EXPECT_NE(dynamic_cast<const CWeaponPartItem*>(&part), nullptr);
            EXPECT_EQ(part.GetFloor(), c.floor);
            EXPECT_EQ(CellColumn(part.GetPosition()), 67);
            EXPECT_EQ(CellRow(part.GetPosition()), 7);
        } else if (c.floor == 4) {
            EXPECT_EQ(kinds, std::vector<int>{14});
            ASSERT_EQ(map->GetItems().size(), 1u);
            EXPECT_NE(dynamic_cast<const CShotGunItem*>(map->GetItems()[0].get()), nullptr);
            // The shotgun is placed when the floor is built but stays disabled until the boss
            // dies, as the boss test below shows.
            EXPECT_FALSE(map->GetItems()[0]->IsEnabled());
        } else {
            // The order counts as well, because the vectors are compared element by element.
            EXPECT_EQ(kinds, (std::vector<int>{14, 5, 5, 14}));
            EXPECT_TRUE(map->GetItems().empty());
        }
    }
}

// The endless boss room filled again from the same random stream, by its
// rules: a target of 2 to 4 enemies; passes over columns 25 to 48 and rows 6
// to 27, row by row, in which each free cell spawns with one chance in 100 a
// kind from 13 to 18 and keeps the 13 × 13 block around it free of later
// spawns; the passes end with the first one that alone reaches the target.
struct BossRoomSpawn {
    int kind, column, row;
    bool operator==(const BossRoomSpawn&) const = default;
};

struct BossRoomFill {
    std::vector<BossRoomSpawn> spawns;
    // Together with lastPassSpawns this tells whether enemies of an earlier, too small pass were
    // left in the room.
    int passes = 0;
    int lastPassSpawns = 0;
};

// Has to draw from GqRandom in exactly the order the map does: the target once, then a number from
// 0 to 99 for each free cell, and a kind right after each hit. One draw more or less shifts all
// that follow.
BossRoomFill ReplayEndlessBossRoom() {
    GqRandom* random = GqRandom::GetInstance();
    const int target = random->RandomInt(2, 4);
    // Kept across passes, so the room gets fuller with each one and later passes have fewer cells
    // to try.
    std::array<std::array<bool, kGridSize>, kGridSize> blocked{};
    BossRoomFill fill;
    for (int pass = 1; pass <= 10001; ++pass) {
        fill.passes = pass;
        int made = 0;
        for (int row = 6; row <= 27; ++row) {
            for (int column = 25; column <= 48; ++column) {
                // A blocked cell must not draw a number, which is why it is tested first. After a
                // spawn in column 25, columns 26 to 31 are skipped without a draw and the next
                // number belongs to column 32.
                if (blocked[row][column] || random->RandomInt(0, 99) != 0) continue;
                fill.spawns.push_back({random->RandomInt(13, 18), column, row});
                ++made;
                // With rows from 6 and columns from 25 the block starts at row 0 and column 19 at
                // the lowest, so no index turns negative and no clipping is needed.
                for (int y = row - 6; y <= row + 6; ++y)
                    for (int x = column - 6; x <= column + 6; ++x) blocked[y][x] = true;
            }
        }
        fill.lastPassSpawns = made;
        // Counts this pass alone. With a target of 3, passes that make 2 and then 1 do not end the
        // filling, although 3 enemies stand in the room.
        if (made >= target) break;
    }
    return fill;
}

TEST_F(MapManagerFloorTest, TheEndlessBossRoomFillsUntilOnePassAloneReachesItsTargetKeepingSevenCellsApart) {
    Start(true);
    int refilled = 0;  // floors on which a pass short of the target left its enemies
    // A room that fills up before any one pass reaches the target runs all
    // 10,001 passes (seeds 6, 9, 10, 14, ...) and keeps every enemy they made.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        // The special floor's layout draws first, then the fill.
        GqRandom::GetInstance()->Seed(seed);
        TileGrid scratch{};
        std::vector<AreaData> areas;
        // Lays the floor out into scratch storage just to use up the draws the map's own layout
        // will make, which leaves the random stream where the filling begins.
        CFloorGenerator layout(scratch, areas);
        layout.LayOutSpecialFloor();
        const BossRoomFill expected = ReplayEndlessBossRoom();

        // The same seed again, so the map now repeats the layout and the filling that were just
        // replayed.
        GqRandom::GetInstance()->Seed(seed);
        map->NextFloor(3);
        std::vector<BossRoomSpawn> spawned;
        for (std::size_t i = 0; i < map->GetEnemies().size(); ++i) {
            const Float2 at = map->GetEnemies()[i]->GetPosition();
            spawned.push_back({map->GetEnemyMarkers()[i].kind, CellColumn(at), CellRow(at)});
        }
        ASSERT_EQ(spawned, expected.spawns);
        for (std::size_t i = 0; i < spawned.size(); ++i)
            for (std::size_t j = i + 1; j < spawned.size(); ++j) {
                const int dx = std::abs(spawned[i].column - spawned[j].column);
                const int dy = std::abs(spawned[i].row - spawned[j].row);
                EXPECT_GE(std::max(dx, dy), 7) << i << " " << j;
            }
        // Counts seeds whose room holds more than the last pass made: passes of 1 and then 2 leave
        // 3, which is more than 2. A first pass that made nothing does not count, since it left no
        // enemies behind.
        if (expected.passes > 1 && static_cast<int>(spawned.size()) > expected.lastPassSpawns) ++refilled;
    }
    EXPECT_GT(refilled, 0) << "no seed needed a second pass";
}

TEST_F(MapManagerFloorTest, TheSimpleModesBossDropsTheShotgunAndClearsTheGame) {
    Start(false);
    map->NextFloor(4);
    Frame();
    EXPECT_FALSE(map->IsGameClear());
    CBaseEnemy& boss = *map->GetEnemies()[0];
    // Puts the player into the boss's room. The battle is recognised from the position at once,
    // without a frame in between.
    player.SetPosition(52.0f * 37, -52.0f * 17);
    EXPECT_TRUE(map->IsBossBattle());
    // Moves the boss off its starting place, so the item's position can be told apart from one
    // fixed when the floor was built. The boss is read again after its death, so the test relies
    // on the map keeping dead enemies.
    boss.SetPosition(52.0f * 30, -52.0f * 10);
    boss.SetAlive(false);
    Frame();
    const CBaseItem& shotgun = *map->GetItems()[0];
    EXPECT_TRUE(shotgun.IsEnabled());
    EXPECT_EQ(shotgun.GetPosition().x, boss.GetPosition().x);
    EXPECT_EQ(shotgun.GetPosition().y, boss.GetPosition().y);
    EXPECT_FALSE(map->IsGameClear()) << "counted this frame, cleared in the next";
    EXPECT_FALSE(map->IsBossBattle());
    Frame();
    EXPECT_TRUE(map->IsGameClear());
    EXPECT_TRUE(map->GetGameClearGUI().IsStarted());
    EXPECT_FALSE(player.CanMove());
    Frame();
    EXPECT_TRUE(player.CanMove()) << "frozen for one frame only";
    EXPECT_TRUE(map->IsGameClear());
}

TEST_F(MapManagerFloorTest, TheEndlessModeIsNeverCleared) {
    Start(true);
    // Floor 4 is the one whose boss clears the simple mode, and 6 is a special floor in both
    // modes. Two frames run because a clear would come one frame after the deaths.
    for (int floor : {4, 6}) {
        map->NextFloor(floor);
        KillAll();
        Frame();
        Frame();
        EXPECT_FALSE(map->IsGameClear()) << floor;
    }
}

TEST_F(MapManagerFloorTest, FloorNumbersBelowMinusOneAreIgnoredAndMinusOneIsOneRoom) {
    Start(false);
    // A refused number has to leave the current floor as it was, guard included.
    map->NextFloor(-2);
    EXPECT_EQ(map->GetFloor(), 1);
    EXPECT_EQ(map->GetEnemies().size(), 1u);
    map->NextFloor(-1);
    EXPECT_EQ(map->GetFloor(), -1);
    EXPECT_EQ(map->GetAreas().size(), 1u);
    EXPECT_TRUE(map->GetEnemies().empty());
    EXPECT_TRUE(map->GetDoors().empty());
    // The player stands on the room's floor, not in its corner wall.
    EXPECT_EQ(CellColumn(player.GetPosition()), 3);
    EXPECT_EQ(CellRow(player.GetPosition()), 3);
    EXPECT_TRUE(map->IsPlayerInRoom(0));
}

TEST_F(MapManagerFloorTest, KillsOfEarlierFloorsAddUpAcrossFloors) {
    Start(true);
    int expected = 0;
    for (int floor : {2, 4, 5}) {
        map->NextFloor(floor);
        const int enemies = static_cast<int>(map->GetEnemies().size());
        for (int i = 0; i < enemies; i += 2) map->GetEnemies()[i]->SetAlive(false);
        // Every second enemy dies, beginning with the first, so the count rounds up: of 5 enemies,
        // numbers 0, 2 and 4 die, and (5 + 1) / 2 = 3. No frame runs before the check, so the
        // total has to include the present floor's dead at the time of the call.
        expected += (enemies + 1) / 2;
        EXPECT_EQ(map->GetTotalKills(), expected) << floor;
    }
}

// The first floor's radio messages by where the player stands.
TEST_F(MapManagerFloorTest, TheFirstFloorsRadioMessageFollowsThePlayer) {
    struct Case {
        bool endless;
        int column, row;
        int message;
    };
    const Case cases[] = {{false, 7, 7, 0}, {true, 7, 7, 8}, {false, 28, 8, 1}, {false, 79, 79, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row << (c.endless ? " endless" : ""));
        // The new map is constructed before the assignment destroys the old one. The collision
        // manager is emptied after both, and the player is initialised again before the new map
        // gets it.
        map = std::make_unique<CMapManager>();
        CCollisionManager::GetInstance()->Clear();
        player.Init();
        map->SetPlayer(&player);
        Start(c.endless);
        player.SetPosition(52.0f * c.column, -52.0f * c.row);
        Frame();
        EXPECT_EQ(map->GetRadioCallGUI().GetMessage(), c.message);
    }
}

// The way through the first floor, as a new player walks it: each message by
// where the player stands, whether the guard lives, and whether the player
// slides. Each place is held for three frames: the camera follows the player
// in the first, the collision pass around the new place runs in the second,
// and the third's message reads it.
TEST_F(MapManagerFloorTest, TheFirstFloorsRadioMessagesGuideThePlayerFromRoomToRoom) {
    Start(false);
    // Cells of the doors the generator drew for this floor.
    auto doorRow = [&](int roomIndex, DoorSide side) {
        for (const auto& door : map->GetDoors()) {
            if (door->GetRoomIndex() == roomIndex && door->GetDirection() == side) return CellRow(door->GetPosition());
        }
        // ASSERT_ macros return without a value and cannot be used in a function returning int, so
        // the failure is recorded here and the test goes on with row 0.
        ADD_FAILURE() << "no door of room index " << roomIndex << " on side " << side;
        return 0;
    };
    const int intoRoom1 = doorRow(0, kDoorLeft);  // room 1's left wall, column 22
    const int outOfRoom1 = doorRow(1, kDoorRight);  // room 1's right wall, column 34
    const int intoRoom2 = doorRow(1, kDoorLeft);  // room 2's left wall, column 42
    auto cell = [](int column, int row) { return Float2{52.0f * column, -52.0f * row}; };
    auto messageAt = [&](Float2 at) {
        player.SetPosition(at.x, at.y);
        for (int frame = 0; frame < 3; ++frame) Frame();
        return map->GetRadioCallGUI().GetMessage();
    };
    // Avoid pressed on a corridor: the slide carries the player on along it.
    auto startSliding = [&] {
        pt::SetKeyDown(platform::VK_SPACE, true);
        GqKeyboard::GetInstance()->Update();
        KeyConfig::GetInstance()->Update();
        player.Update();
        pt::SetKeyDown(platform::VK_SPACE, false);
        GqKeyboard::GetInstance()->Update();
        KeyConfig::GetInstance()->Update();
        Frame();
        Frame();
        return player.IsSliding();
    };
    auto stopSliding = [&] {
        const Float2 back = player.GetPreviousPosition();
        player.SetPosition(back.x, back.y);  // a wall took the whole move
        Frame();
        return !player.IsSliding();
    };
    CBaseEnemy& guard = *map->GetEnemies()[0];

    // Through the open door into the guard's room: only once wholly off the
    // door's corridor cell does the radio talk about the guard.
    messageAt(cell(21, intoRoom1));  // the door opens for the player
    // The player's centre is at x = 1174, already beyond the edge between columns 22 and 23 at
    // 1170. Message 8 shows that the centre alone does not decide and that touching the door's
    // cell still counts.
    EXPECT_EQ(messageAt({52.0f * 22 + 30.0f, -52.0f * intoRoom1}), 8) << "in the room, on the door's cell";
    EXPECT_EQ(messageAt(cell(28, 8)), 1);
    EXPECT_EQ(messageAt(cell(37, outOfRoom1)), 8) << "the corridor on, while the guard lives";

    guard.SetAlive(false);
    EXPECT_EQ(messageAt(cell(28, 8)), 8) << "the room cleared";
    EXPECT_EQ(messageAt(cell(36, outOfRoom1)), 3) << "the corridor on, walking";
    ASSERT_TRUE(startSliding());
    EXPECT_EQ(map->GetRadioCallGUI().GetMessage(), 4) << "the corridor on, sliding";
    ASSERT_TRUE(stopSliding());
    EXPECT_EQ(messageAt(cell(39, 40)), 3) << "the corridor's bend down to room 2";

    // Area 2: until past the middle of room 2's first column inside its wall.
    EXPECT_EQ(messageAt(cell(41, intoRoom2)), 3);
    // The centre of column 43, the first one inside the wall at 42, lies at x = 2236. The two
    // probes at 2235 and 2237 enclose it, so the change of message is pinned to that line.
    EXPECT_EQ(messageAt({52.0f * 43 - 1.0f, -52.0f * intoRoom2}), 3);
    EXPECT_EQ(messageAt({52.0f * 43 + 1.0f, -52.0f * intoRoom2}), 5);
    EXPECT_EQ(messageAt(cell(47, 55)), 5);
    EXPECT_EQ(messageAt(cell(63, 51)), 6) << "room 3, away from the gate";
    EXPECT_EQ(messageAt(cell(66, 20)), 8) << "area 3 outside its room";
}

TEST_F(MapManagerFloorTest, TheDevelopersMessageKeyIsOverruledByThePlaceInTheSameFrame) {
    Start(false);
    Frame();
    ASSERT_EQ(map->GetRadioCallGUI().GetMessage(), 0);
    pt::SetKeyDown('M', true);
    // Frame does not read the keyboard, so the press is taken over by hand and is still new when
    // the map's update runs.
    GqKeyboard::GetInstance()->Update();
    Frame();
    EXPECT_EQ(map->GetRadioCallGUI().GetMessage(), 0);
}

// With a sound device: only doors that a cleared room unlocks during play sound.
class MapManagerDoorSoundTest : public MapManagerFloorTest {
protected:
    // The device, the sound file and the working directory have to be ready before the map builds
    // its doors, because the sound is looked up under a relative path. Releasing unused resources
    // first keeps an earlier test's cached entry from being used in place of the new file.
    void SetUp() override {
        platform::audio::testing::ForceLoopbackDevice(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
        std::filesystem::create_directories(folder.Path() / "Data/Sound/Door");
        folder.Write("Data/Sound/Door/Unlock.wav", test_support::ToneWav({}));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        GqResourceManager::GetInstance()->ReleaseUnused();
        MapManagerFloorTest::SetUp();
    }
    // Undone in reverse: the map and its doors' sounds go while the audio manager still runs, and
    // the working directory is left before the temporary folder is destroyed with the fixture.
    void TearDown() override {
        MapManagerFloorTest::TearDown();
        std::filesystem::current_path(previous);
        GqAudioManager::GetInstance()->Release();
        GqResourceManager::GetInstance()->ReleaseUnused();
        platform::audio::testing::Reset();
    }
    int DoorsSounding() const {
        const auto& playing = GqAudioManager::GetInstance()->GetPlaying();
        int count = 0;
        // The playing sounds are looked up by the address of the instance, so each door adds one
        // if its own sound is playing and nothing otherwise.
        for (const auto& door : map->GetDoors()) count += static_cast<int>(playing.count(door->GetSoundInstance().get()));
        return count;
    }

    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(MapManagerDoorSoundTest, SilentAtTheStartAndSoundingWhenTheGuardDies) {
    Start(false);
    // Makes sure that a door is able to sound at all; without a voice the zero expected below
    // would prove nothing.
    ASSERT_TRUE(map->GetDoors()[0]->GetSoundInstance()->HasVoice());
    Frame();
    EXPECT_EQ(DoorsSounding(), 0);
    map->GetEnemies()[0]->SetAlive(false);
    Frame();
    int guardDoors = 0;
    for (const auto& door : map->GetDoors()) guardDoors += door->GetRoomIndex() == 1 ? 1 : 0;
    EXPECT_EQ(DoorsSounding(), guardDoors);
}

}  // namespace
