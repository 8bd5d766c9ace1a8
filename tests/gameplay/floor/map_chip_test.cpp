/*
 * Checks how a map chip turns a tile code into a picture, a wall flag and a collider, and how a
 * map manager fills its whole grid with such chips. The first group drives a single chip through
 * Init, SetType, Update, UpdateMatrix and Draw, and reads the result back from the getters or from
 * a draw log. The second group builds a floor, calls InitChips and inspects the chips, the
 * collider list and a real collision pass. Both groups share singletons (collision list, camera,
 * simple generator), so tests clear, reseed or restore them around their use.
 */
#include "gameplay/floor/map_chip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "gameplay/floor/map_manager.h"

namespace {

// Seeds the simple generator so that its next value mod 100 is the one asked for.
void ScriptNextRandMod100(int wanted) {
    // Tries seeds upward from 1 and seeds again after a match, because the probe itself used up
    // the value. The wanted number must lie in 0 to 99, otherwise the loop never ends.
    for (unsigned seed = 1;; ++seed) {
        SimpleSrand(seed);
        if (SimpleRand() % 100 == wanted) {
            SimpleSrand(seed);
            return;
        }
    }
}

bool Listed(const CCollider& collider) {
    const auto& list = CCollisionManager::GetInstance()->GetColliders();
    // Exactly one entry is required, so a collider registered twice counts as not listed.
    return std::count(list.begin(), list.end(), &collider) == 1;
}

// Callers compare textures by address, which relies on the resource manager handing out the same
// object for the same path.
GqTexture* Sheet(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

constexpr const char* kFloorSheet = "Data/Texture/Map/MapChip_ver5.png";

// Gives each test a chip already placed in cell (3, 4), with an empty collision list around it.
class MapChipTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCollisionManager::GetInstance()->Clear();
        chip.Init(3, 4);
    }
    // The chip member is destroyed after TearDown, so clearing here drops the list's pointer to
    // its collider while that collider still exists.
    void TearDown() override { CCollisionManager::GetInstance()->Clear(); }
    CMapChip chip;
};

TEST_F(MapChipTest, EveryCodeGetsItsPictureAndCollider) {
    struct Row {
        TileCode code;
        bool wallSheet;
        int sourceX, sourceY;
        CollisionLayer layer;
        bool collides;
    };
    constexpr CollisionLayer W = kLayerWall;
    // The code is matched as a whole, not by its bits: 3 is odd like the wall-layer codes here,
    // yet gets no layer. Codes 32769 and 65537 collide as walls but are drawn from the floor sheet
    // with the wall flag clear, so layer and flag are separate facts.
    const Row rows[] = {
        {1, true, 64, 64, W, true},          {5, true, 0, 64, W, true},
        {9, true, 128, 64, W, true},         {17, true, 64, 0, W, true},
        {33, true, 64, 128, W, true},        {65, true, 0, 0, W, true},
        {129, true, 128, 0, W, true},        {257, true, 0, 128, W, true},
        {513, true, 128, 128, W, true},      {1025, true, 0, 192, W, true},
        {2049, true, 128, 192, W, true},     {4097, true, 0, 256, W, true},
        {8193, true, 128, 256, W, true},     {32769, false, 0, 192, W, true},
        {65537, false, 64, 64, W, true},     {0x200000, false, 0, 64, 0, false},
        {0x600000, false, 128, 256, kLayerCorridor, true}, {3, false, 0, 0, 0, false},
        {0x400000, false, 0, 0, 0, false},
    };
    for (const Row& row : rows) {
        // A fresh chip each time, as for a new floor: wall flag clear.
        chip.Reset();
        chip.Init(3, 4);
        // Some codes choose their picture by chance. A value of 0 selects the usual one, for
        // example (0, 192) for 32769.
        ScriptNextRandMod100(0);
        chip.SetType(row.code, true);
        EXPECT_EQ(chip.GetType(), row.code);
        EXPECT_EQ(chip.IsWall(), row.wallSheet) << row.code;
        EXPECT_EQ(chip.GetSheet(), row.wallSheet ? Sheet("Data/Texture/Map/MapChip_Wall_Green.png")
                                                 : Sheet(kFloorSheet))
            << row.code;
        EXPECT_EQ(chip.GetSourceRect().x, row.sourceX) << row.code;
        EXPECT_EQ(chip.GetSourceRect().y, row.sourceY) << row.code;
        EXPECT_EQ(chip.GetSourceRect().width, 64);
        EXPECT_EQ(chip.GetSourceRect().height, 64);
        EXPECT_EQ(chip.GetCollider().GetLayer(), row.layer) << row.code;
        EXPECT_EQ(chip.GetCollider().IsEnabled(), row.collides) << row.code;
        EXPECT_EQ(Listed(chip.GetCollider()), row.collides) << row.code;
        // Empties the list so that the next row's Listed check sees only what its own SetType
        // registered.
        CCollisionManager::GetInstance()->Clear();
    }
}

