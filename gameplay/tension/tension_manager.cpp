/*
 * Keeps a score that game events push up or down at once, and turns it once per update into a
 * damage multiplier, a tint and a zone state. Each gain also restarts a countdown, which holds the
 * zone open after the score has reached its cap. Init has to run before the first Draw, since it
 * fetches the overlay texture.
 */
#include "gameplay/tension/tension_manager.h"

#include <algorithm>

#include "framework/audio_manager.h"
#include "framework/resource_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "framework/sprite_shader.h"

namespace {

constexpr float kMaxTension = 100.0f;
constexpr float kZoneMultiplier = 1.3f;
constexpr float kNormalMultiplier = 1.0f;
constexpr float kDecayPerFrame = 0.2f;
constexpr float kEnemyHitGain = 18.0f;
constexpr float kBulletDodgedGain = 8.0f;
constexpr float kSlideGain = 0.3f;
constexpr float kPlayerDamagedLoss = 10.0f;

}  // namespace

CTensionManager* CTensionManager::GetInstance() {
    // The audio manager and the cache are made first so that they outlive
    // the sound instance and the handles this one drops at exit.
    GqAudioManager::GetInstance();
    GqResourceManager::GetInstance();
    static CTensionManager instance;
    return &instance;
}

CTensionManager::~CTensionManager() {
    // The instance is dropped before the effect it was created from.
    zoneSoundInstance.reset();
    zoneSound.reset();
    overlayTexture.reset();
}

void CTensionManager::Init() {
    enabled = true;
    GqResourceManager* cache = GqResourceManager::GetInstance();
    overlayTexture = cache->GetTexture("Data/Texture/Map/Stencil.png");
    zoneSound = cache->GetSound("Data/Sound/Player/GetZone.wav");
    zoneSoundInstance = zoneSound->CreateInstance(false);
    zoneSoundInstance->SetVolume(zoneSoundVolume);
    overlayColour = {0.0f, 0.0f, 0.0f, 1.0f};
    tension = 0.0f;
    zoneTimer = 0;
    damageMultiplier = kNormalMultiplier;
}

void CTensionManager::SetPlayer(CPlayer* value) {
    if (value != nullptr) player = value;
}

void CTensionManager::Reset() {
    enabled = false;
    player = nullptr;
    zoneTimer = 0;
    damageMultiplier = kNormalMultiplier;
}

void CTensionManager::Update() {
    if (!enabled) return;
    // The test is strict: 95 plus a dodge's 8 gives 103 and opens the zone, while exactly 100 does
    // not. The clamp to 100 then hands the following frames to the timer branch. A later gain in
    // the zone comes back here, and the flag keeps the sound from replaying.
    if (tension > kMaxTension) {
        if (!inZone && zoneSoundInstance) zoneSoundInstance->Play(false, true);
        inZone = true;
        tension = kMaxTension;
        damageMultiplier = kZoneMultiplier;
    } else if (inZone && zoneTimer > 0) {
        tension = std::min(tension, kMaxTension);
        damageMultiplier = kZoneMultiplier;
    } else {
        // Reached when the countdown has run out or the zone was never open. After a last gain the
        // timer reads 240 down to 1 over 240 updates; the 241st closes the zone and already decays
        // the tension, 100 to 99.8.
        inZone = false;
        damageMultiplier = kNormalMultiplier;
        zoneTimer = 0;
    }
    // At tension 50 the tint is 0.35 red and 0.15 green.
    overlayColour.x = tension / kMaxTension * 0.7f;
    overlayColour.y = tension / kMaxTension * 0.3f;
    if (!inZone) tension -= kDecayPerFrame;
    if (tension < 0.0f) tension = 0.0f;
    zoneTimer = std::max(zoneTimer - 1, 0);
}

void CTensionManager::UpdateMatrix() {
    if (!enabled) return;
    overlayMatrix = Matrix::Identity();
}

void CTensionManager::Draw() {
    if (!enabled) return;
    DrawCentred(overlayTexture.get(), overlayMatrix, 1280, 720, {0, 0, 1280, 720}, overlayColour);
}

void CTensionManager::Gain(float amount) {
    tension += amount;
    zoneTimer = zoneDuration;
}

void CTensionManager::OnEnemyHit() { Gain(kEnemyHitGain); }

void CTensionManager::OnBulletDodged() { Gain(kBulletDodgedGain); }

void CTensionManager::OnSlide() { Gain(kSlideGain); }

void CTensionManager::OnPlayerDamaged() {
    tension -= kPlayerDamagedLoss;
    zoneTimer = 0;
    // With the flag cleared, the next entry into the zone plays its sound again.
    inZone = false;
}
