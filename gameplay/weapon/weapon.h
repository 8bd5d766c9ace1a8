// The player's gun, assembled from the equipped weapon parts: the body sets
// the magazine, the barrel the firing pattern, the parts' reload sum the
// reload time. It aims at the aim point, fires bullets from its pool, reloads,
// shows a muzzle flash, draws its three part images turned toward the aim and
// reports magazine, rounds and reloading to the gun panel.
#pragma once

#include <array>
#include <memory>

#include "gameplay/enemies/enemy_marker.h"
#include "gameplay/weapon/part_image.h"
#include "gameplay/weapon/player_bullet.h"
#include "gameplay/weapon/weapon_part_data.h"
#include "platform/simple_math.h"

class GqTexture;
class GqSoundEffect;
class GqSoundInstance;
class GunGUI;

class CWeapon {
public:
    static constexpr int kPoolSize = 50;
    enum SoundId { kFireSound, kReloadingSound, kReloadedSound, kChargingSound, kChargedSound, kSoundCount };

    CWeapon() = default;
    // The bullets' colliders point into the gun.
    CWeapon(const CWeapon&) = delete;
    CWeapon& operator=(const CWeapon&) = delete;

    // Rebuilds the gun from the equipped parts with a full magazine. A pending
    // follow-up shot or second volley is kept.
    void Init();
    void SetActive(bool value) { active = value; }
    // Null pointers are ignored.
    void SetEnemyMarkers(const EnemyMarkerList* list);
    void SetGunGUI(GunGUI* panel);
    // The part images are drawn h × h.
    void SetSize(int w, int h);
    // Only the pictures change.
    void SetParts(const WeaponCustomData& parts);
    // That type's part in white, the other two greyed.
    void Highlight(PartType type);

    // The aim point in view coordinates (origin at the centre, y up).
    void Update(float aimX, float aimY);
    void UpdateMatrix(float x, float y);
    void Draw() const;
    void Release() {}

    bool IsActive() const { return active; }
    int GetMagazine() const { return magazine; }
    int GetAmmo() const { return ammo; }
    int GetFireInterval() const { return fireInterval; }
    int GetBulletsPerShot() const { return bulletsPerShot; }
    int GetReloadTime() const { return reloadTime; }
    int GetReloadCountdown() const { return reloadCountdown; }
    bool IsReloading() const { return reloading; }
    int GetCharge() const { return charge; }
    bool IsFlashShown() const { return flashShown; }
    float GetAimRadians() const { return aimRadians; }
    float GetAimDegrees() const { return aimDegrees; }
    Float2 GetPosition() const { return position; }
    const Matrix& GetGunMatrix() const { return gunMatrix; }
    const Matrix& GetMuzzleMatrix() const { return muzzleMatrix; }
    const CPlayerBullet& GetBullet(int index) const { return bullets[index]; }
    const CPartImage& GetPartImage(PartType type) const { return parts[static_cast<int>(type)]; }
    const Float4& GetPartColour(PartType type) const { return partColours[static_cast<int>(type)]; }
    const std::shared_ptr<GqTexture>& GetMuzzleTexture() const { return muzzleTexture; }
    const WeaponCustomData& GetEquipped() const { return equipped; }
    bool IsPlaying(SoundId id) const;

private:
    struct Sound {
        std::shared_ptr<GqSoundEffect> effect;
        std::shared_ptr<GqSoundInstance> instance;
        float volume = 0.0f;
    };
    void LoadSounds();
    void Play(SoundId id, bool loop);
    void StopSound(SoundId id);

    void ApplyStats();
    void ShowParts(const WeaponCustomData& parts);
    void Aim();
    bool IsReady() const;
    void SpendRound();
    void CancelReload();
    // The first free bullet of the pool, or none; the shot counts either way.
    void FireBullet(float x, float y, float degrees, bool flash);
    void FireStraight();
    void FireSpread(float offsetDegrees);
    void FireVolley(float spreadDegrees);

    void FireHeld();
    void FireShotGun();
    void FireEnergyShotGun();
    void FireSniper();
    void FireHoming();
    void FindHomingTarget();
    void SteerHomingBullets();

    void UpdateReload();
    void ReportToPanel();
    void UpdateFlash();

    bool active = false;
    Float2 position;
    Float2 aimPoint;
    float aimRadians = 0.0f;
    float aimDegrees = 0.0f;
    int drawWidth = 64;
    int drawHeight = 64;
    WeaponCustomData equipped = kUnloadedCustom;
    const EnemyMarkerList* enemyMarkers = nullptr;
    std::array<CPartImage, 3> parts{};  // stock, body, barrel
    std::array<Float4, 3> partColours{Float4{0, 0, 0, 1}, Float4{0, 0, 0, 1}, Float4{0, 0, 0, 1}};
    int magazine = 10;
    int ammo = 10;
    std::array<CPlayerBullet, kPoolSize> bullets{};
    int fireInterval = 45;
    int framesSinceShot = 0;
    int bulletsPerShot = 1;
    bool followUpPending = false;
    int followUpCounter = 0;
    int followUpSpacing = 10;
    int followUpsFired = 0;
    int reloadTime = 45;
    int reloadCountdown = 0;
    bool reloading = false;
    int charge = 0;
    int chargeNeeded = 30;
    int homingCounter = 0;
    int homingStopFrame = 6;
    int homingReaimFrame = 30;
    const float* homingTarget = nullptr;
    bool flashShown = false;
    int flashCounter = 0;
    Float2 muzzlePoint;
    Matrix gunMatrix;
    Matrix muzzleMatrix;
    Matrix rotation;
    Matrix flip;
    Matrix translation;
    std::shared_ptr<GqTexture> muzzleTexture;
    std::array<Sound, kSoundCount> sounds{};
    GunGUI* gunPanel = nullptr;
};