TEST_F(MapChipTest, EmptyKeepsTheLayerAndTheWallFlagButSwitchesTheColliderOff) {
    chip.SetType(kTileWallTop, true);
    // Passing true does not switch the collider on by itself; the code must be a colliding one as
    // well.
    chip.SetType(kTileEmpty, true);
    EXPECT_EQ(chip.GetCollider().GetLayer(), kLayerWall);
    EXPECT_FALSE(chip.GetCollider().IsEnabled());
    EXPECT_TRUE(chip.IsWall());
    EXPECT_EQ(chip.GetSourceRect().x, 0);
    EXPECT_EQ(chip.GetSourceRect().y, 0);
}

TEST_F(MapChipTest, VariantsAreDrawnOnceFromTheSimpleGenerator) {
    struct Case {
        TileCode code;
        int randMod100;
        int sourceX, sourceY;
    };
    // The cases sit on both sides of each limit: the room floor changes picture only at 99, while
    // 32769 changes at 98 and 99.
    const Case cases[] = {{kTileRoomFloor, 98, 0, 64},       {kTileRoomFloor, 99, 0, 256},
                          {kTileFloorWall32769, 97, 0, 192}, {kTileFloorWall32769, 98, 64, 256},
                          {kTileFloorWall32769, 99, 64, 256}};
    for (const Case& c : cases) {
        ScriptNextRandMod100(c.randMod100);
        chip.SetType(c.code, true);
        EXPECT_EQ(chip.GetSourceRect().x, c.sourceX) << c.code << " " << c.randMod100;
        EXPECT_EQ(chip.GetSourceRect().y, c.sourceY) << c.code << " " << c.randMod100;
        // The frame protocol never draws again: the choice stays.
        chip.Update();
        chip.UpdateMatrix();
        EXPECT_EQ(chip.GetSourceRect().y, c.sourceY);
    }
    // Other codes take no value from the generator.
    SimpleSrand(5);
    // Remembers the first value after seed 5. After reseeding and two SetType calls the generator
    // must still return it, which shows that neither call drew a number.
    const int next = SimpleRand();
    SimpleSrand(5);
    chip.SetType(kTileWallLeft, true);
    chip.SetType(kTileCorridor, true);
    EXPECT_EQ(SimpleRand(), next);
}

TEST_F(MapChipTest, WithoutRegisteringTheColliderStaysOffAndUnlisted) {
    chip.SetType(kTileCorridor, false);
    EXPECT_FALSE(chip.GetCollider().IsEnabled());
    EXPECT_EQ(chip.GetCollider().GetLayer(), kLayerCorridor);
    EXPECT_FALSE(Listed(chip.GetCollider()));
    chip.SetType(kTileCorridor, true);
    // The second registering call finds the collider already in the list and must not add it
    // again, since Listed fails on a count of two.
    chip.SetType(kTileWall, true);
    EXPECT_TRUE(Listed(chip.GetCollider())) << "listed once";
}

TEST_F(MapChipTest, ResetKeepsTheCodeAndTheWallColour) {
    chip.SetType(kTileCornerTopLeft, true);
    chip.SetWallColor(kWallRed);
    chip.Reset();
    EXPECT_EQ(chip.GetType(), kTileCornerTopLeft);
    EXPECT_EQ(chip.GetWallColor(), kWallRed);
    EXPECT_FALSE(chip.IsWall());
    EXPECT_FALSE(chip.GetCollider().IsEnabled());
    EXPECT_EQ(chip.GetCollider().GetLayer(), 0u);
    EXPECT_EQ(chip.GetCollider().GetPosition().x, 0.0f);
    // Init brings the cell back and sets green, but leaves the code alone.
    chip.Init(10, 2);
    EXPECT_EQ(chip.GetType(), kTileCornerTopLeft);
    EXPECT_EQ(chip.GetWallColor(), kWallGreen);
    // Cells are 52 apart and y grows upward, so column 10, row 2 lies at (10 * 52, -2 * 52). The
    // size of 26 is a half extent, half a cell.
    EXPECT_EQ(chip.GetCollider().GetPosition().x, 520.0f);
    EXPECT_EQ(chip.GetCollider().GetPosition().y, -104.0f);
    EXPECT_EQ(chip.GetCollider().GetSize().x, 26.0f);
}

