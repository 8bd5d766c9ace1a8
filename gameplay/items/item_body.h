// What the three pick-up items share: the sprite's matrix and texture, the
// circle the player picks the item up by, the shadow under it, the sparkles
// that burst when it is taken and the pick-up sound. Each item holds one by
// value and drives it from its own frame passes.
#pragma once

#include <array>
#include <memory>

#include "framework/collider.h"
#include "framework/sprite_rect.h"
#include "gameplay/effects/round_particle.h"
#include "gameplay/player/shadow.h"
#include "platform/simple_math.h"

class GqTexture;
class GqSoundEffect;
class GqSoundInstance;

// How one kind of item looks, sounds and is reached.
struct ItemLook {
    const char* texture = "";
    int radius = 0;  // collider radius and the margin of the on-screen test
    CollisionLayer layer = 0;
    const char* sound = "";
    float volume = 0.0f;
};

class ItemBody {
public:
    static constexpr int kSparkleCount = 50;

    ItemBody() = default;
    // The collider points at the owner's position.
    ItemBody(const ItemBody&) = delete;
    ItemBody& operator=(const ItemBody&) = delete;

    // Fetches the texture and the sound, sets up and registers the enabled
    // circle on the owner's (x, y), readies the shadow, the sparkles and the
    // sound instance.
    void Init(const ItemLook& look, float* ownerPosition);

    void SetColliderEnabled(bool on) { collider.SetEnabled(on); }
    void UpdateSparkles();
    // The on-screen test and the shadow just below (x, y).
    void Follow(float x, float y);
    bool TouchedByPlayer() const { return collider.Hit(kLayerPlayer | kLayerPlayerDodge); }
    // The sound once at the item's volume, and every sparkle bursting at (x, y).
    void PlayPickUp(float x, float y);
    void StopSound();

    void UpdateMatrix(float x, float y);
    void DrawSparkles();
    // The shadow, then the sprite centred on the item.
    void DrawShadowAndSprite(int size, const SpriteRect& source);

    bool IsCulled() const { return culled; }
    const Matrix& GetWorldMatrix() const { return world; }
    const CCollider& GetCollider() const { return collider; }
    const CShadow& GetShadow() const { return shadow; }
    const std::array<CRoundParticle, kSparkleCount>& GetSparkles() const { return sparkles; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }
    const std::shared_ptr<GqSoundInstance>& GetSoundInstance() const { return soundInstance; }
    float GetVolume() const { return volume; }

private:
    Matrix world;
    std::shared_ptr<GqTexture> texture;
    CCollider collider;
    CShadow shadow;
    Float2 shadowScale{1.0f, 0.4f};
    Float2 shadowSize{50.0f, 28.0f};
    bool culled = false;
    std::array<CRoundParticle, kSparkleCount> sparkles;
    std::shared_ptr<GqSoundEffect> sound;
    std::shared_ptr<GqSoundInstance> soundInstance;
    float volume = 0.0f;
    int radius = 0;
};
