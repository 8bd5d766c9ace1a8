/*
 * These tests check how a radar turns world positions around the camera into sprites in its own
 * render target, and how that target is then shown on screen. Both axes shrink by 4/7, so a range
 * of 1120 by 630 to each side fills half of a 1280 × 720 target, which is drawn at a quarter of
 * its size. A Floor owns the map, enemies, items, doors and gate that the radar reads through
 * pointers, so later changes show in the next render. UpdateMatrix must run before
 * RenderToTexture. Most tests compare logged draws, and the last fixture reads real pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <tuple>
#include <vector>

#include "framework/direct3d.h"
#include "framework/draw_log.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "gameplay/floor/door.h"
#include "gameplay/floor/gate.h"
#include "gameplay/items/base_item.h"
#include "screens/hud/radar_gui.h"
#include "tests/support/gpu_test.h"

namespace {

const char kBackPath[] = "Data/Texture/GUI/RaderGUI/Rader_Back.png";
const char kFramePath[] = "Data/Texture/GUI/RaderGUI/Rader_Frame.png";
const char kPointPath[] = "Data/Texture/GUI/RaderGUI/Rader_Point.png";
const char kPlayerPointPath[] = "Data/Texture/GUI/RaderGUI/Rader_PlayerPoint.png";
const char kChipPath[] = "Data/Texture/GUI/RaderGUI/Rader_Chip.png";

const GqTexture* Texture(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

// Red marks enemies and locked doors, green unlocked doors, blue items and the player's arrow, and
// yellow the gate. Walls keep the plain white.
constexpr Float4 kRed{1, 0, 0, 1};
constexpr Float4 kGreen{0, 1, 0, 1};
constexpr Float4 kBlue{0, 0, 1, 1};
constexpr Float4 kYellow{1, 1, 0, 1};

// One sprite the radar put into its target, as the tests compare them.
struct Mark {
    const GqTexture* texture = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    Float4 colour;
};

bool SameColour(const Float4& a, const Float4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

std::ostream& operator<<(std::ostream& out, const Mark& m) {
    return out << "{" << m.texture << " at (" << m.x << ", " << m.y << ") colour (" << m.colour.x << ", "
               << m.colour.y << ", " << m.colour.z << ", " << m.colour.w << ")}";
}

// Positions may differ by less than 0.01, since they pass through float scaling. Colours must
// match exactly, since they tell the kinds apart.
bool operator==(const Mark& a, const Mark& b) {
    return a.texture == b.texture && std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f &&
           SameColour(a.colour, b.colour);
}

// The floor the radar reads, as the map manager would hold it.
struct Floor {
    std::unique_ptr<MapChipGrid> chips = std::make_unique<MapChipGrid>();
    EnemyMarkerList markers;
    RadarItemList items;
    RadarDoorList doors;
    CGate gate;
    // The enemies' alive flags and positions that the markers point at; the
    // markers are built once every enemy is added.
    std::vector<std::pair<bool, std::array<float, 2>>> enemies;

    void AddEnemy(bool alive, float x, float y) { enemies.push_back({alive, {x, y}}); }
    // The markers hold addresses of elements in enemies. Adding an enemy afterwards may move those
    // elements and leave the markers dangling, so this has to run again after such a change.
    void BuildMarkers() {
        markers.clear();
        // The binding is by reference, so the markers point at the stored flags and positions and
        // not at loop copies.
        for (auto& [alive, position] : enemies) markers.push_back({&alive, position.data(), 1});
    }
    // An item needs both flags to be marked, so the tests can switch off either one alone.
    void AddItem(bool alive, bool enabled, float x, float y) {
        auto item = std::make_unique<CBaseItem>();
        item->SetAlive(alive);
        item->SetEnabled(enabled);
        item->SetPosition(x, y);
        items.push_back(std::move(item));
    }
    void AddDoor(bool unlocked, float x, float y) {
        auto door = std::make_unique<CDoor>();
        door->SetPosition(x, y);
        door->SetUnlocked(unlocked);
        doors.push_back(std::move(door));
    }
    // Only addresses are handed over, so items and doors added later are seen without another
    // call. The floor has to stay in place for as long as the radar renders from it.
    void HandTo(RadarGUI& radar) {
        radar.SetEnemyMarkers(&markers);
        radar.SetItems(&items);
        radar.SetDoors(&doors);
        radar.SetMapChips(chips.get());
        radar.SetGate(&gate);
    }
};

class RadarTest : public ::testing::Test {
protected:
    void SetUp() override {
        radar.Init();
        floor.HandTo(radar);
        // The camera belongs to a singleton shared between tests, so it is set to the origin
        // before and after each one.
        SetCamera(0.0f, 0.0f);
    }
    void TearDown() override {
        radar.Release();
        SetCamera(0.0f, 0.0f);
    }

    static void SetCamera(float x, float y) { SceneManager::GetInstance()->SetCameraPos(x, y); }

    // One frame's matrix pass and render, with what the render drew.
    std::vector<DrawRecord> Render() {
        // The marks' places are worked out in this pass, so it has to follow any change to the
        // floor or the camera.
        radar.UpdateMatrix();
        DrawLogScope log;
        radar.RenderToTexture();
        return log.Records();
    }

    // The sprites of the target's layers that use a texture, in drawing order.
    std::vector<Mark> MarksOf(const std::vector<DrawRecord>& records, const GqTexture* texture) {
        std::vector<Mark> marks;
        for (const DrawRecord& r : records)
            if (r.texture == texture) marks.push_back({r.texture, r.world.m[3][0], r.world.m[3][1], r.colour});
        return marks;
    }

    // Every call renders a new frame. To compare several textures from the same frame, keep the
    // result of Render and use MarksOf.
    std::vector<Mark> RenderMarks(const char* path) { return MarksOf(Render(), Texture(path)); }

    // The white chips: walls (doors and the gate use the chip in their colours).
    std::vector<Mark> RenderWalls() {
        std::vector<Mark> walls = RenderMarks(kChipPath);
        // The fixture's gate is always handed over and draws a yellow chip, so without this filter
        // even an empty map would appear to have a wall.
        std::erase_if(walls, [](const Mark& m) { return !SameColour(m.colour, {1, 1, 1, 1}); });
        return walls;
    }

    RadarGUI radar;
    Floor floor;
};

// Cell (30, 20) lies at (1560, -1040) in the world.
constexpr int kColumn = 30;
// Cells are 52 apart and rows run downwards: 30 × 52 = 1560 and 20 × -52 = -1040.
constexpr int kRow = 20;

TEST_F(RadarTest, WallCellsShowOnlyStrictlyInsideTheRangeAroundTheCamera) {
    struct Case {
        const char* what;
        TileCode code;
        float cameraX, cameraY;
        bool shown;
        float x, y;  // in the target
    };
    // The wall stays where it is and the camera moves, so a camera to the left puts the wall on
    // the right. At camera x 441 the distance is 1560 - 441 = 1119, which lands at about 639.4.
    // One unit further it is exactly 1120 and the wall is dropped.
    const Case cases[] = {
        {"under the camera", kTileWall, 1560, -1040, true, 0, 0},
        {"1119 to the right", kTileWall, 441, -1040, true, 1119 * 640.0f / 1120, 0},
        {"1120 to the right", kTileWall, 440, -1040, false, 0, 0},
        {"1119 to the left", kTileWall, 2679, -1040, true, -1119 * 640.0f / 1120, 0},
        {"1120 to the left", kTileWall, 2680, -1040, false, 0, 0},
        {"629 above", kTileWall, 1560, -1669, true, 0, 629 * 360.0f / 630},
        {"630 above", kTileWall, 1560, -1670, false, 0, 0},
        {"629 below", kTileWall, 1560, -411, true, 0, -629 * 360.0f / 630},
        {"630 below", kTileWall, 1560, -410, false, 0, 0},
        {"a corner code is a wall", kTileCornerBottomRight, 1560, -1040, true, 0, 0},
        {"room floor", kTileRoomFloor, 1560, -1040, false, 0, 0},
        {"corridor floor", kTileCorridor, 1560, -1040, false, 0, 0},
        {"empty cell", kTileEmpty, 1560, -1040, false, 0, 0},
    };
    // Each case overwrites the same cell, so no wall from an earlier case remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (*floor.chips)[kRow][kColumn].SetType(c.code, false);
        SetCamera(c.cameraX, c.cameraY);
        std::vector<Mark> expected;
        if (c.shown) expected.push_back({Texture(kChipPath), c.x, c.y, {1, 1, 1, 1}});
        EXPECT_EQ(RenderWalls(), expected);
    }
}

TEST_F(RadarTest, EveryWallCellInRangeShowsOnceAndTheRestOfTheGridNot) {
    // A wall row along the top of the grid: cells 0 to 79 at x = 52 · column.
    for (int column = 0; column < kGridSize; ++column) (*floor.chips)[0][column].SetType(kTileWall, false);
    SetCamera(52 * 40, 0);  // sees x from 960 to 3200, exclusive: columns 19 to 61
    const std::vector<Mark> marks = RenderWalls();
    // Column 18 at x = 936 and column 62 at x = 3224 fall just outside, which leaves 61 - 19 + 1 =
    // 43 walls. The outermost ones lie 1092 from the camera, at -624 and 624 in the target.
    ASSERT_EQ(marks.size(), 43u);
    EXPECT_NEAR(marks.front().x, (52 * 19 - 52 * 40) * 640.0f / 1120, 0.01f);
    EXPECT_NEAR(marks.back().x, (52 * 61 - 52 * 40) * 640.0f / 1120, 0.01f);
}

TEST_F(RadarTest, MarksEachKindInItsColourWhereItIsRelativeToTheCamera) {
    // A camera away from the origin shows that marks are placed relative to it and not by their
    // world position.
    SetCamera(1000, -500);
    // (1112, -563) is (112, -63) from the camera: (64, -36) in the target.
    floor.AddEnemy(true, 1112, -563);
    floor.AddEnemy(false, 1112, -563);   // dead: its record stays, its mark does not
    floor.AddEnemy(true, 1000 + 1120, -500);  // on the edge of the range
    // (-700, 350) from the camera becomes (-400, 200) in the target.
    floor.AddEnemy(true, 1000 - 700, -500 + 350);
    floor.BuildMarkers();
    floor.AddItem(true, true, 1112, -563);
    floor.AddItem(false, true, 1112, -563);  // picked up
    floor.AddItem(true, false, 1112, -563);  // not on this floor yet
    floor.AddItem(true, true, 1000, -500 - 700);  // out of range
    floor.AddDoor(false, 1112, -563);
    floor.AddDoor(true, 1000 - 700, -500 + 350);
    floor.AddDoor(true, 1000, -500 + 630);  // out of range
    // 3360 × 4/7 = 1920, three times the target's half width. Unlike the other marks, the gate is
    // not tested against the range.
    floor.gate.SetPosition(1000 + 3360, -500);  // far off: placed anyway, clipped by the target

    const std::vector<DrawRecord> records = Render();
    const Mark enemyA{Texture(kPointPath), 64, -36, kRed};
    const Mark enemyB{Texture(kPointPath), -400, 200, kRed};
    const Mark item{Texture(kPointPath), 64, -36, kBlue};
    // The order counts as well: enemies are drawn before items, so an item covers an enemy at the
    // same place.
    EXPECT_EQ(MarksOf(records, Texture(kPointPath)), (std::vector<Mark>{enemyA, enemyB, item}));
    const Mark lockedDoor{Texture(kChipPath), 64, -36, kRed};
    const Mark openDoor{Texture(kChipPath), -400, 200, kGreen};
    const Mark gate{Texture(kChipPath), 1920, 0, kYellow};
    // Doors come before the gate. No wall chip appears, since no cell of this grid was set to a
    // wall.
    EXPECT_EQ(MarksOf(records, Texture(kChipPath)), (std::vector<Mark>{lockedDoor, openDoor, gate}));
}

TEST_F(RadarTest, ADoorTurnsGreenWhenUnlockedAndAKilledEnemyLeavesTheRadar) {
    floor.AddEnemy(true, 100, 100);
    floor.BuildMarkers();
    floor.AddDoor(false, 200, 0);
    ASSERT_EQ(RenderMarks(kPointPath).size(), 1u);
    // The marker points at this flag, so the change shows in the next frame without building the
    // markers again.
    floor.enemies[0].first = false;
    floor.doors[0]->SetUnlocked(true);
    EXPECT_TRUE(RenderMarks(kPointPath).empty());
    const std::vector<Mark> chips = RenderMarks(kChipPath);
    ASSERT_EQ(chips.size(), 2u);  // the door, then the gate
    EXPECT_TRUE(SameColour(chips[0].colour, kGreen));
}

TEST_F(RadarTest, LayersAreDrawnBackMarksFrameWithTheirSizesAndSources) {
    (*floor.chips)[0][0].SetType(kTileWall, false);
    floor.AddEnemy(true, 0, 0);
    floor.BuildMarkers();
    floor.AddItem(true, true, 0, 0);
    floor.AddDoor(false, 0, 0);
    const std::vector<DrawRecord> records = Render();
    struct Layer {
        const char* path;
        int size[2];
        int source[4];
    };
    // The three chips are the wall, the door and the gate that every Floor has, and the two points
    // are the enemy and the item. Chips shrink a 64 × 64 picture to 32 × 32, while points keep
    // their full size. The frame comes last and so lies over the marks.
    const Layer layers[] = {
        {kBackPath, {1280, 720}, {0, 0, 1280, 720}},  {kChipPath, {32, 32}, {0, 0, 64, 64}},
        {kChipPath, {32, 32}, {0, 0, 64, 64}},        {kChipPath, {32, 32}, {0, 0, 64, 64}},
        {kPointPath, {64, 64}, {0, 0, 64, 64}},       {kPointPath, {64, 64}, {0, 0, 64, 64}},
        {kPlayerPointPath, {64, 64}, {0, 0, 64, 64}}, {kFramePath, {1280, 720}, {0, 0, 1280, 720}},
    };
    ASSERT_EQ(records.size(), std::size(layers));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(layers[i].path);
        const DrawRecord& r = records[i];
        EXPECT_EQ(r.texture, Texture(layers[i].path));
        EXPECT_EQ(std::make_tuple(r.x, r.y, r.width, r.height),
                  std::make_tuple(0, 0, layers[i].size[0], layers[i].size[1]));
        ASSERT_TRUE(r.hasSource);
        EXPECT_EQ(std::make_tuple(r.source.x, r.source.y, r.source.width, r.source.height),
                  std::make_tuple(layers[i].source[0], layers[i].source[1], layers[i].source[2],
                                  layers[i].source[3]));
        EXPECT_EQ(r.pivot.x, 0.5f);
        EXPECT_EQ(r.pivot.y, 0.5f);
    }
    // The target's origin is its middle, so an unmoved picture of the target's size covers it
    // completely.
    EXPECT_EQ(records.front().world, Matrix::Identity());
    EXPECT_EQ(records.back().world, Matrix::Identity());
    EXPECT_TRUE(SameColour(records.front().colour, {1, 1, 1, 1}));
    EXPECT_TRUE(SameColour(records.back().colour, {1, 1, 1, 1}));
}

TEST_F(RadarTest, BlinkShowsTwentyFramesFromInitThenHidesFiveAndShowsTwentyOne) {
    std::vector<int> runs;
    bool last = radar.IsBlinkShown();
    EXPECT_TRUE(last);
    int run = 0;
    // The five runs take 72 updates. The one extra update brings the next change, which is what
    // records the last run of 21.
    for (int frame = 0; frame < 20 + 5 + 21 + 5 + 21 + 1; ++frame) {
        radar.UpdateBlink();
        if (radar.IsBlinkShown() != last) {
            runs.push_back(run);
            run = 0;
            last = radar.IsBlinkShown();
        }
        // The frame on which the state changes counts towards the new run, so each stored number
        // is the full length of its phase.
        ++run;
    }
    EXPECT_EQ(runs, (std::vector<int>{20, 5, 21, 5, 21}));
}

TEST_F(RadarTest, HiddenPhaseDropsOnlyEnemiesItemsAndTheArrow) {
    (*floor.chips)[0][0].SetType(kTileWall, false);
    floor.AddEnemy(true, 0, 0);
    floor.BuildMarkers();
    floor.AddItem(true, true, 0, 0);
    floor.AddDoor(true, 0, 0);
    // The first 20 updates leave the marks shown, and the 21st is the first hidden frame.
    for (int frame = 0; frame < 21; ++frame) radar.UpdateBlink();
    ASSERT_FALSE(radar.IsBlinkShown());
    const std::vector<DrawRecord> records = Render();
    EXPECT_EQ(MarksOf(records, Texture(kChipPath)).size(), 3u);  // wall, door, gate
    EXPECT_TRUE(MarksOf(records, Texture(kPointPath)).empty());
    EXPECT_TRUE(MarksOf(records, Texture(kPlayerPointPath)).empty());
    EXPECT_EQ(MarksOf(records, Texture(kBackPath)).size(), 1u);
    EXPECT_EQ(MarksOf(records, Texture(kFramePath)).size(), 1u);
}

// Where the arrow's matrix takes a point of the image.
Float2 Apply(const Matrix& m, float x, float y) {
    // The point is multiplied as the row vector (x, y, 0, 1), so the offset comes from the
    // matrix's fourth row.
    return {x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]};
}

TEST_F(RadarTest, PlayerArrowTurnsWithTheAimAndSitsWhereThePlayerIs) {
    struct Case {
        const char* what;
        float playerX, playerY, angle;
        Float2 centre, tip;  // the image's centre and its +x edge (32, 0) in the target
    };
    constexpr float kHalfTurn = std::numbers::pi_v<float>;
    // Off the camera, (560, -315) becomes (320, -180) in the target. A quarter turn then moves the
    // tip from (352, -180) to (320, -148) and leaves the centre in place, which holds only if the
    // arrow is turned before it is moved.
    const Case cases[] = {
        {"on the camera, as stored", 500, 300, 0, {0, 0}, {32, 0}},
        {"a quarter turn anticlockwise", 500, 300, kHalfTurn / 2, {0, 0}, {0, 32}},
        {"a half turn", 500, 300, kHalfTurn, {0, 0}, {-32, 0}},
        {"off the camera", 500 + 560, 300 - 315, 0, {320, -180}, {352, -180}},
        {"off the camera, turned about itself", 500 + 560, 300 - 315, kHalfTurn / 2, {320, -180}, {320, -148}},
    };
    SetCamera(500, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        radar.SetPlayerPos(c.playerX, c.playerY);
        radar.SetPlayerAngle(c.angle);
        const std::vector<DrawRecord> records = Render();
        const auto arrow = std::find_if(records.begin(), records.end(),
                                        [](const DrawRecord& r) { return r.texture == Texture(kPlayerPointPath); });
        // This must be fatal, because the lines below dereference the iterator.
        ASSERT_NE(arrow, records.end());
        EXPECT_TRUE(SameColour(arrow->colour, kBlue));
        const Float2 centre = Apply(arrow->world, 0, 0);
        const Float2 tip = Apply(arrow->world, 32, 0);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3);
        EXPECT_NEAR(tip.x, c.tip.x, 1e-3);
        EXPECT_NEAR(tip.y, c.tip.y, 1e-3);
    }
}

TEST_F(RadarTest, DrawShowsTheTargetAtAQuarterSizeCentredOnThePosition) {
    radar.SetPos(438, 240);
    radar.UpdateMatrix();
    DrawLogScope log;
    radar.Draw();
    ASSERT_EQ(log.Records().size(), 1u);
    const DrawRecord& r = log.Records().front();
    EXPECT_EQ(r.texture, &radar.GetTarget());
    EXPECT_EQ(r.width, 1280);
    EXPECT_EQ(r.height, 720);
    ASSERT_TRUE(r.hasSource);
    EXPECT_EQ(r.source.width, 1280);
    EXPECT_EQ(r.source.height, 720);
    // The record keeps the full 1280 × 720 because the matrix does the shrinking. The corners are
    // therefore sent through the matrix: 640 / 4 = 160 and 360 / 4 = 90 from the centre.
    const Float2 topRight = Apply(r.world, 640, 360);
    const Float2 bottomLeft = Apply(r.world, -640, -360);
    EXPECT_FLOAT_EQ(topRight.x, 438 + 160);
    EXPECT_FLOAT_EQ(topRight.y, 240 + 90);
    EXPECT_FLOAT_EQ(bottomLeft.x, 438 - 160);
    EXPECT_FLOAT_EQ(bottomLeft.y, 240 - 90);
}

TEST_F(RadarTest, ListsNotHandedOverDrawOnlyThePictureAndTheArrow) {
    // The fixture's radar already has its lists, so a separate one is needed here. It has no gate
    // either, and its arrow shows because the blink starts in the shown phase.
    RadarGUI bare;
    bare.Init();
    bare.SetItems(nullptr);  // ignored, as every null list
    bare.UpdateMatrix();
    DrawLogScope log;
    bare.RenderToTexture();
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Records()[0].texture, Texture(kBackPath));
    EXPECT_EQ(log.Records()[1].texture, Texture(kPlayerPointPath));
    EXPECT_EQ(log.Records()[2].texture, Texture(kFramePath));
    // TearDown releases only the fixture's radar, so this one is released by hand.
    bare.Release();
}

TEST_F(RadarTest, ANullPointerKeepsTheListHandedOverBefore) {
    floor.AddEnemy(true, 0, 0);
    floor.BuildMarkers();
    radar.SetEnemyMarkers(nullptr);
    EXPECT_EQ(RenderMarks(kPointPath).size(), 1u);
}

// The radar on a real device: the markers land in its own target, the back
// buffer is bound again afterwards, and Draw shows the target on screen.
class RadarPixels : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        // A skipped or failed base SetUp ends here, before the directory is touched. GoogleTest
        // still runs TearDown, which recognises this case by the empty previousDirectory.
        if (IsSkipped() || HasFatalFailure()) return;
        previousDirectory = std::filesystem::current_path();
        // Texture paths are relative, so the pictures are found only from the run directory.
        std::filesystem::current_path(QUORVANT_RUN_DIR);
        GqResourceManager::GetInstance()->ReleaseUnused();  // textures cached before the device existed
    }
    void TearDown() override {
        if (!previousDirectory.empty()) std::filesystem::current_path(previousDirectory);
        GpuTest::TearDown();
    }
    std::filesystem::path previousDirectory;
};

TEST_F(RadarPixels, DoorMarkLandsInTheTargetAndTheTargetOnScreen) {
    Floor floor;
    RadarGUI radar;
    radar.Init();
    floor.HandTo(radar);
    ASSERT_TRUE(radar.GetTarget().renderTargetView);
    // (560, 315) from the camera: (320, 180) in the target, (80, 45) from the radar on screen.
    SceneManager::GetInstance()->SetCameraPos(-300, 200);
    floor.AddDoor(false, -300 + 560, 200 + 315);
    // 5000 × 4/7 is about 2857, well beyond the target's edge at 640, so the gate's chip cannot
    // colour a tested pixel.
    floor.gate.SetPosition(-300 + 5000, 200);  // out of the target
    radar.SetPos(438, 240);
    radar.UpdateMatrix();

    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.Begin(false, true);
    radar.RenderToTexture();
    // If the radar's target stayed bound, the following Draw would go into it instead of onto the
    // screen.
    EXPECT_EQ(GqDirect3D::GetInstance()->context->OMGetRenderTarget(), GqDirect3D::GetInstance()->backBufferView);
    radar.Draw();
    sprite.End();

    // Texels count from the top left corner with y downwards, so (320, 180) from the middle is
    // texel (960, 180).
    EXPECT_TRUE(Near(TexelOf(*radar.GetTarget().texture, 640 + 320, 360 - 180), {255, 0, 0, 255}));
    // On screen the 32-wide chip is only 8 pixels wide, so the tested point at (518, 285) has to
    // be close to its centre.
    EXPECT_TRUE(Near(ViewPixel(438 + 80, 240 + 45), {255, 0, 0, 255}, 2));
    // The radar is released here, before the base TearDown runs, and the shared camera goes back
    // to the origin for later tests.
    radar.Release();
    SceneManager::GetInstance()->SetCameraPos(0, 0);
}

}  // namespace
