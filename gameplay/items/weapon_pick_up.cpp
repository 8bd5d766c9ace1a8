/*
 * Carries a weapon pick-up from waiting on the floor to taken. Once enabled, Update looks for the
 * player's touch, clears alive and lets the derived Take decide whether the banner starts. The
 * item must stay enabled after that, because its sparkles and banner are still updated and drawn.
 */
#include "gameplay/items/weapon_pick_up.h"

namespace {

constexpr int kRadius = 35;
constexpr int kDrawnSize = 70;
constexpr SpriteRect kSource{0, 0, 64, 64};

}  // namespace

void CWeaponPickUp::InitPickUp(bool startEnabled, const char* texturePath) {
    alive = 1;
    enabled = startEnabled ? 1 : 0;
    SetPosition(0.0f, -200.0f);
    banner.Init();
    const ItemLook look{texturePath, kRadius, kLayerWeaponItem, "Data/Sound/Player/getweapon.wav", 0.4f};
    body.Init(look, position);
}

void CWeaponPickUp::Update() {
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
        // Runs once per pick-up, as alive is already 0 and later updates return before the touch
        // test.
        if (Take()) banner.Start();
    }
}

void CWeaponPickUp::UpdateMatrix() {
    banner.UpdateMatrix();
    body.UpdateMatrix(position[0], position[1]);
}

void CWeaponPickUp::Draw() {
    if (!enabled) return;
    banner.Draw();
    if (!body.IsCulled()) body.DrawSparkles();
    if (alive) body.DrawShadowAndSprite(kDrawnSize, kSource);
}
