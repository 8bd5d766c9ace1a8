#include "gameplay/weapon/player_bullet.h"

#include "framework/helpers.h"

namespace {

constexpr int kOnScreenMargin = 8;
// The player's bullets are the first cell of the bullet sheet.
constexpr int kSheetColumn = 0;

}  // namespace

void CPlayerBullet::Init() {
    InitBody(kLayerPlayerBullet);
    velocity = {0.0f, 0.0f};
    reaimed = false;
}

void CPlayerBullet::Fire(float x, float y, float degrees) {
    Launch(x, y, degrees);
    active = true;
}

void CPlayerBullet::Update() {
    if (!active) {
        // Also undoes an Aim on a bullet that was not in flight.
        collider.SetEnabled(false);
        reaimed = false;
        return;
    }
    // Tested where the bullet stood before this frame's move; the move still
    // happens on the frame it leaves.
    offScreen = !IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    if (offScreen) End();
    Move();
    if (collider.Hit(kLayerEnemy) || collider.Hit(kLayerWall)) End();
}

void CPlayerBullet::Draw() const {
    if (!active || offScreen || texture == nullptr) return;
    DrawCell(kSheetColumn);
}
