#include "gameplay/weapon/weapon.h"

#include <cmath>

#include "framework/helpers.h"
#include "framework/key_config.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "framework/sprite_shader.h"
#include "gameplay/weapon/weapon_parts_inventory.h"
#include "screens/hud/gun_gui.h"

namespace {

// The homing re-aim turns radians into degrees with kAimPi, not π. One
// factor, not the turrets' product and quotient: the two round differently.
constexpr float kHomingRadiansToDegrees = 180.0f / kAimPi;
constexpr float kSpawnDistance = 25.0f;
constexpr float kMuzzleDistance = 40.0f;
constexpr int kFlashFrames = 5;
constexpr int kSniperFollowUps = 2;
constexpr int kSniperFollowUpSpacing = 5;
constexpr int kSecondVolleySpacing = 10;
constexpr int kSniperHoldDelay = 40;
constexpr float kShotGunSpread = 15.0f;
constexpr float kEnergyShotGunSpread = 20.0f;
constexpr float kHomingFirstAngle = 40.0f;
constexpr float kHomingAngleStep = 40.0f;
constexpr SpriteRect kPartSource{0, 0, 64, 64};

struct KindStats {
    int magazine;        // for a body of this kind
    int bulletsPerShot;  // for a barrel of this kind
    int fireInterval;
};
constexpr KindStats kStats[kWeaponKindCount] = {
    {10, 1, 10},  // Assult
    {5, 5, 40},   // ShotGun
    {5, 1, 40},   // Sniper
    {15, 1, 8},   // EnergyAssult
    {5, 4, 40},   // EnergyShotGun
    {5, 2, 70},   // Homing
};

struct SoundFile {
    const char* path;
    float volume;
};
constexpr SoundFile kSoundFiles[] = {
    {"Data/Sound/Weapon/Fire.wav", 0.2f},
    {"Data/Sound/Weapon/Reloading.wav", 0.8f},
    {"Data/Sound/Weapon/CompleteReloading.wav", 0.8f},
    {"Data/Sound/Weapon/charging.wav", 0.5f},
    {"Data/Sound/Weapon/conpleteCharge.wav", 0.5f},
};

bool IsKind(int code, WeaponKind kind) { return code == static_cast<int>(kind); }

}  // namespace

void CWeapon::Init() {
    active = true;
    position = {0.0f, 0.0f};
    aimRadians = 0.0f;
    aimDegrees = 0.0f;
    framesSinceShot = 0;
    reloadCountdown = 0;
    reloading = false;
    charge = 0;
    homingCounter = 0;
    homingTarget = nullptr;
    for (CPlayerBullet& bullet : bullets) bullet.Init();
    muzzleTexture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Particle/MuzzleFlash.png");
    flashShown = false;
    flashCounter = 0;
    muzzlePoint = position;
    for (CPartImage& image : parts) image.SetDefault();
    for (Float4& colour : partColours) colour = {1.0f, 1.0f, 1.0f, 1.0f};
    LoadSounds();
    equipped = CWeaponPartsInventory::GetInstance()->GetCustom();
    ShowParts(equipped);
    ApplyStats();
    ammo = magazine;
    reloadTime = equipped.reload;
}

void CWeapon::LoadSounds() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    for (int i = 0; i < kSoundCount; ++i) {
        sounds[i].effect = cache->GetSound(kSoundFiles[i].path);
        sounds[i].instance = sounds[i].effect->CreateInstance(false);
        sounds[i].volume = kSoundFiles[i].volume;
    }
}

// Every sound is handed to the audio manager (a scene change silences it, a
// one-shot outlives the gun) except the reloading loop: the gun is built anew
// on every floor, nothing stops the old loop, and held by the audio manager it
// would go on sounding on the next floor. Kept only by the gun, it ends with
// the gun's old instance.
void CWeapon::Play(SoundId id, bool loop) {
    if (sounds[id].instance == nullptr) return;
    sounds[id].instance->SetVolume(sounds[id].volume);
    sounds[id].instance->Play(loop, id != kReloadingSound);
}

