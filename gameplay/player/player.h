// The character the user steers through the labyrinth: walks with the four
// direction actions, faces the aim point, dodges through enemy bullets, slides
// fast along corridors, carries the gun, takes damage from enemy bullets and
// bomb blasts, is healed by heal items and dies in an explosion. Its
// UpdateMatrix moves the camera to it, so the view follows it.
#pragma once

#include <array>
#include <memory>

#include "framework/collider.h"
#include "gameplay/effects/explosion.h"
#include "gameplay/effects/line_particle.h"
#include "gameplay/effects/smoke_particle.h"
#include "gameplay/effects/wind_particle.h"
#include "gameplay/enemies/enemy_marker.h"
#include "gameplay/player/damage_reaction.h"
#include "gameplay/player/shadow.h"
#include "gameplay/player/sight_gui.h"
#include "gameplay/weapon/weapon.h"
#include "platform/simple_math.h"

class GqTexture;
class GqSoundEffect;
class GqSoundInstance;
class GunGUI;
class HPBarGUI;

class CPlayer {
public:
    static constexpr int kLineCount = 100;
    static constexpr int kWindCount = 2;
    static constexpr int kSmokeCount = 2;
    static constexpr int kAfterimageCount = 4;
    enum SoundId { kAvoidSound, kDamageSound, kFootstepSound, kSlidingSound, kWeaponChangeSound, kSoundCount };
    // Slide directions.
    enum { kSlideRight = 0, kSlideUp = 1, kSlideLeft = 2, kSlideDown = 3 };
    // Facing rows of the body sheet.
    enum { kFacingUp = 0, kFacingRight = 1, kFacingDown = 2, kFacingLeft = 3 };

    CPlayer() = default;
    // The body collider points into the player.
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // Start of a run and every new floor. HP and max HP carry over.
    void Init();
    // Reads the hits of the last collision pass.
    void Update();
    // Moves the camera to the player.
    void UpdateMatrix();
    void Draw();
    void Release();
    void StopSounds();
    // Developers' window body; nothing in play calls it.
    void ImGuiDebug();

    void SetPosition(float x, float y) {
        position[0] = x;
        position[1] = y;
    }
    Float2 GetPosition() const { return {position[0], position[1]}; }
    // Radians from the player's screen position to the aim point.
    float GetAimAngle() const;
    // The body collider touched corridor floor in the last collision pass.
    bool IsOnCorridor() const { return collider.Hit(kLayerCorridor); }
    bool IsSliding() const { return sliding; }
    void SetCanMove(bool value) { canMove = value; }
    void SetFloor(int value) { floor = value; }
    // Null pointers are ignored.
    void SetHPBar(HPBarGUI* gauge);
    void SetEnemyMarkers(const EnemyMarkerList* list);
    void SetGunGUI(GunGUI* panel);

    bool IsAlive() const { return alive; }
    int GetHP() const { return hp; }
    int GetMaxHP() const { return maxHP; }
    bool IsDodging() const { return dodging; }
    int GetDodgeCounter() const { return dodgeCounter; }
    int GetSlideDirection() const { return slideDirection; }
    bool CanMove() const { return canMove; }
    int GetFloor() const { return floor; }
    Float2 GetVelocity() const { return velocity; }
    Float2 GetPreviousPosition() const { return previousPosition; }
    Float2 GetAfterimage(int index) const { return afterimages[index]; }
    Float2 GetAimPoint() const { return aimPoint; }
    int GetWalkColumn() const { return static_cast<int>(walkColumn); }
    int GetFacingRow() const { return static_cast<int>(facingRow); }
    int GetWalkFrameIndex() const { return walkFrameIndex; }
    float GetAlpha() const { return alpha; }
    bool IsOffScreen() const { return offScreen; }
    const Matrix& GetBodyMatrix() const { return bodyMatrix; }
    const Matrix& GetAfterimageMatrix(int index) const { return afterimageMatrices[index]; }
    const std::shared_ptr<GqTexture>& GetBodyTexture() const { return bodyTexture; }
    const CCollider& GetCollider() const { return collider; }
    CCollider& GetCollider() { return collider; }
    const CWeapon& GetWeapon() const { return weapon; }
    const CDamageReaction& GetDamageReaction() const { return damageReaction; }
    const CExplosion& GetExplosion() const { return explosion; }
    const CShadow& GetShadow() const { return shadow; }
    const SightGUI& GetSight() const { return sight; }
    const CLineParticle& GetSpeedLine(int index) const { return speedLines[index]; }
    const CWindParticle& GetWindStreak(int index) const { return windStreaks[index]; }
    const CSmokeParticle& GetFootSmoke(int index) const { return footSmoke[index]; }
    bool IsPlaying(SoundId id) const;

private:
    struct Sound {
        std::shared_ptr<GqSoundEffect> effect;
        std::shared_ptr<GqSoundInstance> instance;
        float volume = 0.0f;
    };

    void Move();
    void EmitFootSmoke(float vx, float vy);
    void StartSlideLines(int direction);
    void StartSlideWind(int direction);
    void StopSliding();

    void UpdateFacing();
    void Walk();
    void WalkStep();
    void StandStill();
    void PressAvoid();
    void StartDodge();
    void StartSlide();
    void DodgeFrame();
    void SlideFrame();
    void TakeHits();
    void ReactToDamage(int amount);
    void Heal();
    void Die();
    void LoadSounds();
    void Play(SoundId id, bool loop);
    void StopSound(SoundId id);
    void DrawBody(const Matrix& world, const Float4& colour) const;

    bool alive = true;
    float position[2] = {0.0f, 0.0f};
    std::array<Float2, kAfterimageCount> afterimages{};
    Float2 previousPosition;
    Float2 velocity;
    float walkColumn = 0.0f;
    float facingRow = 0.0f;
    Matrix bodyMatrix;
    std::array<Matrix, kAfterimageCount> afterimageMatrices{};
    std::shared_ptr<GqTexture> bodyTexture;
    float alpha = 1.0f;
    float walkSpeed = 5.0f;
    int slideDirection = kSlideRight;
    Float2 aimPoint;
    bool offScreen = true;
    CWeapon weapon;
    HPBarGUI* hpBar = nullptr;
    CDamageReaction damageReaction;
    SightGUI sight;
    CShadow shadow;
    Float2 shadowScale{0.0f, 0.0f};
    Float2 shadowSize{0.0f, 0.0f};
    CCollider collider;
    std::array<CLineParticle, kLineCount> speedLines{};
    std::array<CWindParticle, kWindCount> windStreaks{};
    std::array<CSmokeParticle, kSmokeCount> footSmoke{};
    int hp = 500;
    int maxHP = 500;
    int dodgeLength = 10;
    int dodgeCounter = 0;
    float dodgeSpeed = 15.0f;
    bool dodging = false;
    bool sliding = false;
    float slideSpeed = 15.0f;
    int walkFrameIndex = 0;
    int lastWalkFrameIndex = 3;
    int walkTick = 0;
    int ticksPerWalkFrame = 4;
    CExplosion explosion;
    std::array<Sound, kSoundCount> sounds{};
    bool canMove = true;
    int floor = 0;
};
