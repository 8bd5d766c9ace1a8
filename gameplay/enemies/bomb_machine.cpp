/*
 * Flies, homes, arms and explodes one bomb. Launch sets it going, and Update drives it through
 * launched, homing and armed by its age, its distance to the target and its HP, until Explode
 * makes it inactive. Update must keep running on an inactive bomb, since it still plays out the
 * explosion and switches the blast off. UpdateMatrix has to run before Draw, which uses its matrix
 * and screen test.
 */
#include "gameplay/enemies/bomb_machine.h"

#include <cmath>

#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "framework/sprite_shader.h"
#include "gameplay/tension/tension_manager.h"

namespace {

constexpr float kBodyRadius = 21.0f;
constexpr int kBlastRadius = 49;
constexpr int kOnScreenMargin = 21;
constexpr int kStraightAge = 30;    // homing from the update after this age
constexpr int kLatestArmAge = 230;  // arming at the latest after this age
// Both ways of arming leave this age, so an armed bomb that is not shot explodes 80 updates later,
// the first with an age above 310.
constexpr int kArmedAge = 231;      // the age at arming, however it armed
constexpr int kExplodeAge = 310;
constexpr float kArmDistance = 49.0f;
constexpr int kFramesPerCell = 7;
constexpr int kArmedExtraTicks = 3;
constexpr int kCellSize = 32;
constexpr int kSheetWidth = 160;
constexpr int kDrawnSize = 42;
constexpr float kHitDamage = 10.0f;
constexpr float kArmedRed = 5.0f;

void SetUpCollider(CCollider& collider, float radius, float* position, CollisionLayer layer) {
    // Disabled from the start; Launch enables the body and Explode the blast. Both read the bomb's
    // own position array, so one write moves both, and the bomb must stay where it is in memory.
    collider.SetEnabled(false);
    collider.SetSize(radius, radius);
    collider.SetPositionPtr(position);
    collider.SetShape(kShapeCircle);
    collider.SetLayer(layer);
    CCollisionManager::GetInstance()->Register(&collider);
}

}  // namespace

void CBombMachine::Init() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    texture = cache->GetTexture("Data/Texture/Enemy/BombMachine.png");
    alertSound = cache->GetSound("Data/Sound/Enemy/EnemyBombAllert.wav");
    alertInstance = alertSound->CreateInstance(false);
    alertInstance->SetVolume(alertVolume);
    explosionSound = cache->GetSound("Data/Sound/Enemy/EnemyBombExplosion.wav");
    explosionInstance = explosionSound->CreateInstance(false);
    explosionInstance->SetVolume(explosionVolume);

    active = false;
    hp = 70;
    state = kIdle;
    position[0] = 0.0f;
    position[1] = 0.0f;
    velocity = {0.0f, 0.0f};
    animationTick = 0;
    source = {0, 0, kCellSize, kCellSize};

    explosion.Init();
    // Has to follow explosion.Init, which puts the size back to 32. The image then spans 98
    // pixels, the width of the blast circle.
    explosion.SetSize(kBlastRadius);

    SetUpCollider(bodyCollider, kBodyRadius, position, kLayerEnemy);
    SetUpCollider(blastCollider, static_cast<float>(kBlastRadius), position, kLayerBombBlast);
}

void CBombMachine::Launch(float x, float y, float degrees) {
    // The animation cell, its tick, the colour and the flash carry over.
    active = true;
    state = kLaunched;
    position[0] = x;
    position[1] = y;
    const float radians = degrees * kDegreesToRadians;
    velocity = {launchSpeed * std::cos(radians), launchSpeed * std::sin(radians)};
    bodyCollider.SetEnabled(true);
    age = 0;
    hp = 70;
}

void CBombMachine::Update() {
    explosion.Update();
    if (!active) {
        // Also ends the blast after the one pass that saw it.
        bodyCollider.SetEnabled(false);
        blastCollider.SetEnabled(false);
        state = kIdle;
        if (alertInstance) {
            alertInstance->Stop();
            alertInstance->SetPitch(0.0f);
        }
        colour.x = 1.0f;
        return;
    }
    ++age;
    switch (state) {
        case kLaunched:
            // Update 31 switches the state but still flies the launch course; Home first steers in
            // update 32.
            if (age > kStraightAge) {
                state = kHoming;
                if (alertInstance) alertInstance->Play(true, true);
            }
            break;
        case kHoming: Home(); break;
        case kArmed:
            velocity = {0.0f, 0.0f};
            colour.x = kArmedRed;
            if (age > kExplodeAge) Explode();
            break;
        default: break;
    }
    Animate();
    TakeHits();
    if (hp < 1) Explode();
    // Comes after the hits and state changes, because it sets the whole colour: the flash wins
    // over red, and red over white.
    PickColour();
    position[0] += velocity.x;
    position[1] += velocity.y;
}