void CWeapon::StopSound(SoundId id) {
    if (sounds[id].instance != nullptr) sounds[id].instance->Stop();
}

bool CWeapon::IsPlaying(SoundId id) const {
    return sounds[id].instance != nullptr && sounds[id].instance->IsPlaying();
}

// A kind outside the table leaves the values as they were.
void CWeapon::ApplyStats() {
    if (IsValidWeaponKind(equipped.bodyKind)) magazine = kStats[equipped.bodyKind].magazine;
    if (IsValidWeaponKind(equipped.barrelKind)) {
        bulletsPerShot = kStats[equipped.barrelKind].bulletsPerShot;
        fireInterval = kStats[equipped.barrelKind].fireInterval;
    }
}

void CWeapon::ShowParts(const WeaponCustomData& record) {
    ShowWeaponPart(parts[0], record.stockKind, PartType::Stock);
    ShowWeaponPart(parts[1], record.bodyKind, PartType::Body);
    ShowWeaponPart(parts[2], record.barrelKind, PartType::Barrel);
}

void CWeapon::SetEnemyMarkers(const EnemyMarkerList* list) {
    if (list != nullptr) enemyMarkers = list;
}

void CWeapon::SetGunGUI(GunGUI* panel) {
    if (panel != nullptr) gunPanel = panel;
}

void CWeapon::SetSize(int w, int h) {
    drawWidth = w;
    drawHeight = h;
    for (CPartImage& image : parts) image.SetSize(h, h);
}

void CWeapon::SetParts(const WeaponCustomData& record) { ShowParts(record); }

void CWeapon::Highlight(PartType type) {
    const int chosen = static_cast<int>(type);
    if (!IsValidPartType(chosen)) return;
    for (int i = 0; i < 3; ++i) {
        partColours[i] = i == chosen ? Float4{1.0f, 1.0f, 1.0f, 1.0f} : Float4{0.3f, 0.3f, 0.3f, 1.0f};
    }
}

void CWeapon::Update(float aimX, float aimY) {
    aimPoint = {aimX, aimY};
    if (active) {
        Aim();
        ++framesSinceShot;
        const int barrel = equipped.barrelKind;
        if (IsKind(barrel, WeaponKind::Assult) || IsKind(barrel, WeaponKind::EnergyAssult)) FireHeld();
        else if (IsKind(barrel, WeaponKind::ShotGun)) FireShotGun();
        else if (IsKind(barrel, WeaponKind::EnergyShotGun)) FireEnergyShotGun();
        else if (IsKind(barrel, WeaponKind::Sniper)) FireSniper();
        else if (IsKind(barrel, WeaponKind::Homing)) FireHoming();
        UpdateReload();
        ReportToPanel();
    }
    for (CPlayerBullet& bullet : bullets) bullet.Update();
    UpdateFlash();
}

void CWeapon::Aim() {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    aimRadians = AngleTo(position.x - camera.x, position.y - camera.y, aimPoint.x, aimPoint.y);
    aimDegrees = aimRadians * kRadiansToDegrees;
    if (aimDegrees < 0.0f) aimDegrees += 360.0f;
}

bool CWeapon::IsReady() const { return ammo > 0 && framesSinceShot >= fireInterval; }

void CWeapon::SpendRound() {
    if (ammo > 0) --ammo;
}

void CWeapon::CancelReload() {
    reloading = false;
    StopSound(kReloadingSound);
}

// With the whole pool in flight nothing leaves and the interval is not
// restarted, so the next frame tries again; the round, sound and flash count.
void CWeapon::FireBullet(float x, float y, float degrees, bool flash) {
    for (CPlayerBullet& bullet : bullets) {
        if (bullet.IsActive()) continue;
        bullet.Fire(x, y, degrees);
        framesSinceShot = 0;
        break;
    }
    Play(kFireSound, false);
    if (flash) flashShown = true;
}

void CWeapon::FireStraight() {
    FireBullet(position.x + std::cos(aimRadians) * kSpawnDistance,
               position.y + std::sin(aimRadians) * kSpawnDistance, aimDegrees, true);
}

