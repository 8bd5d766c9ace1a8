/*
 * Gives a pick-up its picture, sound and touch circle on behalf of the item that holds it. Init
 * has to run first, because the later calls use the texture, collider and sound instance it sets
 * up. In each update Follow settles whether the item is culled and moves the shadow, and
 * UpdateMatrix builds the matrix that DrawShadowAndSprite draws with.
 */
#include "gameplay/items/item_body.h"

#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "framework/sprite_shader.h"

namespace {

// The shadow lies this far below the item's centre.
constexpr float kShadowDrop = 18.0f;

}  // namespace

void ItemBody::Init(const ItemLook& look, float* ownerPosition) {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    texture = cache->GetTexture(look.texture);
    sound = cache->GetSound(look.sound);
    volume = look.volume;
    radius = look.radius;
    shadow.Init();

    const float r = static_cast<float>(radius);
    collider.SetEnabled(true);
    collider.SetSize(r, r);
    collider.SetPositionPtr(ownerPosition);
    collider.SetShape(kShapeCircle);
    collider.SetLayer(look.layer);
    CCollisionManager::GetInstance()->Register(&collider);

    for (CRoundParticle& sparkle : sparkles) sparkle.Init();
    soundInstance = sound->CreateInstance(false);
}

void ItemBody::UpdateSparkles() {
    for (CRoundParticle& sparkle : sparkles) sparkle.Update();
}

void ItemBody::Follow(float x, float y) {
    // The radius is a margin on both axes. The items stop calling Follow once they are taken, so
    // the flag then keeps its last value.
    culled = !IsOnScreen(x, y, radius, radius);
    shadow.SetPosition(x, y - kShadowDrop);
    shadow.SetScale(shadowScale.x, shadowScale.y);
    shadow.SetSize(shadowSize.x, shadowSize.y);
    shadow.Update();
}

void ItemBody::PlayPickUp(float x, float y) {
    soundInstance->SetVolume(volume);
    soundInstance->Play(false, true);
    for (CRoundParticle& sparkle : sparkles) sparkle.Emit(x, y);
}

void ItemBody::StopSound() {
    // The pointer is empty until Init has run.
    if (soundInstance) soundInstance->Stop();
}

void ItemBody::UpdateMatrix(float x, float y) {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    // Relative to the camera: an item at (200, -200) seen from (150, -200) lands at (50, 0).
    world = Matrix::CreateTranslation(x - camera.x, y - camera.y, 0.0f);
}

void ItemBody::DrawSparkles() {
    for (CRoundParticle& sparkle : sparkles) sparkle.Draw();
}

void ItemBody::DrawShadowAndSprite(int size, const SpriteRect& source) {
    shadow.Draw();
    DrawCentred(texture.get(), world, size, size, source);
}
