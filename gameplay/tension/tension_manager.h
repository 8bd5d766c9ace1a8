// The tension of a run: 0 to 100, raised by hits on enemies, dodged bullets
// and slides, lowered by hits on the player, decaying on its own. Above 100
// it opens the zone, in which player bullets do 1.3 times their damage until
// 240 frames pass without a gain or the player is hit. Also draws the
// full-screen tint that follows the tension.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class CPlayer;
class GqSoundEffect;
class GqSoundInstance;
class GqTexture;

class CTensionManager {
public:
    static CTensionManager* GetInstance();
    ~CTensionManager();
    CTensionManager(const CTensionManager&) = delete;
    CTensionManager& operator=(const CTensionManager&) = delete;

    // Starts a run: tension 0, timer 0, multiplier 1.0. The zone flag is left
    // for the first Update to close.
    void Init();
    // A null player is ignored.
    void SetPlayer(CPlayer* value);
    void SetEnabled(bool value) { enabled = value; }
    // Ends a run: disabled, no player, timer 0, multiplier 1.0; the tension
    // stays until the next Init.
    void Reset();

    void Update();
    void UpdateMatrix();
    void Draw();

    // The events change the tension at once, enabled or not; only Update
    // turns them into zone entry and exit, decay and clamping.
    void OnEnemyHit();
    void OnBulletDodged();
    void OnSlide();
    void OnPlayerDamaged();

    float GetTension() const { return tension; }
    bool IsInZone() const { return inZone; }
    float GetDamageMultiplier() const { return damageMultiplier; }
    // Frames since the last gain while in the zone; the full duration once
    // the timer has run out.
    int GetZoneElapsed() const { return zoneDuration - zoneTimer; }

    bool IsEnabled() const { return enabled; }
    CPlayer* GetPlayer() const { return player; }
    const Float4& GetOverlayColour() const { return overlayColour; }
    const Matrix& GetOverlayMatrix() const { return overlayMatrix; }
    const std::shared_ptr<GqTexture>& GetOverlayTexture() const { return overlayTexture; }
    const std::shared_ptr<GqSoundInstance>& GetZoneSoundInstance() const { return zoneSoundInstance; }

private:
    CTensionManager() = default;
    void Gain(float amount);

    bool enabled = false;
    bool inZone = false;
    Matrix overlayMatrix;
    Float4 overlayColour{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<GqTexture> overlayTexture;
    float damageMultiplier = 0.0f;
    CPlayer* player = nullptr;
    float tension = 0.0f;
    int zoneDuration = 240;
    int zoneTimer = 0;
    std::shared_ptr<GqSoundEffect> zoneSound;
    std::shared_ptr<GqSoundInstance> zoneSoundInstance;
    float zoneSoundVolume = 0.3f;
};
