#include "gameplay/enemies/homing_bullet.h"

#include "framework/helpers.h"
#include "gameplay/enemies/turret_aim.h"

namespace {

constexpr int kDrawMargin = 8;
// A homing bullet lives on this far beyond the view, so that one fired just
// outside it can still come back.
constexpr int kLifeMargin = 136;
// Drawn like the enemies' straight bullets: the second cell of the sheet.
constexpr int kSheetColumn = 1;

}  // namespace

void CHomingBullet::Init() {
    InitBody(kLayerEnemyBullet);
    age = 0;
}

void CHomingBullet::Fire(float x, float y, float degrees) {
    FireWithSpeed(x, y, degrees, age < stopAge ? firstSpeed : secondSpeed);
}

void CHomingBullet::FireWithSpeed(float x, float y, float degrees, float flightSpeed) {
    speed = flightSpeed;
    Launch(x, y, degrees);
    active = true;
}

void CHomingBullet::Update() {
    if (!active) {
        age = 0;
        collider.SetEnabled(false);
        return;
    }
    offScreen = !IsOnScreen(position[0], position[1], kDrawMargin, kDrawMargin);
    ++age;
    if (age >= stopAge && age <= turnAge) velocity = {0.0f, 0.0f};
    if (age == turnAge) {
        // The turrets' degrees and back through π / 180: the turn is off the
        // true direction by a factor of π / kAimPi, which is kept.
        speed = secondSpeed;
        Head(TurretDegrees(AngleTo(position[0], position[1], target.x, target.y)));
        collider.SetEnabled(true);
        active = true;
    }
    Move();
    active = IsOnScreen(position[0], position[1], kLifeMargin, kLifeMargin);
    if (collider.Hit(kLayerPlayer) || collider.Hit(kLayerWall)) End();
}

void CHomingBullet::Draw() const {
    if (!active || offScreen) return;
    DrawCell(kSheetColumn);
}
