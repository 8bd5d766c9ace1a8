/*
 * Moves, animates and draws an enemy that goes after the player within one room. A frame's data
 * passes through shared fields: BeginFrame zeroes velocity, WalkInRoom sets it together with
 * facingAngle, EndFrame adds it to the position, and PlaceSprites turns position and angle into
 * the matrices that DrawBody uses. WalkInRoom aims from the position before the move, so it has to
 * run before EndFrame, while PlaceSprites belongs after it or the sprites trail by one step.
 * Bullets come from a pool the caller passes in, and fireCounter counts live frames until a spread
 * resets it.
 */
#include "gameplay/enemies/walking_enemy.h"

#include <cmath>

#include "framework/helpers.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/enemies/bullet_pool.h"
#include "gameplay/player/player.h"

namespace {

constexpr float kCellSize = 52.0f;
constexpr float kHalfCell = 26.0f;
constexpr float kRadius = 35.0f;
constexpr int kOnScreenMargin = 35;
constexpr float kNearDistance = 300.0f;
constexpr float kWallJitter = 0.5f;
constexpr int kWalkCellCount = 4;
constexpr int kFramesPerWalkCell = 30;
constexpr int kDrawnSize = 70;
constexpr int kSpreadCount = 5;

}  // namespace

// The paths are kept as pointers, not copies, so both strings must still exist when BeginInit
// loads the textures.
CWalkingEnemy::CWalkingEnemy(const char* bodyPath, int walkCell, const char* weaponPath)
    : walkCell(walkCell), bodySource{0, 0, walkCell, walkCell}, bodyPath(bodyPath), weaponPath(weaponPath) {
    baseColour = {1.0f, 1.0f, 1.0f, 1.0f};
    drawColour = baseColour;
}

// The origin is the centre of the top-left wall cell, and y falls as rows go down. For a room 10
// cells wide, x must lie between origin.x + 26 and origin.x + 442 (468 − 26), which are the inner
// faces of the two side walls.
bool CWalkingEnemy::IsInsideRoom(Float2 origin, int width, int height, Float2 p) {
    const float left = origin.x + kHalfCell;
    const float right = origin.x - kHalfCell + kCellSize * static_cast<float>(width - 1);
    const float bottom = origin.y + kHalfCell - kCellSize * static_cast<float>(height - 1);
    const float top = origin.y - kHalfCell;
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}

// Puts the enemy at (0, 0), so its real position has to be set afterwards.
void CWalkingEnemy::BeginInit() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    bodyTexture = cache->GetTexture(bodyPath);
    if (weaponPath != nullptr) weaponTexture = cache->GetTexture(weaponPath);
    alive = true;
    hp = 90;
    onScreen = true;
    SetPosition(0.0f, 0.0f);
    facingAngle = 0.0f;
    fireCounter = 0;
    bodySource = {0, 0, walkCell, walkCell};
    weaponSource = {0, 0, 64, 64};
    walkCounter = 0;
    ResetFlash();
    explosion.Init();
}

void CWalkingEnemy::FinishInit() {
    LoadDamageSound();
    SetUpBodyCollider(kRadius);
}

void CWalkingEnemy::BeginFrame() {
    velocity = {0.0f, 0.0f};
    explosion.Update();
}

bool CWalkingEnemy::LiveFrame() {
    if (!alive) {
        bodyCollider.SetEnabled(false);
        return false;
    }
    onScreen = ::IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    // Both run whether or not the player is in the room, so an enemy whose
    // interval has passed fires the moment the player comes in.
    ++walkCounter;
    ++fireCounter;
    return true;
}