void CBombMachine::Home() {
    heading = AngleTo(position[0], position[1], target.x, target.y) * kRadiansToDegrees;
    const float radians = heading * kDegreesToRadians;
    velocity = {homingSpeed * std::cos(radians), homingSpeed * std::sin(radians)};
    // This frame's step still happens; from the next the bomb stands.
    if (Distance(position[0], position[1], target.x, target.y) < kArmDistance) {
        // Skips ahead when arming early: a bomb that gets close at age 50 goes on from 231.
        age = kArmedAge;
        Arm();
    } else if (age > kLatestArmAge) {
        Arm();
    }
}

void CBombMachine::Arm() {
    state = kArmed;
    if (alertInstance) alertInstance->SetPitch(1.0f);
    colour.x = kArmedRed;
}

void CBombMachine::Animate() {
    animationTick += 1;
    // An armed bomb gains 4 ticks an update instead of 1, so it changes cell every second update
    // (4, 8) instead of every seventh. What exceeds 7 is dropped.
    if (state == kArmed) animationTick += kArmedExtraTicks;
    if (animationTick >= kFramesPerCell) {
        source.x += kCellSize;
        // Five cells, at 0 to 128; the step to 160 wraps to 0.
        if (source.x >= kSheetWidth) source.x = 0;
        animationTick = 0;
    }
}

void CBombMachine::TakeHits() {
    if (!bodyCollider.Hit(kLayerPlayerBullet)) return;
    // Neither the parts nor the floor count: 10 a hit, 13 in the zone.
    CTensionManager* tension = CTensionManager::GetInstance();
    // At multiplier 1 the 70 HP last seven hits; at 1.3 they run 57, 44, 31, 18, 5, -8, so the
    // sixth is the last.
    hp = static_cast<int>(std::trunc(static_cast<float>(hp) - kHitDamage * tension->GetDamageMultiplier()));
    flashTimer = flashLength;
    tension->OnEnemyHit();
}

void CBombMachine::PickColour() {
    if (flashTimer > 0) {
        colour = {15.0f, 15.0f, 15.0f, 1.0f};
        --flashTimer;
    } else if (state == kArmed) {
        colour = {kArmedRed, 1.0f, 1.0f, 1.0f};
    } else {
        colour = {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

void CBombMachine::Explode() {
    bodyCollider.SetEnabled(false);
    // Stays enabled until an Update finds the bomb inactive, so that a collision pass in between
    // can see it.
    blastCollider.SetEnabled(true);
    active = false;
    explosion.Start(position[0], position[1]);
    state = kIdle;
    if (alertInstance) alertInstance->Stop();
    if (explosionInstance) explosionInstance->Play(false, true);
    // Undoes the rise from Arm, so that the next launch does not start its alert at the armed
    // pitch.
    if (alertInstance) alertInstance->SetPitch(0.0f);
    colour.x = 1.0f;
}

void CBombMachine::UpdateMatrix() {
    onScreen = ::IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    // Mirrored left to right while the target is on its right.
    mirror = Matrix::Identity();
    // Negates x ahead of the translation, so the sprite flips about its own centre.
    if (target.x > position[0]) mirror.m[0][0] = -1.0f;
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = mirror * Matrix::CreateTranslation(position[0] - camera.x, position[1] - camera.y, 0.0f);
    explosion.UpdateMatrix();
}

void CBombMachine::Draw() {
    // Drawn ahead of the test, because the explosion plays while the bomb is already inactive.
    explosion.Draw();
    if (!onScreen || !active) return;
    DrawCentred(texture.get(), world, kDrawnSize, kDrawnSize, source, colour);
}

void CBombMachine::StopSounds() {
    if (alertInstance) alertInstance->Stop();
    if (explosionInstance) explosionInstance->Stop();
}
