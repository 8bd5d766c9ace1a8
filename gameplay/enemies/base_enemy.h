// What every enemy of a floor shares: alive flag, position, the player it aims
// at, HP, its room and floor, and the way player bullets hurt it. The map
// manager makes the kinds, sets them up through these operations, counts the
// living ones per room and deletes them through this base when the floor ends.
#pragma once

#include <memory>

#include "framework/collider.h"
#include "gameplay/effects/explosion.h"
#include "platform/simple_math.h"

class CPlayer;
class GqSoundEffect;
class GqSoundInstance;

class CBaseEnemy {
public:
    CBaseEnemy() = default;
    virtual ~CBaseEnemy();
    // Colliders point into the enemy.
    CBaseEnemy(const CBaseEnemy&) = delete;
    CBaseEnemy& operator=(const CBaseEnemy&) = delete;

    // The kind's own frame: its body, projectiles and explosion.
    virtual void Draw() = 0;
    virtual void Update() = 0;
    virtual void UpdateMatrix() = 0;
    // Loads the kind's resources and resets it; HP 90.
    virtual void Init() = 0;
    // Stops the kind's voices at once, before the enemy is deleted.
    virtual void StopSound() = 0;

    // A null player is ignored.
    virtual void SetPlayer(CPlayer* value);
    virtual void SetAlive(bool value) { alive = value; }
    virtual const bool* GetAlivePtr() const { return &alive; }
    virtual void SetPosition(float x, float y);
    virtual Float2 GetPosition() const { return {position[0], position[1]}; }
    // x then y.
    virtual const float* GetPositionPtr() const { return position; }
    virtual void SetRoomIndex(int value) { roomIndex = value; }
    virtual int GetRoomIndex() const { return roomIndex; }
    // The world position of the centre of the room's top-left cell.
    virtual void SetRoomOrigin(float x, float y) { roomOrigin = {x, y}; }
    // In cells, wall ring included.
    virtual void SetRoomWidth(int value) { roomWidth = value; }
    virtual void SetRoomHeight(int value) { roomHeight = value; }
    virtual void SetHP(int value) { hp = value; }
    virtual void SetFloor(int value) { floor = value; }
    // What one player bullet takes off: from the equipped attack, the floor
    // and the zone's multiplier, never less than 3.
    virtual int CalcDamage() const;

    bool IsAlive() const { return alive; }
    int GetHP() const { return hp; }
    int GetFloor() const { return floor; }
    CPlayer* GetPlayer() const { return player; }
    Float2 GetRoomOrigin() const { return roomOrigin; }
    int GetRoomWidth() const { return roomWidth; }
    int GetRoomHeight() const { return roomHeight; }

    const CCollider& GetBodyCollider() const { return bodyCollider; }
    const CExplosion& GetExplosion() const { return explosion; }
    const Float4& GetDrawColour() const { return drawColour; }
    const Float4& GetBaseColour() const { return baseColour; }
    int GetFlashTimer() const { return flashTimer; }
    const std::shared_ptr<GqSoundInstance>& GetDamageSoundInstance() const { return damageSoundInstance; }

protected:
    // The kinds call these from their Init, in their own order.
    // Enabled circle of the radius on the enemy layer at the position,
    // registered with the collision manager.
    void SetUpBodyCollider(float radius);
    void LoadDamageSound();
    void ResetFlash();
    void StopDamageSound();
    // Where the player stands; every kind needs its player before its first
    // Update (spawning hands it over right after Init).
    Float2 PlayerPosition() const;

    // Once a frame while alive: a touch of player bullets in the last pass
    // costs one bullet's damage (however many touched), sounds, flashes and
    // raises tension; HP below 1 kills the enemy and starts its explosion;
    // the flash timer picks the draw colour.
    void ReactToHits();

    bool alive = false;
    float position[2] = {0.0f, 0.0f};
    CPlayer* player = nullptr;
    int hp = 90;
    int roomIndex = 0;
    Float2 roomOrigin;
    int roomWidth = 0;
    int roomHeight = 0;
    int floor = 0;

    // Shared by every kind; the kinds set the base colour in their constructor.
    CCollider bodyCollider;
    Float4 baseColour{1.0f, 1.0f, 1.0f, 1.0f};
    Float4 flashColour{15.0f, 15.0f, 15.0f, 1.0f};
    int flashLength = 5;
    int flashTimer = 0;
    Float4 drawColour{1.0f, 1.0f, 1.0f, 1.0f};
    CExplosion explosion;
    std::shared_ptr<GqSoundEffect> damageSound;
    std::shared_ptr<GqSoundInstance> damageSoundInstance;
    float damageVolume = 0.3f;
};
