// One homing bomb of a bomb launcher. It flies straight for its first 31
// frames, then homes on its target with a looping alert, arms when it comes
// within 49 units or grows old, and explodes 80 frames after arming, or at once
// when player bullets take its HP. The blast is a circle on the bomb-blast
// layer for exactly one collision pass.
#pragma once

#include <memory>

#include "framework/collider.h"
#include "framework/sprite_rect.h"
#include "gameplay/effects/explosion.h"
#include "platform/simple_math.h"

class GqSoundEffect;
class GqSoundInstance;
class GqTexture;

class CBombMachine {
public:
    enum State { kIdle = 0, kLaunched = 1, kHoming = 2, kArmed = 3 };

    CBombMachine() = default;
    // The colliders point at the bomb's own position.
    CBombMachine(const CBombMachine&) = delete;
    CBombMachine& operator=(const CBombMachine&) = delete;

    // Resources fetched; idle at (0, 0) with both colliders off and registered.
    void Init();
    // Flies from (x, y) in the direction (degrees) at the launch speed.
    void Launch(float x, float y, float degrees);
    void SetTarget(float x, float y) { target = {x, y}; }
    // Reads the hits of the last collision pass.
    void Update();
    void UpdateMatrix();
    void Draw();
    // Ends the bomb: blast, explosion, sound.
    void Explode();
    void StopSounds();

    bool IsActive() const { return active; }
    int GetState() const { return state; }
    int GetHP() const { return hp; }
    int GetAge() const { return age; }
    Float2 GetPosition() const { return {position[0], position[1]}; }
    Float2 GetVelocity() const { return velocity; }
    float GetHeading() const { return heading; }
    const Float4& GetColour() const { return colour; }
    const SpriteRect& GetSource() const { return source; }
    bool IsOnScreen() const { return onScreen; }
    const Matrix& GetWorldMatrix() const { return world; }
    const CCollider& GetBodyCollider() const { return bodyCollider; }
    const CCollider& GetBlastCollider() const { return blastCollider; }
    const CExplosion& GetExplosion() const { return explosion; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }
    const std::shared_ptr<GqSoundInstance>& GetAlertInstance() const { return alertInstance; }
    const std::shared_ptr<GqSoundInstance>& GetExplosionInstance() const { return explosionInstance; }

private:
    void Home();
    void Arm();
    void Animate();
    void TakeHits();
    void PickColour();

    bool active = false;
    bool onScreen = false;
    int hp = 70;
    int state = kIdle;
    float position[2] = {0.0f, 0.0f};
    Float2 velocity;
    float heading = 0.0f;
    float launchSpeed = 3.0f;
    float homingSpeed = 3.0f;
    std::shared_ptr<GqTexture> texture;
    Matrix mirror;
    Matrix world;
    SpriteRect source{0, 0, 32, 32};
    Float4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    int animationTick = 0;
    int flashLength = 5;
    int flashTimer = 0;
    CExplosion explosion;
    std::shared_ptr<GqSoundEffect> alertSound;
    std::shared_ptr<GqSoundInstance> alertInstance;
    std::shared_ptr<GqSoundEffect> explosionSound;
    std::shared_ptr<GqSoundInstance> explosionInstance;
    float alertVolume = 0.15f;
    float explosionVolume = 0.1f;
    int age = 0;
    CCollider bodyCollider{false};
    CCollider blastCollider{false};
    Float2 target;
};
