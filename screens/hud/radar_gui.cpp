/*
 * Turns world positions around the camera into a small map, in two passes. UpdateMatrix reads the
 * camera, filters the floor's objects by range and stores one translation per marker;
 * RenderToTexture draws those markers into an off-screen target; Draw puts that target on screen.
 * They have to run in this order each frame, or the map shows an older state. UpdateBlink runs on
 * its own counter and only decides whether the blinking markers are drawn.
 */
#include "screens/hud/radar_gui.h"

#include <cmath>

#include "framework/direct3d.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/floor/door.h"
#include "gameplay/floor/gate.h"
#include "gameplay/floor/grid_pos.h"
#include "gameplay/floor/tile_code.h"
#include "gameplay/items/base_item.h"

namespace {

constexpr int kTargetWidth = 1280;
constexpr int kTargetHeight = 720;
// The range (±1120, ±630) fills the target's half size (640, 360).
constexpr float kTargetHalfWidth = 640.0f;
constexpr float kTargetHalfHeight = 360.0f;
// The 1280 × 720 target appears as 320 × 180 on screen, so a 32-pixel chip ends up 8 pixels wide.
constexpr float kScreenScale = 0.25f;

constexpr int kChipSize = 32;
constexpr int kPointSize = 64;
constexpr SpriteRect kWholeTarget{0, 0, kTargetWidth, kTargetHeight};
constexpr SpriteRect kMarkerSource{0, 0, 64, 64};

constexpr Float4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Float4 kUnlockedDoor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Float4 kLockedDoor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Float4 kGateColour{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Float4 kEnemyColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Float4 kItemColour{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Float4 kPlayerColour{0.0f, 0.0f, 1.0f, 1.0f};
// Alpha 0: where nothing is drawn the radar stays see-through.
constexpr float kClearColour[4] = {0.5f, 0.5f, 0.5f, 0.0f};

// The blink switches when its counter passes these: the shown phase lasts
// 21 frames, the hidden one 5.
constexpr int kShownSwitchAfter = 20;
constexpr int kHiddenSwitchAfter = 4;

const char kBackPath[] = "Data/Texture/GUI/RaderGUI/Rader_Back.png";
const char kFramePath[] = "Data/Texture/GUI/RaderGUI/Rader_Frame.png";
const char kPointPath[] = "Data/Texture/GUI/RaderGUI/Rader_Point.png";
const char kPlayerPointPath[] = "Data/Texture/GUI/RaderGUI/Rader_PlayerPoint.png";
const char kChipPath[] = "Data/Texture/GUI/RaderGUI/Rader_Chip.png";

// Both outputs share one depth view. Direct3D expects colour and depth views of equal size, so a
// radar target of another size would need a depth view of its own.
void BindOutput(const std::shared_ptr<gpu::RenderTargetView>& target) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    if (d3d->context) d3d->context->OMSetRenderTargets(target, d3d->depthView);
}

}  // namespace

void RadarGUI::Init() {
    // The format carries an alpha channel, which the see-through clear colour depends on.
    radarTarget.CreateRenderTarget(kTargetWidth, kTargetHeight, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr);
    GqResourceManager* cache = GqResourceManager::GetInstance();
    backTexture = cache->GetTexture(kBackPath);
    frameTexture = cache->GetTexture(kFramePath);
    pointTexture = cache->GetTexture(kPointPath);
    playerPointTexture = cache->GetTexture(kPlayerPointPath);
    chipTexture = cache->GetTexture(kChipPath);
    position = {0.0f, 0.0f};
    blinkCounter = 0;
    blinkShown = true;
}

void RadarGUI::Release() { radarTarget.Release(); }

// Only the pointer is kept and null cannot detach it, so the list has to stay alive until another
// one is handed over or the updates stop. The same holds for the other four setters.
void RadarGUI::SetEnemyMarkers(const EnemyMarkerList* list) {
    if (list != nullptr) enemyList = list;
}

void RadarGUI::SetItems(const RadarItemList* list) {
    if (list != nullptr) itemList = list;
}

void RadarGUI::SetDoors(const RadarDoorList* list) {
    if (list != nullptr) doorList = list;
}

void RadarGUI::SetMapChips(const MapChipGrid* grid) {
    if (grid != nullptr) mapChips = grid;
}

void RadarGUI::SetGate(const CGate* value) {
    if (value != nullptr) gate = value;
}

void RadarGUI::UpdateBlink() {
    ++blinkCounter;
    // The counter restarts at 0 with each switch, so the 21st call of the shown phase hides the
    // markers and the 5th of the hidden phase brings them back: a cycle of 26 calls.
    if (blinkShown ? blinkCounter > kShownSwitchAfter : blinkCounter > kHiddenSwitchAfter) {
        blinkShown = !blinkShown;
        blinkCounter = 0;
    }
}

// Tests the marker's centre only, with strict bounds: a point exactly 1120 to the side is out,
// while one just inside is kept although part of its sprite crosses the target's edge.
bool RadarGUI::IsInRange(float x, float y) const {
    const float dx = x - camera.x;
    const float dy = y - camera.y;
    return dx > -range.x && dx < range.x && dy > -range.y && dy < range.y;
}

Matrix RadarGUI::PlaceOf(float x, float y) const {
    // The target's origin is its centre, where the camera sits. With the camera at (100, 50), a
    // point at (660, 365) is (560, 315) away and lands at (320, 180), halfway to the corner.
    return Matrix::CreateTranslation((x - camera.x) * kTargetHalfWidth / range.x,
                                     (y - camera.y) * kTargetHalfHeight / range.y);
}

void RadarGUI::CollectWalls() {
    // Clearing comes before the null test, so no marker of an earlier frame survives. The vector
    // keeps its capacity, which spares most frames an allocation.
    wallCells.clear();
    if (mapChips == nullptr) return;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            if (!IsWallCode((*mapChips)[row][column].GetType())) continue;
            // The grid is indexed row first, but GridPos takes the column first; swapping them
            // would mirror the map along its diagonal.
            const Float2 cell = GridPos(column, row).ToWorld();
            if (IsInRange(cell.x, cell.y)) wallCells.push_back(PlaceOf(cell.x, cell.y));
        }
    }
}