TEST_F(MapChipTest, DrawsNonEmptyChipsWithinACellOfTheView) {
    // Cell (3, 4) is centred on world (156, -208).
    struct Case {
        TileCode code;
        Float2 camera;
        bool drawn;
    };
    // The limits are exclusive: a chip 691.5 from the camera in x is drawn and one at 692 is not.
    // In y, 411.5 is drawn and 412 is not.
    const Case cases[] = {
        {kTileEmpty, {0, 0}, false},          {kTileWallTop, {0, 0}, true},
        {kTileRoomFloor, {0, 0}, true},       {kTileWallTop, {156 - 691.5f, 0}, true},
        {kTileWallTop, {156 - 692, 0}, false}, {kTileWallTop, {156 + 692, 0}, false},
        {kTileWallTop, {0, -208 + 411.5f}, true}, {kTileWallTop, {0, -208 - 412}, false},
    };
    for (const Case& c : cases) {
        chip.Reset();
        chip.Init(3, 4);
        ScriptNextRandMod100(0);
        chip.SetType(c.code, true);
        // The camera is set before the frame calls because the world matrix is relative to it.
        // With the camera at x = -535.5, the chip lands at 156 + 535.5 = 691.5.
        SceneManager::GetInstance()->SetCameraPos(c.camera.x, c.camera.y);
        chip.Update();
        chip.UpdateMatrix();
        // Opened just before Draw and fresh for each case, so the log holds this one call's
        // records.
        DrawLogScope log;
        chip.Draw();
        ASSERT_EQ(log.Records().size(), c.drawn ? 1u : 0u) << c.code << " " << c.camera.x << "," << c.camera.y;
        // A skipped chip leaves no record, so front() below would have nothing to refer to.
        if (!c.drawn) continue;
        const DrawRecord& drawn = log.Records().front();
        EXPECT_EQ(drawn.texture, chip.GetSheet());
        // The 64-pixel source is scaled down to the 52-unit cell.
        EXPECT_EQ(drawn.width, 52);
        EXPECT_EQ(drawn.height, 52);
        EXPECT_EQ(drawn.source.x, chip.GetSourceRect().x);
        EXPECT_EQ(drawn.source.y, chip.GetSourceRect().y);
        EXPECT_EQ(drawn.source.width, 64);
        EXPECT_EQ(drawn.colour.w, 1.0f);
        EXPECT_EQ(drawn.pivot.y, 0.5f);
        EXPECT_EQ(drawn.world, Matrix::CreateTranslation(156 - c.camera.x, -208 - c.camera.y));
    }
    SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
}

TEST_F(MapChipTest, AWallDrawsFromTheSheetOfItsColour) {
    chip.SetType(kTileWallLeft, true);
    // Indexed by the WallColor value, so the order must follow that numbering and the list must
    // cover kWallColorCount entries.
    const char* sheets[] = {"Green", "Pink", "Blue", "Black", "Red"};
    for (WallColor colour = 0; colour < kWallColorCount; ++colour) {
        chip.SetWallColor(colour);
        chip.UpdateMatrix();
        DrawLogScope log;
        chip.Draw();
        ASSERT_EQ(log.Records().size(), 1u);
        const std::string path = std::string("Data/Texture/Map/MapChip_Wall_") + sheets[colour] + ".png";
        EXPECT_EQ(log.Records().front().texture, Sheet(path.c_str())) << colour;
    }
}

// Owns a whole map for the tests of InitChips. The map is constructed before SetUp seeds GqRandom,
// so the seed governs the floors built in the tests, not the constructor.
class InitChipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCollisionManager::GetInstance()->Clear();
        GqRandom::GetInstance()->Seed(11);
    }
    void TearDown() override {
        // Destroys the map by hand, since as a member it would otherwise outlive the Clear below.
        map.reset();
        CCollisionManager::GetInstance()->Clear();
    }
    std::unique_ptr<CMapManager> map = std::make_unique<CMapManager>();
};

