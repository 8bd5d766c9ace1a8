#include "gameplay/enemies/enemy_bullet.h"

#include "framework/helpers.h"

namespace {

constexpr int kOnScreenMargin = 8;
// The enemies' bullets are the second cell of the bullet sheet.
constexpr int kSheetColumn = 1;

}  // namespace

void CEnemyBullet::Init() {
    InitBody(kLayerEnemyBullet);
    speed = defaultSpeed;
}

void CEnemyBullet::Fire(float x, float y, float degrees) {
    Launch(x, y, degrees);
    active = true;
}

void CEnemyBullet::Update() {
    if (!active) {
        collider.SetEnabled(false);
        speed = defaultSpeed;
        return;
    }
    offScreen = !IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    Move();
    // Leaving the view ends the flight; the collider goes off in the next
    // update, and the pass skips it out there anyway.
    active = IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    // A dodging player is on another layer, so the bullet passes through it.
    if (collider.Hit(kLayerPlayer) || collider.Hit(kLayerWall)) End();
}

void CEnemyBullet::Draw() const {
    if (!active || offScreen) return;
    DrawCell(kSheetColumn);
}
