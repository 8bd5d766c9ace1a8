/*
 * Plays a row of sheet cells once at a world position. Begin rewinds and picks the image, Update
 * advances the cells and notes whether the spot is on screen, UpdateMatrix follows the camera, and
 * Draw needs the results of both.
 */
#include "gameplay/effects/explosion.h"

#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr const char* kSheet = "Data/Texture/Animation/explosion.png";
constexpr const char* kPlayerSheet = "Data/Texture/Animation/explosion2.png";
constexpr int kCellSize = 64;

}  // namespace

void CExplosion::Init() {
    playing = false;
    position = {0.0f, 0.0f};
    frame = 0;
    tick = 0;
    halfSize = 32;
    texture = GqResourceManager::GetInstance()->GetTexture(kSheet);
}

// The size is not touched, so a value from SetSize lasts through restarts until Init puts back 32.
void CExplosion::Begin(float x, float y, const char* sheet) {
    position = {x, y};
    frame = 0;
    tick = 0;
    playing = true;
    texture = GqResourceManager::GetInstance()->GetTexture(sheet);
}

void CExplosion::Start(float x, float y) { Begin(x, y, kSheet); }

void CExplosion::Start2(float x, float y) { Begin(x, y, kPlayerSheet); }

void CExplosion::Update() {
    if (!playing) return;
    offScreen = !IsOnScreen(position.x, position.y, halfSize, halfSize);
    // Six updates a cell: cells 0 to 7 take 48 updates, and the 48th ends the run.
    if (++tick >= ticksPerFrame) {
        tick = 0;
        ++frame;
    }
    if (frame > lastFrame) {
        frame = 0;
        tick = 0;
        playing = false;
    }
}

void CExplosion::UpdateMatrix() {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateTranslation(position.x - camera.x, position.y - camera.y, 0.0f);
}

void CExplosion::Draw() {
    if (!playing || offScreen) return;
    DrawCentred(texture.get(), world, 2 * halfSize, 2 * halfSize, {frame * kCellSize, 0, kCellSize, kCellSize});
}