TEST_F(InitChipsTest, WallsAreDrawnInTheColourOfTheFloor) {
    // Covers the edges of the colour bands: up to 0 green, 1 and 2 blue, 3 to 5 pink, 6 red, and
    // green again from 7.
    const std::pair<int, const char*> floors[] = {
        {-1, "Green"}, {0, "Green"}, {1, "Blue"}, {2, "Blue"},   {3, "Pink"},
        {5, "Pink"},   {6, "Red"},   {7, "Green"}, {100, "Green"}};
    map->BuildFirstFloor();
    for (const auto& [floor, name] : floors) {
        // The floor number must be set before InitChips, which picks the wall colour from it. The
        // grid itself is built once and reused.
        map->SetFloor(floor);
        CCollisionManager::GetInstance()->Clear();
        map->InitChips();
        const std::string path = std::string("Data/Texture/Map/MapChip_Wall_") + name + ".png";
        const CMapChip& corner = map->GetMapChips()[2][2];
        ASSERT_EQ(corner.GetType(), kTileCornerTopLeft);
        EXPECT_EQ(corner.GetSheet(), Sheet(path.c_str())) << "floor " << floor;
        EXPECT_EQ(map->GetMapChips()[5][5].GetSheet(), Sheet(kFloorSheet)) << "room floor";
    }
}

TEST_F(InitChipsTest, EveryChipTakesItsCellAndCodeAndOnlyCollidingCodesAreListed) {
    map->BuildRandomFloor();
    map->InitChips();
    int colliding = 0;
    for (int y = 0; y < kGridSize; ++y) {
        for (int x = 0; x < kGridSize; ++x) {
            // Both the chips and the grid are indexed row first, so y comes before x.
            const CMapChip& chip = map->GetMapChips()[y][x];
            const TileCode code = map->GetGrid()[y][x].code;
            ASSERT_EQ(chip.GetType(), code);
            ASSERT_EQ(chip.GetCollider().GetPosition().x, 52.0f * x);
            ASSERT_EQ(chip.GetCollider().GetPosition().y, -52.0f * y);
            const bool collides = IsWallCode(code) || code == kTileCorridor;
            ASSERT_EQ(chip.GetCollider().IsEnabled(), collides) << x << "," << y;
            colliding += collides;
        }
    }
    // Every chip collider once, and the two colliders of every door.
    const auto& list = CCollisionManager::GetInstance()->GetColliders();
    // Comparing the exact total also catches duplicates and stray entries that the per-chip checks
    // would miss.
    EXPECT_EQ(static_cast<int>(list.size()), colliding + 2 * static_cast<int>(map->GetDoors().size()));
}

// The floor's corridor is walkable for the real pass: a body on a corridor
// chip is told so and stays put; a body against a wall chip is pushed out.
TEST_F(InitChipsTest, CorridorChipsTellTheBodyAndWallChipsPushIt) {
    map->BuildFirstFloor();
    map->InitChips();
    const CDoor& door = *map->GetDoors().front();  // right wall of room 0
    const Float2 doorCell = door.GetPosition();
    // One cell out of the room along the corridor.
    float position[2] = {doorCell.x + 52.0f, doorCell.y};
    CCollider body;
    // The body works on this array through the pointer, so a push by the collision pass shows up
    // in position.
    body.SetPositionPtr(position);
    body.SetSize(20.0f, 20.0f);
    body.SetLayer(kLayerPlayer);
    CCollisionManager::GetInstance()->Register(&body);
    SceneManager::GetInstance()->SetCameraPos(position[0], position[1]);
    // Hits are cleared before each pass so that the flags checked afterwards come from that pass
    // alone.
    CCollisionManager::GetInstance()->ClearHits();
    CCollisionManager::GetInstance()->Update(SceneManager::GetInstance()->GetCameraPos());
    EXPECT_TRUE(body.Hit(kLayerCorridor));
    EXPECT_FALSE(body.Hit(kLayerWall));
    EXPECT_EQ(position[1], doorCell.y);

    // Half into the wall above the corridor: pushed back down.
    position[1] = doorCell.y + 20.0f;
    CCollisionManager::GetInstance()->ClearHits();
    CCollisionManager::GetInstance()->Update(SceneManager::GetInstance()->GetCameraPos());
    EXPECT_TRUE(body.Hit(kLayerWall));
    EXPECT_FLOAT_EQ(position[1], doorCell.y + 6.0f);
    SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
}

}  // namespace
