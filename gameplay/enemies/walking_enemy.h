// What the enemies that walk inside their room share: they stand still while
// the player is outside the room's floor; inside it they walk at the player
// from afar and, nearer than 300 units, away from where the player aims, face
// the player and fire their pattern. Each kind writes its own frame from the
// steps here, with its projectiles and fire pattern in between.
#pragma once

#include <array>
#include <memory>

#include "framework/sprite_rect.h"
#include "gameplay/enemies/base_enemy.h"
#include "gameplay/enemies/enemy_bullet.h"
#include "platform/simple_math.h"

class GqTexture;

class CWalkingEnemy : public CBaseEnemy {
public:
    static constexpr int kBulletCount = 50;
    using BulletPool = std::array<CEnemyBullet, kBulletCount>;

    // Strictly inside the room's floor, the wall ring left out.
    static bool IsInsideRoom(Float2 roomOrigin, int roomWidth, int roomHeight, Float2 point);

    Float2 GetVelocity() const { return velocity; }
    float GetFacingAngle() const { return facingAngle; }
    bool IsOnScreen() const { return onScreen; }
    int GetFireCounter() const { return fireCounter; }
    int GetWalkCell() const { return walkCell; }
    const SpriteRect& GetBodySource() const { return bodySource; }
    const Matrix& GetBodyMatrix() const { return bodyWorld; }
    const Matrix& GetWeaponMatrix() const { return weaponWorld; }
    const std::shared_ptr<GqTexture>& GetBodyTexture() const { return bodyTexture; }
    const std::shared_ptr<GqTexture>& GetWeaponTexture() const { return weaponTexture; }

protected:
    // The weapon path is null for the kinds that carry no weapon sprite.
    CWalkingEnemy(const char* bodyPath, int walkCell, const char* weaponPath);

    // Init, first part: textures, alive, HP 90, state, sprites, explosion.
    // The kind then initialises its projectiles and calls FinishInit (damage
    // sound, body collider).
    void BeginInit();
    void FinishInit();

    // Update: velocity cleared and explosion run (the kind runs its
    // projectiles next); then LiveFrame, false for a dead enemy, which only
    // switches its body off; then, while it is true, WalkInRoom, true when the
    // player is inside the room (the kind fires then); then EndFrame: hits,
    // walk animation, the move.
    void BeginFrame();
    bool LiveFrame();
    bool WalkInRoom();
    void EndFrame();

    // The facing row and the body and weapon matrices; the kind places its
    // explosion and projectiles after.
    void PlaceSprites();
    void DrawBody() const;

    // The facing angle in degrees, as the bullets take it.
    float FacingDegrees() const;
    // The first free bullet at the angle; a speed of 0 keeps the bullet's
    // default. False when none was free.
    bool FireBullet(BulletPool& pool, float degrees, float speed);
    // Five bullets, each at the facing angle plus a whole number of degrees
    // from −10 to 9; every bullet fired resets the fire counter.
    void FireSpread(BulletPool& pool);

    float walkSpeed = 2.0f;
    bool onScreen = true;
    Float2 velocity;
    const int walkCell;
    Matrix bodyWorld;
    SpriteRect bodySource;
    Matrix weaponWorld;
    SpriteRect weaponSource{0, 0, 64, 64};
    int walkCounter = 0;
    std::shared_ptr<GqTexture> bodyTexture;
    std::shared_ptr<GqTexture> weaponTexture;
    float facingAngle = 0.0f;
    int fireCounter = 0;

private:
    const char* bodyPath;
    const char* weaponPath;
};
