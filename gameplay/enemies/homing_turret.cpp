/*
 * Runs the body, timer and bullet pool of a turret whose volley pattern comes from the derived
 * class through FireVolley. Update serves the bullets and explosion before the check for death,
 * then counts toward the next volley and reacts to hits.
 */
#include "gameplay/enemies/homing_turret.h"

#include "framework/helpers.h"
#include "gameplay/enemies/turret_aim.h"

namespace {

constexpr float kRadius = 25.0f;
constexpr int kOnScreenMargin = 25;

}  // namespace

// The derived class hands in its colour, start position and draw order; Init applies the position
// anew each time.
CHomingTurret::CHomingTurret(const Float4& colour, Float2 start, DrawOrder order) : start(start), drawOrder(order) {
    baseColour = colour;
    drawColour = baseColour;
}

void CHomingTurret::Init() {
    alive = true;
    fireCounter = 0;
    ResetFlash();
    hp = 90;
    SetPosition(start.x, start.y);
    sprites.Init();
    SetUpBodyCollider(kRadius);
    for (CHomingBullet& bullet : bullets) bullet.Init();
    explosion.Init();
    LoadDamageSound();
}

void CHomingTurret::Update() {
    // Also while dead: bullets in flight still turn toward the player.
    const Float2 target = PlayerPosition();
    for (CHomingBullet& bullet : bullets) {
        // The target goes in before the update, since a bullet reads it there in the one frame it
        // turns, at age 70.
        bullet.SetTarget(target.x, target.y);
        bullet.Update();
    }
    explosion.Update();
    if (!alive) {
        bodyCollider.SetEnabled(false);
        return;
    }
    offScreen = !IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    if (++fireCounter >= fireInterval) {
        FireVolley(TurretDegrees(AngleTo(position[0], position[1], target.x, target.y)));
        // Restarted whatever the volley managed to fire, so bullets left out for want of a free
        // slot are not made up for.
        fireCounter = 0;
    }
    ReactToHits();
}

void CHomingTurret::UpdateMatrix() {
    for (CHomingBullet& bullet : bullets) bullet.UpdateMatrix();
    explosion.UpdateMatrix();
    const Float2 target = PlayerPosition();
    // Set before the sprites' UpdateMatrix, which builds the gun matrix from this rotation.
    sprites.SetRotation(AngleTo(position[0], position[1], target.x, target.y));
    sprites.UpdateMatrix(position[0], position[1]);
}

void CHomingTurret::Draw() {
    if (drawOrder == DrawOrder::kExplosionFirst) explosion.Draw();
    for (const CHomingBullet& bullet : bullets) bullet.Draw();
    if (drawOrder == DrawOrder::kBulletsFirst) explosion.Draw();
    if (alive && !offScreen) sprites.Draw(drawColour);
}

void CHomingTurret::StopSound() { StopDamageSound(); }