void RadarGUI::CollectEnemies() {
    enemyMarkers.clear();
    if (enemyList == nullptr) return;
    for (const EnemyMarker& marker : *enemyList) {
        // An entry holds pointers to the enemy's state, read afresh in each update. Both are
        // tested before either is followed, and what they point to has to live as long as the
        // entry.
        if (marker.alive == nullptr || marker.position == nullptr || !*marker.alive) continue;
        if (IsInRange(marker.position[0], marker.position[1]))
            enemyMarkers.push_back(PlaceOf(marker.position[0], marker.position[1]));
    }
}

void RadarGUI::CollectItems() {
    itemMarkers.clear();
    if (itemList == nullptr) return;
    for (const std::unique_ptr<CBaseItem>& item : *itemList) {
        // Empty slots in the list are tolerated; an item needs to be both alive and enabled to get
        // a marker.
        if (!item || !item->IsAlive() || !item->IsEnabled()) continue;
        const Float2 at = item->GetPosition();
        if (IsInRange(at.x, at.y)) itemMarkers.push_back(PlaceOf(at.x, at.y));
    }
}

void RadarGUI::CollectDoors() {
    doorMarkers.clear();
    if (doorList == nullptr) return;
    for (const std::unique_ptr<CDoor>& door : *doorList) {
        if (!door) continue;
        const Float2 home = door->GetPosition();
        if (!IsInRange(home.x, home.y)) continue;
        // The colour is fixed here, so a door unlocked after this point turns from red to green
        // with the next UpdateMatrix.
        doorMarkers.push_back({PlaceOf(home.x, home.y), door->IsUnlocked() ? kUnlockedDoor : kLockedDoor});
    }
}

void RadarGUI::UpdateMatrix() {
    // Read first because IsInRange and PlaceOf measure everything below from this one camera
    // position.
    camera = SceneManager::GetInstance()->GetCameraPos();
    CollectWalls();
    CollectEnemies();
    CollectItems();
    CollectDoors();
    // The gate is placed wherever it is: off the range it lands outside the
    // target and is clipped.
    if (gate != nullptr) {
        const Float2 at = gate->GetPosition();
        gateMatrix = PlaceOf(at.x, at.y);
    }
    targetMatrix = Matrix::Identity();
    arrowRotation = Matrix::CreateRotationZ(playerAngle);
    arrowTranslation = PlaceOf(playerPosition.x, playerPosition.y);
    // Rotation comes first, turning the arrow about its own centre; in the reverse order it would
    // swing around the centre of the map. The player is not range-checked either.
    arrowMatrix = arrowRotation * arrowTranslation;
    scaleMatrix = Matrix::CreateScale(kScreenScale, kScreenScale, 0.0f);
    positionMatrix = Matrix::CreateTranslation(position.x, position.y);
    // Scaling first leaves the position in screen units. The other way round, an x of 400 would
    // shrink to 100.
    screenMatrix = scaleMatrix * positionMatrix;
}

void RadarGUI::DrawMarkers() {
    for (const Matrix& cell : wallCells) DrawCentred(chipTexture.get(), cell, kChipSize, kChipSize, kMarkerSource);
    for (const DoorMarker& door : doorMarkers)
        DrawCentred(chipTexture.get(), door.world, kChipSize, kChipSize, kMarkerSource, door.colour);
    if (gate != nullptr)
        DrawCentred(chipTexture.get(), gateMatrix, kChipSize, kChipSize, kMarkerSource, kGateColour);
    // Everything below blinks together. A marker that should stay visible belongs above this
    // return.
    if (!blinkShown) return;
    for (const Matrix& enemy : enemyMarkers)
        DrawCentred(pointTexture.get(), enemy, kPointSize, kPointSize, kMarkerSource, kEnemyColour);
    for (const Matrix& item : itemMarkers)
        DrawCentred(pointTexture.get(), item, kPointSize, kPointSize, kMarkerSource, kItemColour);
    DrawCentred(playerPointTexture.get(), arrowMatrix, kPointSize, kPointSize, kMarkerSource, kPlayerColour);
}

void RadarGUI::RenderToTexture() {
    BindOutput(radarTarget.renderTargetView);
    radarTarget.ClearRenderTarget(kClearColour);
    DrawCentred(backTexture.get(), targetMatrix, kTargetWidth, kTargetHeight, kWholeTarget, kWhite);
    DrawMarkers();
    // The frame goes on last, so it lies over markers that reach the edge.
    DrawCentred(frameTexture.get(), targetMatrix, kTargetWidth, kTargetHeight, kWholeTarget, kWhite);
    // Without this, later drawing would still go into the radar target, and Draw could not read
    // the target as a texture while it is bound as output.
    BindOutput(GqDirect3D::GetInstance()->backBufferView);
}

void RadarGUI::Draw() {
    DrawCentred(&radarTarget, screenMatrix, kTargetWidth, kTargetHeight, kWholeTarget, kWhite);
}