bool CWalkingEnemy::WalkInRoom() {
    const Float2 target = PlayerPosition();
    // Velocity stays at the zero set by BeginFrame, and facingAngle keeps its last value, so the
    // enemy stands still looking where it last looked.
    if (!IsInsideRoom(roomOrigin, roomWidth, roomHeight, target)) return false;
    const float distance = Distance(position[0], position[1], target.x, target.y);
    const float toPlayer = AngleTo(position[0], position[1], target.x, target.y);
    if (distance < kNearDistance) {
        // Away from where the player aims: an enemy aimed at comes closer.
        const float aim = player->GetAimAngle();
        velocity = {-std::cos(aim) * walkSpeed, -std::sin(aim) * walkSpeed};
        // Touching a wall adds up to half a unit per axis, so the enemy does not press along
        // exactly the same line frame after frame.
        if (bodyCollider.Hit(kLayerWall)) {
            velocity.x += GqRandom::GetInstance()->RandomFloat(-kWallJitter, kWallJitter);
            velocity.y += GqRandom::GetInstance()->RandomFloat(-kWallJitter, kWallJitter);
        }
    } else {
        velocity = {std::cos(toPlayer) * walkSpeed, std::sin(toPlayer) * walkSpeed};
    }
    facingAngle = toPlayer;
    return true;
}

void CWalkingEnemy::EndFrame() {
    ReactToHits();
    // A walk cell lasts 30 live frames and the strip wraps after four, so a full cycle takes 120
    // frames, standing still included.
    if (walkCounter >= kFramesPerWalkCell) {
        bodySource.x += walkCell;
        if (bodySource.x >= kWalkCellCount * walkCell) bodySource.x = 0;
        walkCounter = 0;
    }
    // Walls stop the enemy only through the collision pass's push-out.
    position[0] += velocity.x;
    position[1] += velocity.y;
}

void CWalkingEnemy::PlaceSprites() {
    float angle = facingAngle;
    // Brings negative angles into 0 to 2π so that one range covers the left half: −3π/4 becomes
    // 5π/4, which picks row 0. Angles pointing right pick the row one walkCell down.
    if (angle < 0.0f) angle += 2.0f * kPi;
    bodySource.y = (angle > kPi / 2.0f && angle < 3.0f * kPi / 2.0f) ? 0 : walkCell;

    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    const Matrix translation = Matrix::CreateTranslation(position[0] - camera.x, position[1] - camera.y, 0.0f);
    if (weaponPath != nullptr) {
        float degrees = facingAngle * kRadiansToDegrees;
        if (degrees < 0.0f) degrees += 360.0f;
        // Mirrored top to bottom while it points left, so it is never upside down.
        Matrix flip;
        if (degrees >= 90.0f && degrees <= 270.0f) flip.m[1][1] = -1.0f;
        // The leftmost factor applies first: the mirror works in the sprite's own axes, then comes
        // the turn, then the move to camera space. Mirroring after the turn would reverse the
        // direction the weapon points.
        weaponWorld = flip * Matrix::CreateRotationZ(facingAngle) * translation;
    }
    bodyWorld = translation;
}

void CWalkingEnemy::DrawBody() const {
    if (!onScreen || !alive) return;
    DrawCentred(bodyTexture.get(), bodyWorld, kDrawnSize, kDrawnSize, bodySource, drawColour);
    // The weapon does not flash.
    if (weaponPath != nullptr) DrawCentred(weaponTexture.get(), weaponWorld, kDrawnSize, kDrawnSize, weaponSource, baseColour);
}

float CWalkingEnemy::FacingDegrees() const { return facingAngle * kRadiansToDegrees; }

// Leaves fireCounter alone, unlike FireSpread, so a kind that fires at intervals through this
// method resets the counter itself.
bool CWalkingEnemy::FireBullet(BulletPool& pool, float degrees, float speed) {
    CEnemyBullet* bullet = FirstFreeBullet(pool);
    if (bullet == nullptr) return false;
    if (speed > 0.0f) bullet->SetSpeed(speed);
    bullet->Fire(position[0], position[1], degrees);
    return true;
}

void CWalkingEnemy::FireSpread(BulletPool& pool) {
    for (int i = 0; i < kSpreadCount; ++i) {
        CEnemyBullet* bullet = FirstFreeBullet(pool);
        // With no free bullet the counter keeps its value, so a kind that compares it with an
        // interval can try again next frame.
        if (bullet == nullptr) continue;
        const int offset = SimpleRand() % 20 - 10;
        bullet->Fire(position[0], position[1], FacingDegrees() + static_cast<float>(offset));
        fireCounter = 0;
    }
}
