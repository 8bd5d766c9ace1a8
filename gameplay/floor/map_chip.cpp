/*
 * Turns a tile code into the picture and collider of one floor cell. Init puts the chip on its
 * cell with the collider off, then SetType looks the code up and applies the result, so the two
 * have to run in that order. UpdateMatrix works out the place relative to the camera before Draw
 * uses it.
 */
#include "gameplay/floor/map_chip.h"

#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/floor/grid_pos.h"

namespace {

constexpr const char* kFloorSheetPath = "Data/Texture/Map/MapChip_ver5.png";
constexpr const char* kWallSheetPaths[kWallColorCount] = {
    "Data/Texture/Map/MapChip_Wall_Green.png", "Data/Texture/Map/MapChip_Wall_Pink.png",
    "Data/Texture/Map/MapChip_Wall_Blue.png", "Data/Texture/Map/MapChip_Wall_Black.png",
    "Data/Texture/Map/MapChip_Wall_Red.png"};

constexpr int kSheetCell = 64;
constexpr float kHalfCell = 26.0f;

}  // namespace

CMapChip::CMapChip() { collider.SetPositionPtr(position); }

void CMapChip::Init(int x, int y) {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    floorSheet = cache->GetTexture(kFloorSheetPath);
    for (int i = 0; i < kWallColorCount; ++i) wallSheets[i] = cache->GetTexture(kWallSheetPaths[i]);
    cellX = x;
    cellY = y;
    const Float2 centre = GridPos(x, y).ToWorld();
    position[0] = centre.x;
    position[1] = centre.y;
    collider.SetPositionPtr(position);
    collider.SetSize(kHalfCell, kHalfCell);
    collider.SetEnabled(false);
    collider.SetLayer(0);
    wallColor = kWallGreen;
    source = {0, 0, kSheetCell, kSheetCell};
}

void CMapChip::SetType(TileCode newCode, bool registerCollider) {
    code = newCode;
    const TileInfo info = LookUpTile(newCode);
    if (info.setsLayer) collider.SetLayer(info.layer);
    // The flag is raised here and lowered in Reset, so a chip that was a wall has to be reset
    // before it can become floor again.
    if (info.setsWallFlag) wallFlag = 1;
    // The variant is chosen once, here, and stays for the floor.
    const bool variant = info.variantFrom >= 0 && SimpleRand() % 100 >= info.variantFrom;
    // With variantFrom at 90, remainders of 90 to 99 take the variant picture. A negative
    // variantFrom means there is no variant, and the test then stops before drawing a random
    // number.
    source = {variant ? info.variantX : info.sourceX, variant ? info.variantY : info.sourceY,
              kSheetCell, kSheetCell};
    colour = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!info.collides) {
        collider.SetEnabled(false);
        return;
    }
    collider.SetEnabled(registerCollider);
    // The manager receives the address of this chip's collider, which is one reason the chip must
    // not be copied or moved.
    if (registerCollider) CCollisionManager::GetInstance()->Register(&collider);
}

void CMapChip::Reset() {
    cellX = 0;
    cellY = 0;
    position[0] = 0.0f;
    position[1] = 0.0f;
    // Without this, GetSheet would go on picking a wall sheet for a cell that is floor on the next
    // layout. The tile code itself stays until SetType.
    wallFlag = 0;
    collider.SetEnabled(false);
    collider.SetLayer(0);
    source = {0, 0, kSheetCell, kSheetCell};
}

void CMapChip::Update() {
    const Float2 centre = GridPos(cellX, cellY).ToWorld();
    position[0] = centre.x;
    position[1] = centre.y;
}

void CMapChip::UpdateMatrix() {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    const Float2 cell = GridPos(cellX, cellY).ToWorld();
    world = Matrix::CreateTranslation(cell.x - camera.x, cell.y - camera.y, 0.0f);
}

GqTexture* CMapChip::GetSheet() const {
    // The wall flag decides the sheet, not the tile code; wallColor matters for walls alone.
    return wallFlag ? wallSheets[wallColor].get() : floorSheet.get();
}

void CMapChip::Draw() {
    const Float2 cell = GridPos(cellX, cellY).ToWorld();
    if (code == kTileEmpty || !IsOnScreen(cell.x, cell.y, 52, 52)) return;
    DrawCentred(GetSheet(), world, kCellSize, kCellSize, source, colour);
}
