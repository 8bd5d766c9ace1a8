#include "gameplay/items/heal_item.h"

namespace {

constexpr ItemLook kLook{"Data/Texture/Item/HealItem.png", 20, kLayerHealItem, "Data/Sound/Heal/heal.wav", 0.1f};
constexpr int kDrawnSize = 40;
constexpr int kCellSize = 32;
constexpr int kColumns = 8;
constexpr int kRows = 4;
// Updates spent on the first cell before the sheet starts to turn.
constexpr int kFirstCellFrames = 64;

}  // namespace

void CHealItem::Init() {
    alive = 1;
    enabled = 1;
    SetPosition(200.0f, -200.0f);
    cell = {0.0f, 0.0f};
    frameCounter = 0;
    body.Init(kLook, position);
}

void CHealItem::Update() {
    if (!enabled) {
        body.SetColliderEnabled(false);
        return;
    }
    body.SetColliderEnabled(true);
    body.UpdateSparkles();
    if (!alive) {
        body.SetColliderEnabled(false);
        return;
    }
    Animate();
    body.Follow(position[0], position[1]);
    if (body.TouchedByPlayer()) {
        // The collider stays on until the next update.
        alive = 0;
        body.PlayPickUp(position[0], position[1]);
    }
}

// The counter only restarts when the whole sheet has been shown, so the first
// cell stays for 64 updates and every other cell for one.
void CHealItem::Animate() {
    ++frameCounter;
    if (frameCounter < kFirstCellFrames) return;
    cell.x += 1.0f;
    if (cell.x >= kColumns) {
        cell.x = 0.0f;
        cell.y += 1.0f;
    }
    if (cell.y >= kRows) {
        cell.y = 0.0f;
        frameCounter = 0;
    }
}

void CHealItem::UpdateMatrix() { body.UpdateMatrix(position[0], position[1]); }

void CHealItem::Draw() {
    if (body.IsCulled() || !enabled) return;
    body.DrawSparkles();
    if (!alive) return;
    const SpriteRect source{kCellSize * static_cast<int>(cell.x), kCellSize * static_cast<int>(cell.y), kCellSize,
                            kCellSize};
    body.DrawShadowAndSprite(kDrawnSize, source);
}
