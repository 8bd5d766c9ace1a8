/*
 * Builds the special floor from a fixed random seed and checks the six doors the generator leaves
 * on it. Each door must sit exactly on a corridor cell, locked and with its body enabled, and the
 * list must be empty once the doors are cleared.
 */
#include "gameplay/map_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/collision_manager.h"
#include "framework/random.h"

namespace {

class MapManagerDoorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCollisionManager::GetInstance()->Clear();
        GqRandom::GetInstance()->Seed(3);
    }
    void TearDown() override {
        map.reset();
        CCollisionManager::GetInstance()->Clear();
    }
    std::unique_ptr<CMapManager> map = std::make_unique<CMapManager>();
};

TEST_F(MapManagerDoorsTest, TheGeneratorsDoorsStandOnTheirCellsReadyToPlay) {
    map->BuildSpecialFloor();
    const auto& doors = map->GetDoors();
    ASSERT_EQ(doors.size(), 6u);
    // Room 0 to 1 and 1 to 2 side by side, area 3 below area 2.
    const DoorSide sides[] = {kDoorRight, kDoorLeft, kDoorRight, kDoorLeft, kDoorBottom, kDoorTop};
    for (size_t i = 0; i < doors.size(); ++i) {
        const CDoor& door = *doors[i];
        const Float2 home = door.GetPosition();
        // Cells are 52 units wide and rows run down as y falls, so a door at (104, -52) is in
        // column 2, row 1. The division drops any remainder, which is why the position is rebuilt
        // from the cell and compared below.
        const int column = static_cast<int>(home.x) / 52;
        const int row = static_cast<int>(-home.y) / 52;
        EXPECT_EQ(home.x, 52.0f * column);
        EXPECT_EQ(home.y, -52.0f * row);
        EXPECT_EQ(map->GetGrid()[row][column].code, kTileCorridor) << i;
        EXPECT_EQ(map->GetMapChips()[row][column].GetType(), kTileCorridor) << "chips applied";
        // Doors come in pairs: 4 and 5 both give 2.
        EXPECT_EQ(door.GetRoomIndex(), static_cast<int>(i) / 2);
        EXPECT_EQ(door.GetDirection(), sides[i]) << i;
        EXPECT_FALSE(door.IsUnlocked());
        EXPECT_TRUE(door.GetBody().IsEnabled());
        EXPECT_EQ(door.GetBody().GetPosition().x, home.x);
    }
    map->ClearDoors();
    EXPECT_TRUE(map->GetDoors().empty());
}

}  // namespace