void CWeapon::FireSpread(float offsetDegrees) {
    const float degrees = aimDegrees + offsetDegrees;
    const float radians = degrees * kDegreesToRadians;
    FireBullet(position.x + std::cos(radians) * kSpawnDistance, position.y + std::sin(radians) * kSpawnDistance,
               degrees, true);
}

void CWeapon::FireVolley(float spreadDegrees) {
    GqRandom* random = GqRandom::GetInstance();
    for (int i = 0; i < bulletsPerShot; ++i) FireSpread(random->RandomFloat(-spreadDegrees, spreadDegrees));
}

void CWeapon::FireHeld() {
    if (!KeyConfig::GetInstance()->IsDown(kActionShot) || !IsReady()) return;
    for (int i = 0; i < bulletsPerShot; ++i) {
        CancelReload();
        FireStraight();
    }
    SpendRound();
}

void CWeapon::FireShotGun() {
    if (!KeyConfig::GetInstance()->IsPressed(kActionShot) || !IsReady()) return;
    CancelReload();
    FireVolley(kShotGunSpread);
    SpendRound();
}

// One press fires two volleys 10 frames apart, at a round each; the second is
// only armed while a round is left for it.
void CWeapon::FireEnergyShotGun() {
    if (KeyConfig::GetInstance()->IsPressed(kActionShot) && IsReady()) {
        CancelReload();
        FireVolley(kEnergyShotGunSpread);
        SpendRound();
        if (ammo > 0) followUpPending = true;
    }
    if (followUpCounter >= followUpSpacing) {
        FireVolley(kEnergyShotGunSpread);
        SpendRound();
        followUpPending = false;
        followUpCounter = 0;
    }
    if (followUpPending) ++followUpCounter;
    followUpSpacing = kSecondVolleySpacing;
}

// Held to charge, released to fire, then two follow-up shots 5 frames apart
// that do not look at the magazine.
void CWeapon::FireSniper() {
    const KeyConfig* keys = KeyConfig::GetInstance();
    if (followUpPending && ++followUpCounter >= followUpSpacing) {
        for (int i = 0; i < bulletsPerShot; ++i) {
            FireStraight();
            ++followUpsFired;
        }
        followUpCounter = 0;
        SpendRound();
        if (followUpsFired >= kSniperFollowUps) {
            followUpPending = false;
            followUpCounter = 0;
            framesSinceShot = 0;
            followUpsFired = 0;
            charge = 0;
        }
    }
    if (keys->IsDown(kActionShot)) {
        if (ammo > 0 && framesSinceShot >= kSniperHoldDelay) {
            if (charge < chargeNeeded && !IsPlaying(kChargingSound)) Play(kChargingSound, false);
            if (charge == chargeNeeded) {
                StopSound(kChargingSound);
                if (!IsPlaying(kChargedSound)) Play(kChargedSound, false);
            }
            ++charge;
            CancelReload();
        }
    } else if (keys->IsReleased(kActionShot) && ammo > 0) {
        StopSound(kChargingSound);
        // A short charge is kept for the next press.
        if (charge >= chargeNeeded) {
            for (int i = 0; i < bulletsPerShot; ++i) FireStraight();
            SpendRound();
            if (ammo > 0) followUpPending = true;
        }
    }
    followUpSpacing = kSniperFollowUpSpacing;
}

// Bullets leave in pairs at ±40 and ±80 degrees, stand still from the 6th to
// the 30th frame, then fly at the nearest living enemy.
void CWeapon::FireHoming() {
    ++homingCounter;
    if (KeyConfig::GetInstance()->IsPressed(kActionShot) && IsReady()) {
        CancelReload();
        const float x = position.x + std::cos(aimRadians) * kSpawnDistance;
        const float y = position.y + std::sin(aimRadians) * kSpawnDistance;
        for (int i = 0; i < bulletsPerShot; ++i) {
            const float k = kHomingFirstAngle + kHomingAngleStep * static_cast<float>(i);
            FireBullet(x, y, aimDegrees - k, false);
            FireBullet(x, y, aimDegrees + k, false);
        }
        SpendRound();
        homingCounter = 0;
    }
    FindHomingTarget();
    SteerHomingBullets();
}

