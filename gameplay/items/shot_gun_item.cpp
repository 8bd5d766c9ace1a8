#include "gameplay/items/shot_gun_item.h"

namespace {

constexpr ItemLook kLook{"Data/Texture/Weapon/weapon/Shotgun.png", 35, kLayerWeaponItem,
                         "Data/Sound/Player/getweapon.wav", 0.4f};
constexpr int kDrawnSize = 70;
constexpr SpriteRect kSource{0, 0, 64, 64};

}  // namespace

void CShotGunItem::Init() {
    alive = 1;
    enabled = 0;
    SetPosition(0.0f, -200.0f);
    banner.Init();
    body.Init(kLook, position);
}

void CShotGunItem::Update() {
    if (!enabled) {
        body.SetColliderEnabled(false);
        return;
    }
    body.SetColliderEnabled(true);
    body.UpdateSparkles();
    banner.Update();
    if (!alive) {
        body.SetColliderEnabled(false);
        return;
    }
    body.Follow(position[0], position[1]);
    if (body.TouchedByPlayer()) {
        alive = 0;
        body.PlayPickUp(position[0], position[1]);
        banner.Start();
    }
}

void CShotGunItem::UpdateMatrix() {
    banner.UpdateMatrix();
    body.UpdateMatrix(position[0], position[1]);
}

// The banner is screen space: it shows wherever the item lies.
void CShotGunItem::Draw() {
    if (!enabled) return;
    banner.Draw();
    if (!body.IsCulled()) body.DrawSparkles();
    if (alive) body.DrawShadowAndSprite(kDrawnSize, kSource);
}
