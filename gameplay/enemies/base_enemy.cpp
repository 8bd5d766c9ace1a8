/*
 * Applies player bullets to an enemy and holds the set-up its kinds share. ReactToHits turns the
 * collider's result into lost HP, sound, flash and tension, then into death and the explosion. The
 * collider follows the enemy through a pointer to its position, so it has to be set up before hits
 * can count.
 */
#include "gameplay/enemies/base_enemy.h"

#include <cmath>
#include <cstdint>

#include "framework/collision_manager.h"
#include "framework/resource_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "gameplay/player/player.h"
#include "gameplay/tension/tension_manager.h"
#include "gameplay/weapon/weapon_parts_inventory.h"

namespace {

constexpr const char* kDamageSoundPath = "Data/Sound/Enemy/EnemyDamage.wav";
constexpr int kMinimumDamage = 3;
// The largest float below 2^31: damage is kept where an int can hold it.
constexpr float kLargestDamage = 2147483520.0f;

}  // namespace

CBaseEnemy::~CBaseEnemy() = default;

void CBaseEnemy::SetPlayer(CPlayer* value) {
    if (value != nullptr) player = value;
}

void CBaseEnemy::SetPosition(float x, float y) {
    // Written in place, because the body collider holds the address of this array.
    position[0] = x;
    position[1] = y;
}

int CBaseEnemy::CalcDamage() const {
    // Integer division makes the floor count in steps of six: attack 20 on floor 13 gives 20 - 2 +
    // 10 = 28 before the multiplier.
    const int attack = CWeaponPartsInventory::GetInstance()->GetCustom().Atk;
    // Wide, so that an attack sum near the int limit (parts read from a save
    // file) cannot overflow.
    const std::int64_t base = std::int64_t{attack} - floor / 6 + 10;
    const float damage = static_cast<float>(base) * CTensionManager::GetInstance()->GetDamageMultiplier();
    if (damage >= kLargestDamage) return static_cast<int>(kLargestDamage);
    // Anything under 4 would truncate to 3 or less, so one test covers the minimum and negative
    // sums alike.
    if (damage < 4.0f) return kMinimumDamage;
    return static_cast<int>(std::trunc(damage));
}

void CBaseEnemy::SetUpBodyCollider(float radius) {
    bodyCollider.SetEnabled(true);
    bodyCollider.SetSize(radius, radius);
    bodyCollider.SetPositionPtr(position);
    bodyCollider.SetShape(kShapeCircle);
    bodyCollider.SetLayer(kLayerEnemy);
    CCollisionManager::GetInstance()->Register(&bodyCollider);
}

Float2 CBaseEnemy::PlayerPosition() const { return player->GetPosition(); }

void CBaseEnemy::LoadDamageSound() {
    damageSound = GqResourceManager::GetInstance()->GetSound(kDamageSoundPath);
    damageSoundInstance = damageSound->CreateInstance(false);
}

void CBaseEnemy::ResetFlash() {
    flashTimer = 0;
    drawColour = baseColour;
}

void CBaseEnemy::StopDamageSound() {
    if (damageSoundInstance) damageSoundInstance->Stop();
}

void CBaseEnemy::ReactToHits() {
    if (bodyCollider.Hit(kLayerPlayerBullet)) {
        hp -= CalcDamage();
        if (damageSoundInstance) {
            damageSoundInstance->SetVolume(damageVolume);
            damageSoundInstance->SetPitch(1.0f);
            damageSoundInstance->Play(false, true);
        }
        // The flash block below uses up one count at once, so a length of 5 colours this call and
        // the next four.
        flashTimer = flashLength;
        CTensionManager::GetInstance()->OnEnemyHit();
    }
    // Tested without a hit as well, so HP set to 0 through SetHP kills too. A dead enemy must not
    // come here again, or its explosion restarts each time.
    if (hp < 1) {
        alive = false;
        explosion.Start(position[0], position[1]);
    }
    if (flashTimer > 0) {
        drawColour = flashColour;
        --flashTimer;
    } else {
        flashTimer = 0;
        drawColour = baseColour;
    }
}