// With no living enemy the last target is kept.
void CWeapon::FindHomingTarget() {
    if (enemyMarkers == nullptr) return;
    const float* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const EnemyMarker& marker : *enemyMarkers) {
        if (marker.alive == nullptr || marker.position == nullptr || !*marker.alive) continue;
        const float distance = Distance(position.x, position.y, marker.position[0], marker.position[1]);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = marker.position;
            nearestDistance = distance;
        }
    }
    if (nearest != nullptr) homingTarget = nearest;
}

void CWeapon::SteerHomingBullets() {
    for (CPlayerBullet& bullet : bullets) {
        if (!bullet.IsActive() || bullet.IsReaimed()) continue;
        if (homingCounter >= homingStopFrame && homingCounter <= homingReaimFrame) bullet.Stop();
        if (homingCounter != homingReaimFrame) continue;
        const Float2 from = bullet.GetPosition();
        // Without any target the bullet flies on the way it was going.
        float degrees = bullet.GetDirection();
        if (homingTarget != nullptr) {
            degrees = AngleTo(from.x, from.y, homingTarget[0], homingTarget[1]) * kHomingRadiansToDegrees;
            if (degrees < 0.0f) degrees += 360.0f;
        }
        bullet.Aim(from.x, from.y, degrees);
        bullet.SetReaimed(true);
    }
}

// A reload also starts on a full magazine, counts the frame it starts in and
// ends in that frame when the reload time is 1 or less.
void CWeapon::UpdateReload() {
    const bool wanted = ammo <= 0 || KeyConfig::GetInstance()->IsPressed(kActionReload);
    if (wanted && !reloading) {
        reloading = true;
        Play(kReloadingSound, true);
        reloadCountdown = reloadTime;
    }
    if (!reloading) return;
    if (--reloadCountdown <= 0) {
        ammo = magazine;
        Play(kReloadedSound, false);
        reloading = false;
        StopSound(kReloadingSound);
    }
}

void CWeapon::ReportToPanel() {
    if (gunPanel == nullptr) return;
    gunPanel->GetBulletGUI().SetMax(magazine);
    gunPanel->GetBulletGUI().SetCurrent(ammo);
    gunPanel->SetReloading(reloading);
    gunPanel->SetWeaponIcon(0);
}

// A new shot does not restart the count: the flash shows on the frame of a
// shot and up to three more.
void CWeapon::UpdateFlash() {
    if (!flashShown) return;
    if (++flashCounter >= kFlashFrames) {
        flashCounter = 0;
        flashShown = false;
    }
}

void CWeapon::UpdateMatrix(float x, float y) {
    position = {x, y};
    for (CPlayerBullet& bullet : bullets) bullet.UpdateMatrix();
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    rotation = Matrix::CreateRotationZ(aimRadians);
    // Aimed to the left the picture is flipped, so the gun stays upright.
    const bool facingLeft = aimDegrees >= 90.0f && aimDegrees <= 270.0f;
    flip = facingLeft ? Matrix::CreateScale(1.0f, -1.0f, 1.0f) : Matrix::Identity();
    translation = Matrix::CreateTranslation(x - camera.x, y - camera.y, 0.0f);
    gunMatrix = flip * rotation * translation;
    muzzlePoint = {x + std::cos(aimRadians) * kMuzzleDistance, y + std::sin(aimRadians) * kMuzzleDistance};
    muzzleMatrix = flip * rotation * Matrix::CreateTranslation(muzzlePoint.x - camera.x, muzzlePoint.y - camera.y, 0.0f);
}

void CWeapon::Draw() const {
    for (int i = 0; i < 3; ++i) parts[i].Draw(gunMatrix, partColours[i], kPartSource);
    for (const CPlayerBullet& bullet : bullets) bullet.Draw();
    if (!flashShown) return;
    DrawCentred(muzzleTexture.get(), muzzleMatrix, 25, 33, {64, 0, 64, 64});
}
