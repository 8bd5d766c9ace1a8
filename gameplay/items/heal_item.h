// The heal pick-up: a small animated picture that the player walks over to be
// healed. The healing is the player's own reaction to touching the heal-item
// layer; the item only disappears with its sound and sparkles.
#pragma once

#include "gameplay/items/base_item.h"
#include "gameplay/items/item_body.h"

class CHealItem : public CBaseItem {
public:
    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    // Alive and enabled, at (200, -200) until the spawner places it.
    void Init() override;
    void StopSound() override { body.StopSound(); }

    // The animation cell: column 0 to 7, row 0 to 3 of the 8 × 4 sheet.
    Float2 GetCell() const { return cell; }
    const ItemBody& GetBody() const { return body; }

private:
    void Animate();

    Float2 cell{0.0f, 0.0f};
    int frameCounter = 0;
    ItemBody body;
};
